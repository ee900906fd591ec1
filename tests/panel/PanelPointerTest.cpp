// The panel's own pointer rules: a quick tap is not lost between frames, and a tap of four
// fingers together opens the panel while slower or smaller ones do not.
#include <gtest/gtest.h>

#include "app/debugoverlay/PanelPointer.h"

using namespace debugoverlay;

namespace {

TEST(PanelPointerTest, APressAndReleaseBetweenFramesReadsAsDownForOneFrame) {
    PanelPointer p;
    p.Press(10, 20, true);
    p.Release(10, 20);
    float x = 0, y = 0;
    bool down = false;
    p.Latch(x, y, down);
    EXPECT_TRUE(down);
    EXPECT_FLOAT_EQ(x, 10);
    p.Latch(x, y, down);
    EXPECT_FALSE(down);
}

TEST(PanelPointerTest, APressOnTheGameNeverReadsAsDownForThePanel) {
    PanelPointer p;
    p.Press(10, 20, false);
    float x = 0, y = 0;
    bool down = true;
    p.Latch(x, y, down);
    EXPECT_FALSE(down);
    EXPECT_EQ(p.Release(10, 20), PanelPointer::Owner::Game);
}

TEST(MultiFingerTapTest, FourFingersTogetherAndLiftedSoonAreATap) {
    struct Case {
        int fingers;
        double liftAt;
        bool tap;
    };
    const Case cases[] = {{4, 0.3, true}, {5, 0.3, true}, {3, 0.3, false}, {4, 1.5, false}};
    for (const Case& c : cases) {
        MultiFingerTap tap;
        for (int f = 0; f < c.fingers; ++f) tap.Down(f, 0.01 * f);
        bool tapped = false;
        for (int f = 0; f < c.fingers; ++f) tapped = tap.Up(f, c.liftAt) || tapped;
        EXPECT_EQ(tapped, c.tap) << c.fingers << " fingers lifted at " << c.liftAt;
    }
}

TEST(MultiFingerTapTest, FingersThatComeAndGoOneByOneAreNoTap) {
    MultiFingerTap tap;
    bool tapped = false;
    for (int f = 0; f < 6; ++f) {
        tap.Down(f, 0.05 * f);
        tapped = tap.Up(f, 0.05 * f + 0.02) || tapped;
    }
    EXPECT_FALSE(tapped);
}

}  // namespace
