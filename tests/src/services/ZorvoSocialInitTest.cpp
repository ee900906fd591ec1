// Starting the social platform, and the game's clock while its interface covers the game.
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "src/services/ZorvoSocialInit.h"
#include "tests/src/services/ServicesFixture.h"

using namespace ropemaze;
using sdk::social::SocialPlatform;

namespace {

class ZorvoSocialInitTest : public services_test::ServicesTest {
protected:
    ZorvoSocialInit& Social() {
        return engine::SceneObject::Create("social").AddComponent<ZorvoSocialInit>();
    }
};

TEST_F(ZorvoSocialInitTest, AStartedPlatformIsToldTheAppCameToTheFront) {
    Social();
    EXPECT_EQ(SocialPlatform::ActivateAppCount(), 0);
    Frame();
    EXPECT_TRUE(SocialPlatform::IsInitialized());
    EXPECT_EQ(SocialPlatform::ActivateAppCount(), 1);
}

TEST_F(ZorvoSocialInitTest, AFailedStartIsLoggedAndSendsNothing) {
    SocialPlatform::ScriptInit(false);
    engine::LogCapture log;
    Social();
    Frame();
    EXPECT_EQ(SocialPlatform::ActivateAppCount(), 0);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(ZorvoSocialInitTest, TheGameStopsWhileThePlatformCoversIt) {
    Social();
    Frame();
    SocialPlatform::ShowPlatformInterface();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    SocialPlatform::HidePlatformInterface();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(ZorvoSocialInitTest, ASecondOneAliveDoesNothingAndOneMadeAfterTheFirstReactivates) {
    ZorvoSocialInit& first = Social();
    Social();  // a second copy of the services in the same run
    Frame();
    EXPECT_EQ(SocialPlatform::ActivateAppCount(), 1);
    first.Owner().Destroy();
    Frame();
    Social();  // the platform is already started: only the activate-app event
    EXPECT_EQ(SocialPlatform::ActivateAppCount(), 2);
}

}  // namespace
