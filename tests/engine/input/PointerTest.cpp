/*
 * Checks the pointer state that Input reports frame by frame. Press, move and release calls only
 * queue events; Frame lets the input system read them and update the down, up and held flags and
 * the positions, which stay fixed until the next frame. Mouse and touch feed one shared pointer,
 * owned by whichever pressed first until it releases. This state is static, so the tests also
 * check that a new input system resets it.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Input;
using engine::PointerPhase;
using engine::PointerSource;
using engine::Vector2;

class PointerTest : public testing_support::EngineTest {
protected:
    PointerTest() { engine.AddSystem<engine::InputSystem>(); }
    // The hook is static and would outlive the test, while the function installed by UiRaycastHook
    // refers to one of that test's locals.
    ~PointerTest() override { Input::SetUiRaycast(nullptr); }
};

// Down and up are true just for the frame that read the event; held stays true from the press to
// the release.
void ExpectState(bool down, bool up, bool held) {
    EXPECT_EQ(Input::PointerDown(), down);
    EXPECT_EQ(Input::PointerUp(), up);
    EXPECT_EQ(Input::PointerHeld(), held);
}

TEST_F(PointerTest, PressHoldMoveRelease) {
    Input::PressFinger({100, 200});
    ExpectState(false, false, false);  // nothing changes before the frame reads input
    Frame();
    ExpectState(true, false, true);
    EXPECT_EQ(Input::PointerPosition(), Vector2(100, 200));
    EXPECT_EQ(Input::PressPosition(), Vector2(100, 200));
    // A frame without new events ends the down flag but not the hold.
    Frame();
    ExpectState(false, false, true);

    // Two moves before one frame: the last one wins, and the press position stays where the finger
    // first landed.
    Input::MoveFinger({150, 250});
    Input::MoveFinger({160, 260});
    Frame();
    ExpectState(false, false, true);
    EXPECT_EQ(Input::PointerPosition(), Vector2(160, 260));
    EXPECT_EQ(Input::PressPosition(), Vector2(100, 200));

    Input::ReleaseFinger();
    Frame();
    ExpectState(false, true, false);
    EXPECT_EQ(Input::PointerPosition(), Vector2(160, 260));
    Frame();
    ExpectState(false, false, false);
}

TEST_F(PointerTest, PressAndReleaseBeforeOneFrameReportBoth) {
    Input::PressFinger({10, 10});
    Input::MoveFinger({20, 30});
    Input::ReleaseFinger();
    Frame();
    // Both flags are set although the finger is already up, so a tap shorter than a frame is not
    // lost.
    ExpectState(true, true, false);
    EXPECT_EQ(Input::PressPosition(), Vector2(10, 10));
    EXPECT_EQ(Input::PointerPosition(), Vector2(20, 30));
    Frame();
    ExpectState(false, false, false);
}

TEST_F(PointerTest, PressAfterReleaseWaitsForTheNextFrame) {
    Input::PressFinger({10, 10});
    Frame();
    Input::ReleaseFinger();
    // The flags carry no order: release then press read in one frame would look the same as a
    // quick tap. The press therefore stays queued for the frame after.
    Input::PressFinger({50, 60});
    Frame();
    ExpectState(false, true, false);
    Frame();
    ExpectState(true, false, true);
    EXPECT_EQ(Input::PressPosition(), Vector2(50, 60));
}

TEST_F(PointerTest, FirstSourceToPressOwnsThePointer) {
    Input::FeedPointer(PointerSource::Mouse, PointerPhase::Move, {5, 5});  // hover
    Frame();
    EXPECT_EQ(Input::PointerPosition(), Vector2(5, 5));
    ExpectState(false, false, false);

    // The mouse is fed first and takes the pointer, so the touch's press and move in the same
    // frame change nothing.
    Input::FeedPointer(PointerSource::Mouse, PointerPhase::Down, {10, 10});
    Input::FeedPointer(PointerSource::Touch, PointerPhase::Down, {500, 500});
    Input::FeedPointer(PointerSource::Touch, PointerPhase::Move, {600, 600});
    Frame();
    ExpectState(true, false, true);
    EXPECT_EQ(Input::PointerPosition(), Vector2(10, 10));

    Input::FeedPointer(PointerSource::Touch, PointerPhase::Up, {600, 600});
    Frame();
    ExpectState(false, false, true);  // the touch never held the pointer

    Input::FeedPointer(PointerSource::Mouse, PointerPhase::Up, {12, 14});
    Frame();
    ExpectState(false, true, false);
    EXPECT_EQ(Input::PointerPosition(), Vector2(12, 14));

    // Once free, the touch can take it; a touch does not hover.
    Input::FeedPointer(PointerSource::Touch, PointerPhase::Move, {700, 700});
    // This position, not the (700, 700) of the move before it, becomes the press position.
    Input::FeedPointer(PointerSource::Touch, PointerPhase::Down, {300, 400});
    Frame();
    ExpectState(true, false, true);
    EXPECT_EQ(Input::PressPosition(), Vector2(300, 400));
}

TEST_F(PointerTest, UiRaycastHook) {
    // With no hook installed, no point counts as over the UI.
    EXPECT_FALSE(Input::IsOverUi({1, 1}));
    Vector2 asked{-1, -1};
    Input::SetUiRaycast([&](Vector2 p) {
        asked = p;
        return p.y > 1000;
    });
    // y = 1500 is above the hook's limit of 1000 and 900 is below it, so both answers are seen;
    // `asked` shows that the pointer's own position was passed on.
    Input::PressFinger({100, 1500});
    Frame();
    EXPECT_TRUE(Input::IsPointerOverUi());
    EXPECT_EQ(asked, Vector2(100, 1500));
    EXPECT_FALSE(Input::IsOverUi({100, 900}));
}

TEST_F(PointerTest, NewInputSystemStartsClean) {
    Input::PressFinger({10, 10});
    Frame();
    ASSERT_TRUE(Input::PointerHeld());
    // Left unread on purpose of the check below: if it survived the reset, the next frame would
    // report (20, 20).
    Input::MoveFinger({20, 20});
    // Constructing it is enough to reset the shared state. It is not added to the engine, so the
    // fixture's own system reads the next frame.
    engine::InputSystem fresh;
    ExpectState(false, false, false);
    Frame();
    ExpectState(false, false, false);
    EXPECT_EQ(Input::PointerPosition(), Vector2(0, 0));
}

}  // namespace
