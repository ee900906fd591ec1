// Profiles that read but hold values the game cannot play with (a foreign or hand-edited
// file, or one saved before a content update renumbered the skins): each is mended with a
// log line, level 0 is played to a win with a dog by the autoplay driver, and the mended
// profile is what the game saves.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/ShippedTools.h"

namespace {

namespace fs = std::filesystem;
using namespace shipped_tools;

// The profile is the whole text of the file, not a change to be applied to one.
struct ProfileCase {
    const char* name;
    std::string profile;
    const char* mended;  // a fragment of the mend's log line
};

std::vector<ProfileCase> DogCases() {
    // This must match the dog's entry in kProfile to the letter. It stops before the closing
    // brace, so replacing it leaves the rest of the entry in place. The two-dog case relies on
    // that: it closes the first dog itself, opens a second with ItemId 1, and lets the remainder
    // of the original entry close that one.
    const std::string dog = R"({ "ItemType": 2, "ItemId": 0, "UnlockProgress": 1.0, "Status": 4)";
    return {
        {"empty object", "{}", "no usable Dog was equipped"},
        {"no collectibles", R"({ "MaxLevel": 3, "ItemCollections": [] })",
         "no usable Dog was equipped"},
        {"collectibles null", R"({ "ItemCollections": null })", "no usable Dog was equipped"},
        {"unknown status", With(kProfile, dog, With(dog, "\"Status\": 4", "\"Status\": 1234")),
         "has an unknown status; dropped"},
        {"dog renumbered", With(kProfile, dog, With(dog, "\"ItemId\": 0", "\"ItemId\": 77")),
         "names no item of the catalogue; dropped"},
        {"two dogs equipped",
         With(kProfile, dog,
              dog + R"(, "AdsUnlockCount": 0 }, )" + With(dog, "\"ItemId\": 0", "\"ItemId\": 1")),
         "a second equipped Dog"},
    };
}

void PrintTo(const ProfileCase& c, std::ostream* out) {
    *out << c.name;
}

class BrokenProfilePlayTest : public testing::TestWithParam<ProfileCase> {};

// The content is the intact source folder, so whatever the run reports comes from the profile. The
// win is read from the driver's output, the mend from its log, and the result from the profile
// saved on disk.
TEST_P(BrokenProfilePlayTest, IsMendedAndLevelZeroIsWonWithADog) {
    const ProfileCase& c = GetParam();
    Sandbox box;
    WriteProfile(box.Profile(), c.profile);
    const ToolRun r =
        RunTool(ROPEMAZE_AUTOPLAY_BINARY, ROPEMAZE_SOURCE_RESOURCES, box.Data(), "--levels 0-0");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("level 0 (layout 0, FindItemInMaze): win"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("profile: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.mended), std::string::npos) << r.err;
    const nlohmann::json saved = ReadProfile(box.Profile());
    ASSERT_TRUE(saved.is_object());
    // In the saved numbers ItemType 2 is a dog, ItemType 0 a character and Status 4 means
    // equipped, as in the entry that DogCases edits.
    EXPECT_EQ(saved["currentDog"]["ItemType"], 2);
    EXPECT_EQ(saved["currentDog"]["Status"], 4);
    EXPECT_EQ(saved["currentCharacter"]["ItemType"], 0);
    // Each comparison adds 0 or 1. Exactly one is required, which catches a dog that was never
    // supplied as well as a duplicate left equipped: the two-dog case starts with 2 and must end
    // with 1.
    int equippedDogs = 0;
    for (const auto& item : saved["ItemCollections"])
        equippedDogs += item["ItemType"] == 2 && item["Status"] == 4;
    EXPECT_EQ(equippedDogs, 1);
}

// Turns a case name into a valid test name: "two dogs equipped" becomes two_dogs_equipped. The
// cast matters because isalnum is undefined for negative char values.
std::string Name(const testing::TestParamInfo<ProfileCase>& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenProfilePlayTest, testing::ValuesIn(DogCases()), Name);

// Levels and balance out of range: the game starts, and the profile it saves holds the
// mended values.
TEST(BrokenProfileValuesTest, AreMendedAndSaved) {
    struct Case {
        const char* name;
        std::string profile;
        int maxLevel, currentLevel, gold;
    };
    // MaxLevel is held between 0 and 999999, and CurrentLevel between 0 and one past MaxLevel. So
    // a CurrentLevel of 9 with MaxLevel 3 becomes 4, and the largest int in both gives 999999 and
    // 1000000. Gold of -50 becomes 0.
    const Case cases[] = {
        {"levels at the largest int",
         With(With(kProfile, "\"MaxLevel\": 3", "\"MaxLevel\": 2147483647"), "\"CurrentLevel\": 0",
              "\"CurrentLevel\": 2147483647"),
         999999, 1000000, 40},
        {"current level negative", With(kProfile, "\"CurrentLevel\": 0", "\"CurrentLevel\": -3"), 3,
         0, 40},
        {"current level past the next",
         With(kProfile, "\"CurrentLevel\": 0", "\"CurrentLevel\": 9"), 3, 4, 40},
        {"max level negative", With(kProfile, "\"MaxLevel\": 3", "\"MaxLevel\": -1"), 0, 0, 40},
        {"gold negative", With(kProfile, "\"currentGold\": 40", "\"currentGold\": -50"), 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sandbox for each pass keeps the profile saved by one case from becoming the input
        // of the next.
        Sandbox box;
        WriteProfile(box.Profile(), c.profile);
        const ToolRun r = RunTool(ROPEMAZE_GAME_BINARY, ROPEMAZE_SOURCE_RESOURCES, box.Data(),
                                  "--headless --frames 2 --size 270x480");
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.err.find("warning: profile: "), std::string::npos) << r.err;
        const nlohmann::json saved = ReadProfile(box.Profile());
        ASSERT_TRUE(saved.is_object());
        EXPECT_EQ(saved["MaxLevel"], c.maxLevel);
        EXPECT_EQ(saved["CurrentLevel"], c.currentLevel);
        EXPECT_EQ(saved["currentGold"], c.gold);
    }
}

}  // namespace
