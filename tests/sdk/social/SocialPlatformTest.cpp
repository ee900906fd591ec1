// The social platform stand-in: its start is answered on the main thread a frame later.
#include <gtest/gtest.h>

#include "sdk/social/SocialPlatform.h"
#include "tests/support/TestEngine.h"

using sdk::social::SocialPlatform;

namespace {

class SocialPlatformTest : public testing_support::EngineTest {
protected:
    // The platform's state is static, so a start or script from one test is removed before the
    // next.
    SocialPlatformTest() { SocialPlatform::Reset(); }
    ~SocialPlatformTest() override { SocialPlatform::Reset(); }
};

TEST_F(SocialPlatformTest, TheStartIsAnsweredAtTheNextFrameAsScripted) {
    for (bool succeeds : {true, false}) {
        // Without this the second pass would begin with the platform already started by the first.
        SocialPlatform::Reset();
        SocialPlatform::ScriptInit(succeeds);
        int answers = 0;
        SocialPlatform::Init([&] { ++answers; }, nullptr);
        SocialPlatform::Init([&] { ++answers; }, nullptr);  // a second start replaces the callback
        EXPECT_EQ(answers, 0);
        Frame();
        // One answer for two starts, and it comes for a failed start as well; IsInitialized tells
        // the two apart.
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(SocialPlatform::IsInitialized(), succeeds);
    }
}

TEST_F(SocialPlatformTest, ItsInterfaceCoversAndUncoversTheGame) {
    std::vector<bool> shown;
    SocialPlatform::Init(nullptr, [&](bool isGameShown) { shown.push_back(isGameShown); });
    Frame();
    SocialPlatform::ShowPlatformInterface();
    SocialPlatform::HidePlatformInterface();
    // The flag says whether the game is visible: false when the interface covers it, true when it
    // goes away.
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
}

}  // namespace
