/*
 * Checks that level layouts, item configs, shared templates and the game config are found by path
 * in a catalogue of JSON files. The fixture points the resource root at a fresh temporary
 * directory, and each test writes the files it needs there before asking the GameResouces or
 * GameConfig singleton for them. That order matters, because a list that has been built once is
 * not built again when files are added. ReleaseRound then tells assets that are held from those
 * that are merely cached: the former keep their address, the latter have to be loaded again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "src/game/model/GameConfig.h"
#include "src/game/model/GameResouces.h"
#include "src/game/model/ModelTypes.h"
#include "tests/support/TestEngine.h"

using namespace ropemaze;
namespace fs = std::filesystem;

namespace {

// A resource root of its own, filled by each test.
class GameResoucesTest : public testing_support::EngineTest {
protected:
    // The singleton outlives a test, so it is reset once the root has been switched. Lists
    // gathered from another root would otherwise still answer here.
    GameResoucesTest() : root(testing_support::MakeTempDir("ropemaze-res")) {
        RegisterModelTypes();
        engine::Resources::SetRoot(root);
        GameResouces::Reset();
    }
    ~GameResoucesTest() override {
        // The singleton is reset and the shared root put back before the directory goes, so the
        // resource root does not name a deleted directory. With the error code argument a failed
        // deletion is reported in ec instead of thrown, as an exception leaving a destructor would
        // end the program.
        GameResouces::Reset();
        engine::Resources::SetRoot(testing_support::ResourceRoot());
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // Takes a catalogue path without its extension: "TrapPrefabs/trap 2" becomes
    // root/TrapPrefabs/trap 2.json. Parent directories are made first because an ofstream does not
    // create them. The stream is a temporary, so the text is flushed and the file closed before
    // the function returns.
    void Write(const std::string& path, const std::string& text) {
        fs::path file = root / (path + ".json");
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Files are numbered from 0, so a count of 25 gives level 0 to level 24. The name stored
    // inside repeats the number, which lets a test tell which file a template was loaded from.
    void WriteLayouts(int count) {
        for (int i = 0; i < count; ++i)
            Write("LevelPrefabs/level " + std::to_string(i),
                  R"({ "name": "layout )" + std::to_string(i) + "\" }");
    }
    // The total is only what the config claims. It is independent of WriteLayouts, so a test can
    // announce layouts that do not exist.
    void WriteConfig(int totalLevels) {
        Write("GameConfig", R"({ "type": "GameConfig", "fields": { "TotalLevelCount": )" +
                                std::to_string(totalLevels) + " } }");
    }
    void WriteItem(const std::string& path, int id, int unlockAt) {
        Write("ItemCollectionConfigs/" + path,
              R"({ "type": "CollectionItemConfig", "fields": { "ItemType": 2, "ItemId": )" +
                  std::to_string(id) + R"(, "UnlockAtLevel": )" + std::to_string(unlockAt) +
                  " } }");
    }

    fs::path root;
};

// What a scene change does to the assets nothing holds and nobody asked for since.
void ReleaseRound() {
    // Nothing is looked up between the two calls, so no asset counts as used in the new round and
    // only held ones survive.
    engine::Resources::BeginUseRound();
    engine::Resources::ReleaseUnused();
}

TEST_F(GameResoucesTest, AuthoredLevelKeepsItsIndexAndIsNotHeldPastItsScene) {
    WriteLayouts(25);
    WriteConfig(25);
    // Starts outside the range of valid indices, so the check for 3 proves that the call wrote the
    // index.
    int real = -1;
    engine::Template* layout = GameResouces::Instance().GetLevelPrefab(3, real);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(real, 3);
    EXPECT_EQ(layout->Root().Name(), "layout 3");
    EXPECT_EQ(GameResouces::Instance().GetLevelPrefab(3, real), layout);
    // Layouts do not pile up over a session: once no scene asks for one, it goes.
    ReleaseRound();
    EXPECT_FALSE(engine::Resources::IsCached<engine::Template>("LevelPrefabs/level 3"));
    // The template behind `layout` may be gone after the release, so it is requested again instead
    // of being read through the old pointer.
    ASSERT_NE(GameResouces::Instance().GetLevelPrefab(3, real), nullptr);
    EXPECT_EQ(GameResouces::Instance().GetLevelPrefab(3, real)->Root().Name(), "layout 3");
}

// With a total of 25 the last authored index is 24, so 25 is the first one past the end. The
// substitutes run from 25 - 21 = 4 up to 24, both included.
TEST_F(GameResoucesTest, LevelPastTheLastIsOneOfTheLast21DrawnAfresh) {
    WriteLayouts(25);
    WriteConfig(25);
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) {
        int real = -1;
        engine::Template* layout = GameResouces::Instance().GetLevelPrefab(25, real);
        ASSERT_NE(layout, nullptr);
        EXPECT_GE(real, 4);
        EXPECT_LE(real, 24);
        // The reported index and the returned template must belong to the same file.
        EXPECT_EQ(layout->Root().Name(), "layout " + std::to_string(real));
        seen.insert(real);
    }
    // Sixty even draws from 21 layouts would practically never all agree, so a single distinct
    // value means the first draw was reused.
    EXPECT_GT(seen.size(), 1u) << "every request must draw again";
}

TEST_F(GameResoucesTest, MissingSubstituteGivesNoLayoutInsteadOfLoopingForever) {
    WriteConfig(25);  // claims 25 layouts, ships none
    int real = -1;
    // Index 30 lies past the total of 25, so a substitute is drawn, but its file is absent. The
    // call gives up with null and still reports the index it drew.
    EXPECT_EQ(GameResouces::Instance().GetLevelPrefab(30, real), nullptr);
    EXPECT_GE(real, 4);
}

TEST_F(GameResoucesTest, ConfigsAreSortedStablyByUnlockLevelAndCachedPerType) {
    // Catalogue order is path order: a, b, c, d.
    WriteItem("Dog/a", 0, 5);
    WriteItem("Dog/b", 1, 0);
    WriteItem("Dog/c", 9, 5);
    WriteItem("Dog/d", 3, 1);
    auto& res = GameResouces::Instance();
    const auto& dogs = res.GetItemCollectionConfigs(CollectionItemType::Dog);
    std::vector<int> ids;
    for (auto* c : dogs) ids.push_back(c->ItemId);
    // Unlock levels are b 0, d 1, a 5 and c 5. Items a and c tie and keep their path order, so the
    // identifiers come out as 1, 3, 0, 9.
    EXPECT_EQ(ids, (std::vector<int>{1, 3, 0, 9}));

    WriteItem("Dog/e", 4, 0);  // added later: the cached list does not see it
    // Comparing addresses shows that the same list object is returned, so a reference such as
    // `dogs` stays usable after later calls.
    EXPECT_EQ(&res.GetItemCollectionConfigs(CollectionItemType::Dog), &dogs);
    EXPECT_EQ(dogs.size(), 4u);

    // The argument is an ItemId and not a position: 9 is found in a list of four. An unknown
    // identifier, or one that belongs to another type, gives null.
    ASSERT_NE(res.GetDogConfig(9), nullptr);
    EXPECT_EQ(res.GetDogConfig(9)->Path(), "ItemCollectionConfigs/Dog/c");
    EXPECT_EQ(res.GetDogConfig(77), nullptr);
    EXPECT_EQ(res.GetCharacterConfig(9), nullptr);
    EXPECT_TRUE(res.GetItemCollectionConfigs(CollectionItemType::Special).empty());
    // Screens keep pointers to these: they are held across scene changes.
    const CollectionItemConfig* c = res.GetDogConfig(9);
    ReleaseRound();
    EXPECT_TRUE(engine::Resources::IsCached<CollectionItemConfig>("ItemCollectionConfigs/Dog/c"));
    // The same address means the config stayed in memory and was not loaded a second time.
    EXPECT_EQ(res.GetDogConfig(9), c);
}

TEST_F(GameResoucesTest, TrapCoinAndGoalTemplatesComeFromTheirPaths) {
    // The stored name differs from the path, so the checks below prove that the contents of the
    // right file were read.
    Write("TrapPrefabs/trap 2", R"({ "name": "spikes" })");
    Write("CoinPrefab", R"({ "name": "coin" })");
    Write("MazeRunBoss", R"({ "name": "goal" })");
    auto& res = GameResouces::Instance();
    ASSERT_NE(res.GetTrapObject(2), nullptr);
    EXPECT_EQ(res.GetTrapObject(2)->Root().Name(), "spikes");
    EXPECT_EQ(res.GetTrapObject(3), nullptr);
    EXPECT_EQ(res.GetCoinPrefab()->Root().Name(), "coin");
    EXPECT_EQ(res.GetMazeRunBossPrefab()->Root().Name(), "goal");
    // Every level uses them: they are held across scene changes.
    const engine::Template* trap = res.GetTrapObject(2);
    ReleaseRound();
    EXPECT_TRUE(engine::Resources::IsCached<engine::Template>("TrapPrefabs/trap 2"));
    EXPECT_TRUE(engine::Resources::IsCached<engine::Template>("CoinPrefab"));
    EXPECT_TRUE(engine::Resources::IsCached<engine::Template>("MazeRunBoss"));
    EXPECT_EQ(res.GetTrapObject(2), trap);
}

TEST_F(GameResoucesTest, SoundListCheckNamesEveryRepeatedEntry) {
    GameConfig config;
    // A marker text: a list that passes must leave the message alone. Null, empty and
    // repetition-free lists all pass.
    config.ValidateSFXStrings = "untouched";
    EXPECT_TRUE(config.OnValidateSFXList(nullptr));
    std::vector<SoundClipConfig> list;
    EXPECT_TRUE(config.OnValidateSFXList(&list));
    list = {{SFXId::SFXCoin, {}}, {SFXId::SFXTrap, {}}, {SFXId::SFXWin, {}}};
    EXPECT_TRUE(config.OnValidateSFXList(&list));
    EXPECT_EQ(config.ValidateSFXStrings, "untouched");

    list = {{SFXId::SFXCoin, {}}, {SFXId::SFXTrap, {}}, {SFXId::SFXCoin, {}}};
    EXPECT_FALSE(config.OnValidateSFXList(&list));
    // The message has one line per occurrence and not per repeated value. SFXCoin stands at
    // positions 0 and 2 and is named twice, while SFXTrap occurs once and is left out.
    EXPECT_EQ(config.ValidateSFXStrings, "Duplicated:\nSFXCoin\nSFXCoin");
}

TEST_F(GameResoucesTest, GameConfigIsReadFromTheCatalogue) {
    Write("GameConfig", R"({ "type": "GameConfig", "fields": {
        "TotalLevelCount": 40, "InterstitialCap": 30, "musicVolumeDb": [-60, -3],
        "SFXList": [ { "Id": 1003 } ] } })");
    GameConfig* config = GameConfig::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->TotalLevelCount, 40);
    EXPECT_EQ(config->InterstitialCap, 30);
    EXPECT_EQ(config->musicVolumeDb.x, -60);
    ASSERT_EQ(config->SFXList.size(), 1u);
    // The file gives the identifier as the number 1003, and loading turns it into the enumerator.
    EXPECT_EQ(config->SFXList[0].Id, SFXId::SFXCoin);
    // Untouched fields keep their start values.
    EXPECT_FLOAT_EQ(config->mazeGameMargin, 0.05f);
    EXPECT_EQ(config->bonusMultiplier, (std::vector<int32_t>{2, 3, 5, 3, 2}));
    EXPECT_EQ(config->popupComingSoonValue, 200);
    EXPECT_EQ(GameConfig::Instance(), config);
}

}  // namespace
