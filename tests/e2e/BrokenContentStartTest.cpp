// The shipped game started on damaged copies of its content and of a player's profile, as
// a player with a broken install or a modder would: each broken piece stops the start with
// one line naming the file, the place and the reason (exit 1) and leaves the profile file as
// it was; each broken profile is mended, and the game plays level 0 with a dog.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/ShippedTools.h"

namespace {

namespace fs = std::filesystem;
using namespace shipped_tools;

// Replaces the first `from` in a content file; the case's change must apply.
void Edit(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = ReadText(file);
    const size_t at = text.find(from);
    // A fatal assertion returns from Edit alone, not from the test, which is why the test body
    // asks HasFatalFailure after breaking the content.
    ASSERT_NE(at, std::string::npos) << file << " has no " << from;
    text.replace(at, from.size(), to);
    WriteText(file, text);
}

// One way to break the content. breakIt receives the resources folder of the case's own sandbox,
// and every fragment in expected must occur in the one refusal line, in whatever order.
struct StartCase {
    const char* name;
    std::function<void(const fs::path& resources)> breakIt;
    std::vector<std::string> expected;  // fragments of the one error line
};

// A level file whose children nest `depth` objects deep.
std::string DeepLevel(int depth) {
    // The first loop opens the nested objects and the second closes them, so the text stays valid
    // JSON and only its depth can be refused. DeepLevel(1) gives a root whose children list holds
    // one node "n" with an empty list.
    std::string text = R"({ "name": "level 0", "children": [)";
    for (int i = 0; i < depth; ++i) text += R"({ "name": "n", "children": [)";
    for (int i = 0; i < depth; ++i) text += "] }";
    return text + "] }";
}

// A PNG that is only a header claiming `w` x `h` pixels, then its end chunk.
std::string PngClaiming(uint32_t w, uint32_t h) {
    std::string png = "\x89PNG\r\n\x1a\n";
    // The explicit length keeps the leading zero bytes, which would otherwise end the literal at
    // once. The chunk length 0x0d is 13: two sizes of 4 bytes each and the 5 bytes that follow
    // them.
    png += std::string("\0\0\0\x0dIHDR", 8);
    // PNG stores sizes with the highest byte first, so 60000, which is 0xEA60, is written as 00 00
    // EA 60.
    for (uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8) png += static_cast<char>((v >> s) & 0xFF);
    png += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');  // RGBA, 8 bits; CRC
    png += std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    return png;
}

const std::string kConfig = "GameConfig.json";
const std::string kLevel0 = "LevelPrefabs/level 0.json";

// The replaced texts quote the shipped content to the letter, spacing included. Changing a shipped
// value such as the margin of 0.12, or reformatting a file, makes the case fail in Edit until its
// text is updated here. The numbers are chosen by type: a double ends near 1.8e308, so 1e309 and
// 1e400 overflow while the JSON is read, whereas 1e300 reads as a double and is refused only when
// it has to fit a float, which ends near 3.4e38. Hence the two different messages.
std::vector<StartCase> StartCases() {
    using P = const fs::path&;
    return {
        {"margin beyond a double",
         [](P r) { Edit(r / kConfig, "\"mazeGameMargin\": 0.12", "\"mazeGameMargin\": 1e400"); },
         {"GameConfig.json", "fields.mazeGameMargin", "number overflow"}},
        {"margin written as NaN",
         [](P r) { Edit(r / kConfig, "\"mazeGameMargin\": 0.12", "\"mazeGameMargin\": NaN"); },
         {"GameConfig.json", "fields.mazeGameMargin", "not valid JSON"}},
        {"margin out of range",
         [](P r) { Edit(r / kConfig, "\"mazeGameMargin\": 0.12", "\"mazeGameMargin\": 3"); },
         {"mazeGameMargin 3", "outside 0 to 0.5"}},
        {"margin of the wrong type",
         [](P r) { Edit(r / kConfig, "\"mazeGameMargin\": 0.12", "\"mazeGameMargin\": [0]"); },
         {"GameConfig.json", "field 'mazeGameMargin': expected a number"}},
        {"scene value beyond a double",
         [](P r) { Edit(r / "Scenes/GameScene.json", "\"pivot\": [0.5", "\"pivot\": [-1e999"); },
         {"GameScene.json", "pivot[0]", "number overflow"}},
        {"cell template value beyond a double",
         [](P r) { Edit(r / "MazeCell.json", "\"position\": [-0.5", "\"position\": [1e309"); },
         {"MazeCell.json", "position[0]", "number overflow"}},
        {"level start beyond a double",
         [](P r) { Edit(r / kLevel0, "\"StartPos\": [-1.5", "\"StartPos\": [1e400"); },
         {"level 0.json", "components[0].StartPos[0]", "number overflow"}},
        {"level start beyond a float",
         [](P r) { Edit(r / kLevel0, "\"StartPos\": [-1.5", "\"StartPos\": [1e300"); },
         {"level 0.json", "field 'StartPos'", "out of range"}},
        {"level nested 40000 deep",
         [](P r) { WriteText(r / kLevel0, DeepLevel(40000)); },
         {"level 0.json", "nested more than 64 levels deep"}},
        {"a huge array in a level",
         [](P r) {
             // 3 << 20 is 3145728 characters. Turning every even one into a 0 leaves 1572864 zeros
             // separated by commas, well past the limit of 1048576 values.
             std::string list(3u << 20, ',');
             for (size_t i = 0; i < list.size(); i += 2) list[i] = '0';
             Edit(r / kLevel0, "\"go_Coins\": [", "\"junk\": [" + list + "], \"go_Coins\": [");
         },
         {"level 0.json", "more than 1048576 values"}},
        {"a component of the wrong type deep in a level",
         [](P r) { Edit(r / kLevel0, "\"collectObjects\": 1", "\"collectObjects\": \"1\""); },
         {"level 0.json", "Maze Parent", "collectObjects", "expected a number"}},
        {"a node of the wrong type in a level",
         [](P r) { Edit(r / kLevel0, "\"children\": [", "\"children\": [ 7,"); },
         {"level 0.json", "expected an object node, got an integer"}},
        {"picture claiming 60000 x 60000",
         [](P r) { WriteText(r / "Sprites/Game/coin.png", PngClaiming(60000, 60000)); },
         {"coin.png", "60000 x 60000"}},
        {"configuration missing",
         [](P r) { fs::remove(r / kConfig); },
         {"\"GameConfig\" is missing"}},
        {"position setups emptied",
         [](P r) {
             // Edit needs the exact old text, so this case cuts the array out by position, from
             // its key through the first closing bracket. That holds only while no setup contains
             // an array of its own, since an inner bracket would end the cut early.
             std::string text = ReadText(r / kConfig);
             const size_t from = text.find("\"PositionSetups\": [");
             const size_t to = text.find(']', from);
             // The + 1 takes the closing bracket along, because the replacement brings its own.
             // Were the key absent, replace would throw std::out_of_range.
             text.replace(from, to + 1 - from, "\"PositionSetups\": []");
             WriteText(r / kConfig, text);
         },
         {"PositionSetups has no setup for entering from Center"}},
        {"entry side outside its values",
         [](P r) { Edit(r / kLevel0, "\"EnterFrom\": 1", "\"EnterFrom\": 99"); },
         {"level 0", "EnterFrom 99 is no side of the maze"}},
        {"a level file missing",
         [](P r) { fs::remove(r / "LevelPrefabs/level 7.json"); },
         {"\"LevelPrefabs/level 7\" is missing"}},
        {"a level file broken",
         [](P r) { WriteText(r / "LevelPrefabs/level 7.json", "{ \"name\": "); },
         {"level 7.json", "not valid JSON"}},
        {"a level without an item to find",
         [](P r) { Edit(r / kLevel0, "\"go_Targets\": [\n        { \"ref\": 98 }\n      ],", ""); },
         {"level 0", "no item to find"}},
        {"maze size negative",
         [](P r) { Edit(r / kLevel0, "\"MazeSize\": { \"x\": 4", "\"MazeSize\": { \"x\": -4"); },
         {"level 0", "MazeSize does not match"}},
        {"a dog's picture claiming 60000 x 60000",
         [](P r) { WriteText(r / "Figures/Dogs/Lupo/ear.png", PngClaiming(60000, 60000)); },
         {"\"Figures/Dogs/Lupo/ear\"", "Figures/Dogs/Lupo/Dog", "ear.png", "60000 x 60000"}},
        {"a dog's picture missing",
         [](P r) { fs::remove(r / "Figures/Dogs/Lupo/tail.png"); },
         {"\"Figures/Dogs/Lupo/tail\"", "is missing"}},
        {"a dog's picture with a broken sidecar",
         [](P r) { WriteText(r / "Figures/Dogs/Lupo/leg.json", "{ \"pivot\": [0.5, "); },
         {"\"Figures/Dogs/Lupo/leg\"", "leg.json", "not valid JSON"}},
        {"a dog's picture named outside the content",
         [](P r) {
             // The picture really exists next to the resources folder, so "../outside" would
             // resolve to a readable file. The expected "is missing" therefore shows that a name
             // may not climb out of the content folder, not merely that no file was found.
             fs::copy_file(r / "Figures/Dogs/Lupo/ear.png", r.parent_path() / "outside.png");
             Edit(r / "Figures/Dogs/Lupo/Dog.json", "\"sprite\": \"Figures/Dogs/Lupo/ear\"",
                  "\"sprite\": \"../outside\"");
         },
         {"\"../outside\"", "is missing"}},
        {"coin picture missing",
         [](P r) { fs::remove(r / "Sprites/Game/coin.png"); },
         {"\"Sprites/Game/coin\"", "is missing"}},
        {"main font missing",
         [](P r) { fs::remove(r / "Fonts/Main.ttf"); },
         {"\"Fonts/Main\" is missing"}},
        {"main font garbage",
         [](P r) { WriteText(r / "Fonts/Main.ttf", std::string(5000, 'x')); },
         {"Main.ttf"}},
        {"dog collection missing",
         [](P r) { fs::remove_all(r / "ItemCollectionConfigs/Dog"); },
         {"\"ItemCollectionConfigs/Dog\" is missing"}},
    };
}

// GoogleTest finds this overload through the namespace of StartCase and prints the case's name;
// without it a failure would show the struct's raw bytes.
void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

class BrokenContentStartTest : public testing::TestWithParam<StartCase> {};

// Each case gets a fresh sandbox with a good profile, breaks the content, starts the game and then
// checks three things: the exit code, the single refusal line, and the data folder afterwards.
TEST_P(BrokenContentStartTest, StopsWithOneLineAndKeepsTheProfile) {
    const StartCase& c = GetParam();
    Sandbox box;
    // A player's profile must come through a refused start with everything it held.
    WriteProfile(box.Profile(), kProfile);
    // If the change did not apply, the content is still whole and the game would start normally,
    // so the test stops here and leaves Edit's own message as the only failure.
    c.breakIt(box.Resources());
    if (HasFatalFailure()) return;
    const ToolRun r = RunTool(ROPEMAZE_GAME_BINARY, box.Resources(), box.Data(),
                              "--headless --frames 2 --size 270x480");
    EXPECT_EQ(r.code, 1) << r.err;
    // Information lines may come before; the refusal is the one error.
    std::vector<std::string> lines;
    // Warnings are collected along with errors, so a refusal accompanied by a warning fails the
    // count below just as a second error would.
    for (const std::string& line : Lines(r.err))
        if (line.starts_with("error: ") || line.starts_with("warning: ") ||
            line.starts_with("ropemaze: "))
            lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u) << r.err;
    // rfind with position 0 can match only at the start of the line, so the refusal has to begin
    // with this text rather than contain it somewhere.
    EXPECT_EQ(lines[0].rfind("ropemaze: cannot start: ", 0), 0u) << lines[0];
    for (const std::string& fragment : c.expected)
        EXPECT_NE(lines[0].find(fragment), std::string::npos) << fragment << " in " << lines[0];
    // Both profiles are compared as parsed JSON and only by the four keys below, so a different
    // layout of the file would not count as a change.
    const nlohmann::json before = nlohmann::json::parse(kProfile),
                         after = ReadProfile(box.Profile());
    ASSERT_TRUE(after.is_object()) << "the profile no longer reads";
    for (const char* key : {"MaxLevel", "CurrentLevel", "currentGold", "ItemCollections"})
        EXPECT_EQ(after[key], before[key]) << key;
    // The folder must hold exactly one entry, so a backup or temporary file left behind by the
    // refused start fails the case.
    EXPECT_EQ(std::distance(fs::directory_iterator(box.Data()), fs::directory_iterator{}), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenContentStartTest, testing::ValuesIn(StartCases()),
                         [](const testing::TestParamInfo<StartCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "margin out of range" runs as margin_out_of_range. Two case names
                             // must not become equal after this replacement, since test names have
                             // to be unique.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
