// The services' start-up: the dependency check first, then analytics ("open_app") and
// remote configuration, or nothing at all.
#include <fstream>
#include <sstream>

#include "engine/core/SceneManager.h"
#include "src/services/ZorvoAnalytics.h"
#include "src/services/ZorvoCrashReporter.h"
#include "src/services/ZorvoRemoteConfig.h"
#include "src/services/ZorvoServicesBootstrap.h"
#include "tests/src/services/ServicesFixture.h"

using namespace ropemaze;
using sdk::dependencies::DependencyCheck;
using sdk::dependencies::DependencyStatus;

namespace {

// These tests make copies of the services' template and watch what its start-up sets off once the
// dependency check has answered. The fixture scripts that answer, and Settle waits for background
// work and runs the frames in which it is handled. Results are read from the memory sink, the
// captured log and the components' static instances. The last test loads a scene with a second
// copy to show that only one set of services stays alive.
class ZorvoServicesBootstrapTest : public services_test::ServicesTest {};

TEST_F(ZorvoServicesBootstrapTest, AvailableServicesStartAnalyticsThenRemoteConfiguration) {
    engine::LogCapture log;
    Services();
    EXPECT_TRUE(analytics->Events().empty()) << "nothing before the check has answered";
    Settle();
    EXPECT_EQ(analytics->Count("open_app"), 1u);
    EXPECT_TRUE(ZorvoAnalytics::Instance()->serviceInitialized);
    EXPECT_TRUE(ZorvoCrashReporter::Instance()->serviceInitialized);
    EXPECT_TRUE(ZorvoRemoteConfig::Instance()->isServiceInitialized);
    // The defaults were in place before the fetch was asked for.
    std::vector<std::string> order;
    // Other lines are dropped, so the comparison depends only on the relative order of these two.
    for (const auto& line : log.Lines())
        if (line.text == "RemoteConfig configured and ready!" || line.text == "Fetching data...")
            order.push_back(line.text);
    EXPECT_EQ(order,
              (std::vector<std::string>{"Fetching data...", "RemoteConfig configured and ready!"}));
    // The fixture's fetch script is empty, so no fetched value has replaced the default.
    EXPECT_EQ(sdk::remoteconfig::RemoteConfig::GetValue("background_index").Source(),
              sdk::remoteconfig::ValueSource::Default);
}

TEST_F(ZorvoServicesBootstrapTest, UnavailableServicesStartNothingAndSayWhyInOneErrorLine) {
    for (DependencyStatus status :
         {DependencyStatus::UnavailableMissing, DependencyStatus::UnavailableUpdateRequired}) {
        SCOPED_TRACE(sdk::dependencies::DependencyStatusName(status));
        // This replaces the fixture's Available answer and has to come before the copy is made,
        // since the copy's start-up asks for the check.
        DependencyCheck::SetScriptedStatus(status);
        engine::SceneObject& services = Services();
        // Capturing starts after the copy is made, so the count of one below covers only what is
        // logged while the answer is handled.
        engine::LogCapture log;
        Settle();
        auto* bootstrap = services.GetComponent<ZorvoServicesBootstrap>();
        EXPECT_EQ(bootstrap->dependencyStatus, status);
        EXPECT_EQ(analytics->Count("open_app"), 0u);
        EXPECT_FALSE(log.Contains("Fetching data..."));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(sdk::dependencies::DependencyStatusName(status)),
                  std::string::npos);
        // The copy has to be gone before the next pass, because a later copy removes itself while
        // an earlier one lives.
        services.Destroy();
        Frame();
    }
}

TEST_F(ZorvoServicesBootstrapTest, TheServicesOutliveTheirSceneAndALaterCopyRemovesItself) {
    // The shipped template is read before the temporary content is set up, then written into it,
    // so that the scene and the template it names are found together.
    std::ifstream real(testing_support::ResourceRoot() / "Services" / "ZorvoServices.json");
    std::stringstream services;
    services << real.rdbuf();
    testing_support::TempResources content;
    content.Write("Services/ZorvoServices.json", services.str());
    content.Write("Scenes/Next.json",
                  R"({ "roots": [ { "template": "Services/ZorvoServices" } ] })");

    engine::SceneObject& first = Services();
    Settle();
    ASSERT_NE(engine.Scenes().LoadScene("Next"), nullptr);  // carries its own copy
    Settle();
    // The count covers both copies: a second start-up would have made it 2.
    EXPECT_EQ(analytics->Count("open_app"), 1u);
    ZorvoAnalytics* live = ZorvoAnalytics::Instance();
    ASSERT_NE(live, nullptr);
    // Comparing addresses shows that the instance belongs to the original copy and not to an equal
    // one from the new scene.
    EXPECT_EQ(live->Owner().Parent(), &first) << "the first copy is still the one";
    std::vector<ZorvoServicesBootstrap*> bootstraps;
    engine.Scenes().FindAllActive(bootstraps);
    // One bootstrap left means the scene's copy is gone as a whole, not merely idle.
    EXPECT_EQ(bootstraps.size(), 1u);
}

}  // namespace
