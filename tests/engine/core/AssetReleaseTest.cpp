/*
 * Checks when cached assets are freed. A round opens with BeginUseRound and ends with
 * ReleaseUnused; an asset survives it if an AssetRef holds it, if it was loaded again during the
 * round, or, for one release, if KeepThroughNextRelease covered it. Some tests run rounds by hand,
 * while others load scenes and step frames until the engine has run its own. Plain pointers from
 * Resources::Load hold nothing.
 */
#include <gtest/gtest.h>

#include "engine/core/AssetRef.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "tests/engine/core/ContentTestTypes.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using namespace content_test;

namespace {

// A component that holds a configuration asset through its field.
class ConfigHolder : public Component {
    ENGINE_TYPE(ConfigHolder)
public:
    // Holds the asset for as long as the component lives, which is what ties a configuration to
    // its scene.
    AssetRef<TestConfig> config;
    void Fields(FieldVisitor& v) override {
        Component::Fields(v);
        // The key must match the "config" entry that Scene() writes, or the loaded holders would
        // stay empty.
        v("config", config);
    }
};

class AssetReleaseTest : public testing_support::EngineTest {
protected:
    // Types are registered before anything is loaded, since the files refer to them by name. Scene
    // A holds Old, Shared and First, and First in turn holds Second; scene B holds only Shared;
    // Kept is in neither scene.
    AssetReleaseTest() {
        RegisterContentTestTypes();
        TypeRegistry::RegisterComponent<ConfigHolder>();
        for (const char* name : {"Old", "Shared", "Kept", "Second"})
            res.Write(std::string("Configs/") + name + ".json",
                      R"({ "type": "TestConfig", "fields": { "title": ")" + std::string(name) +
                          R"(" } })");
        res.Write("Configs/First.json",
                  R"({ "type": "TestConfig", "fields": { "next": "Configs/Second" } })");
        res.Write("Scenes/A.json", Scene({"Configs/Old", "Configs/Shared", "Configs/First"}));
        res.Write("Scenes/B.json", Scene({"Configs/Shared"}));
    }
    // Makes one root object per configuration path. The comma goes before every entry but the
    // first, as JSON allows none at the end.
    static std::string Scene(const std::vector<std::string>& configs) {
        std::string roots;
        for (const std::string& c : configs)
            roots +=
                std::string(roots.empty() ? "" : ",") +
                R"({ "name": "holder", "components": [ { "type": "ConfigHolder", "config": ")" + c +
                R"(" } ] })";
        return R"({ "roots": [ )" + roots + " ] }";
    }
    // Asks the cache instead of calling Load, which would bring a freed asset back and spoil the
    // check.
    static bool Cached(const char* path) { return Resources::IsCached<TestConfig>(path); }

    testing_support::TempResources res;
};

TEST_F(AssetReleaseTest, ASceneChangeFreesWhatOnlyTheOldSceneHeld) {
    ASSERT_NE(engine.Scenes().LoadScene("A"), nullptr);
    auto& kept = SceneObject::Create("kept");
    kept.AddComponent<ConfigHolder>().config = Resources::Load<TestConfig>("Configs/Kept");
    engine.Scenes().KeepAcrossScenes(kept);
    // Gives the release that follows loading A time to finish, so what is freed later is due to
    // loading B.
    Frames(3);
    const TestConfig* shared = Resources::Load<TestConfig>("Configs/Shared");

    ASSERT_NE(engine.Scenes().LoadScene("B"), nullptr);
    Frame();
    // Nothing goes before the new scene has run a whole frame.
    EXPECT_TRUE(Cached("Configs/Old"));
    Frames(2);
    EXPECT_FALSE(Cached("Configs/Old"));
    // What only a freed asset held goes with it.
    EXPECT_FALSE(Cached("Configs/First"));
    EXPECT_FALSE(Cached("Configs/Second"));
    // The new scene's asset and the kept object's stay, where they were.
    EXPECT_TRUE(Cached("Configs/Shared"));
    EXPECT_EQ(Resources::Load<TestConfig>("Configs/Shared"), shared);
    EXPECT_TRUE(Cached("Configs/Kept"));
    EXPECT_EQ(kept.GetComponent<ConfigHolder>()->config->title, "Kept");
}

TEST_F(AssetReleaseTest, WhatTheNewSceneAsksForInItsFirstFrameStays) {
    ASSERT_NE(engine.Scenes().LoadScene("A"), nullptr);
    Frames(3);
    const TestConfig* old = Resources::Load<TestConfig>("Configs/Old");
    ASSERT_NE(engine.Scenes().LoadScene("B"), nullptr);
    Frame();
    EXPECT_EQ(Resources::Load<TestConfig>("Configs/Old"), old);  // asked again, not held
    Frames(3);
    EXPECT_TRUE(Cached("Configs/Old"));
    // Not asked for in the next scene change's round: freed then.
    ASSERT_NE(engine.Scenes().LoadScene("A"), nullptr);
    // Loading A asked for Old again, but that was before this change. Nothing asks for it
    // afterwards, and its holder went with scene A.
    ASSERT_NE(engine.Scenes().LoadScene("B"), nullptr);
    Frames(3);
    EXPECT_FALSE(Cached("Configs/Old"));
}

TEST_F(AssetReleaseTest, WhatAStartLoadsAheadSurvivesOnlyTheFirstRelease) {
    ASSERT_NE(Resources::Load<TestConfig>("Configs/Old"), nullptr);
    // Covers what is cached at this moment: Old, but not Shared, which is loaded on the next line.
    Resources::KeepThroughNextRelease();
    ASSERT_NE(Resources::Load<TestConfig>("Configs/Shared"), nullptr);  // loaded after: not kept
    Resources::BeginUseRound();
    Resources::ReleaseUnused();
    EXPECT_TRUE(Cached("Configs/Old"));
    EXPECT_FALSE(Cached("Configs/Shared"));
    // The first release used up the protection, so with no holder Old goes in this second round.
    Resources::BeginUseRound();
    Resources::ReleaseUnused();
    EXPECT_FALSE(Cached("Configs/Old"));
}

TEST_F(AssetReleaseTest, EveryCopyOfAHandleHoldsUntilTheLastLetsGo) {
    auto* config = Resources::Load<TestConfig>("Configs/Old");
    ASSERT_NE(config, nullptr);
    AssetRef<TestConfig> a(config);
    AssetRef<TestConfig> b = a;
    std::vector<AssetRef<TestConfig>> list{b, b};
    // The hold passes from a to moved. Once b lets go on the next line, three holds are left: two
    // in the list and the one in moved.
    AssetRef<TestConfig> moved = std::move(a);
    b.Hold(nullptr);
    // Opening a new round each time means the Load at the top of the test no longer counts as use,
    // so only handles can keep the asset.
    auto releaseRound = [] {
        Resources::BeginUseRound();
        Resources::ReleaseUnused();
        return Cached("Configs/Old");
    };
    EXPECT_TRUE(releaseRound());  // the list and the moved handle hold it
    list.clear();
    EXPECT_TRUE(releaseRound());
    // Assigning an empty handle drops the last hold, and the round below frees the asset; config
    // must not be read after that.
    moved = AssetRef<TestConfig>();
    EXPECT_FALSE(releaseRound());
}

}  // namespace
