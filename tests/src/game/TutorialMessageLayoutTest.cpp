// Where the hint's message and button go among the heights the screen leaves free.
#include <gtest/gtest.h>

#include "src/game/TutorialMessageLayout.h"

using ropemaze::HeightSpan;
using ropemaze::TutorialMessageLayout;

namespace {

// A 1920-high overlay with a 150 banner and a 130 top bar; message 200, button 120, gap 16,
// margin 14: together they need 364.
TutorialMessageLayout PhoneLayout() {
    TutorialMessageLayout layout;
    layout.overlayHeight = 1920;
    layout.bottomReserve = 150;
    layout.topReserve = 130;
    layout.messageHeight = 200;
    layout.buttonHeight = 120;
    return layout;
}

TEST(TutorialMessageLayoutTest, FreeBandsLieBetweenTheReservesAndOutsideEveryKeptSpan) {
    const auto bands = PhoneLayout().FreeBands({{1000, 1500}, {500, 1100}, {1700, 1900}});
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_FLOAT_EQ(bands[0].low, 150);
    EXPECT_FLOAT_EQ(bands[0].high, 500);
    EXPECT_FLOAT_EQ(bands[1].low, 1500);
    EXPECT_FLOAT_EQ(bands[1].high, 1700);
}

TEST(TutorialMessageLayoutTest, BothGoTogetherIntoTheLowestBandThatHoldsThem) {
    struct Case {
        const char* name;
        std::vector<HeightSpan> keepClear;
        float messageY, buttonY;
    };
    const std::vector<Case> cases = {
        // Room under the maze: both there, centred in it, message above the button.
        {"under the maze", {{550, 1400}}, 418, 242},
        // Too little under it, enough above it.
        {"over the maze", {{400, 1300}}, 1613, 1437},
        // Neither band holds both: the message above, the button under.
        {"apart", {{450, 1450}}, 1620, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto place = PhoneLayout().Place(c.keepClear);
        ASSERT_TRUE(place.has_value());
        EXPECT_FLOAT_EQ(place->messageY, c.messageY);
        EXPECT_FLOAT_EQ(place->buttonY, c.buttonY);
    }
}

TEST(TutorialMessageLayoutTest, NoBandWideEnoughLeavesThePlaceToTheTemplate) {
    EXPECT_FALSE(PhoneLayout().Place({{250, 1750}}).has_value());
    // A band that holds only the message cannot take the button under it.
    EXPECT_FALSE(PhoneLayout().Place({{150, 1450}}).has_value());
}

}  // namespace
