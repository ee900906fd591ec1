/*
 * Pins down the save format and the way a profile reaches the disk and comes back. A UserData
 * becomes indented JSON, then a GZip member, and UserDataFile turns it back; the early tests
 * compare exact text and the later ones go through UserData and the real file. Saves run on a
 * worker thread, so tests that use Save or the start-up saves call WaitForSaves before they look
 * at the file or the write count. DestroyInstance makes the next Instance call load from disk
 * again, which is how several starts fit in one test.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "src/player/GZip.h"
#include "src/player/JsonWriter.h"
#include "src/player/SaveWorker.h"
#include "src/player/UserDataFile.h"
#include "tests/src/player/PlayerTestSupport.h"

using namespace ropemaze;
namespace fs = std::filesystem;

namespace {

using Status = CollectionItemStatus;
using Type = CollectionItemType;

// A file that cannot be opened gives an empty vector, the same as an empty file, so callers that
// care check the size or decode the result.
std::vector<uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream closes on return, so the bytes are there for the
// next load to read.
void WriteBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> Gzip(std::string_view text) {
    return GZip::Compress(text);
}

// A failed decompression marks the test as failed but does not stop it; the caller goes on with an
// empty string.
std::string Inflate(const std::vector<uint8_t>& bytes) {
    std::string error;
    auto text = GZip::Decompress(bytes.data(), bytes.size(), error);
    EXPECT_TRUE(text) << error;
    return text.value_or("");
}

// The files beside the save file whose names start with `prefix`.
std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // The folder is listed in no particular order, so callers must not rely on which file comes
    // first.
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
    return out;
}

// The base constructor clears the profile and the catalogue first, and only then is the standard
// catalogue installed. It must be in place before a test first asks for UserData, because a new
// profile gets its default dog from it.
class SaveFileTest : public player_test::PlayerTest {
protected:
    SaveFileTest() { InstallStandardCatalogue(); }
    fs::path SaveFile() const { return dataDir / "user_data.zorvo"; }
};

// A profile touching every kind of value the file holds.
UserData SampleProfile() {
    UserData d;
    d.UserId = "p\"1";
    d.MaxLevel = 3;
    d.CurrentLevel = 2;
    // 13:05:09 is 47,109 seconds into the day, and the extra 1,234,500 ticks of 100 ns are 0.12345
    // s. The text drops the trailing zeros and ends in .12345Z.
    d.date_playFrom = {DateTime::TicksOfDate(2024, 2, 29) +
                           ((13 * 60 + 5) * 60 + 9) * DateTime::kTicksPerSecond + 1'234'500,
                       DateTimeKind::Utc};
    d.date_lastTimeIdleReward = DateTime::MinValue();
    d.activatedTrapCount = 4;
    d.settings_Music = true;
    d.settings_vibrate = true;
    d.currentGold = 120;
    // The two Equipped items are what the text repeats as currentCharacter and currentDog; nothing
    // sets those members directly. One third needs nine digits to be written without loss.
    d.ItemCollections = {{0, Type::Character, 1.0f, Status::Equipped},
                         {0, Type::CharacterItem, 1.0f / 3.0f, Status::Unlocking},
                         {0, Type::Dog, 1.0f, Status::Equipped}};
    d.LevelUserData = {{2, {1, 0}}, {5, {}}};
    d.TutorialLevelIndexPlayed = {0};
    return d;
}

// Members left unset, such as settings_SFX and totalKilled, are still written with their defaults,
// and an empty collectedMap stays on one line as []. A date of UTC kind ends in Z, while the
// minimum date has no suffix.
TEST_F(SaveFileTest, TextHasTheExactIndentedForm) {
    const char* expected = R"json({
  "UserId": "p\"1",
  "MaxLevel": 3,
  "CurrentLevel": 2,
  "date_playFrom": "2024-02-29T13:05:09.12345Z",
  "date_lastTimeIdleReward": "0001-01-01T00:00:00",
  "currentIdleReward": 0,
  "activatedTrapCount": 4,
  "settings_Music": true,
  "settings_SFX": false,
  "settings_vibrate": true,
  "currentGold": 120,
  "currentAdTicket": 0,
  "totalKilled": 0,
  "noAd": false,
  "ItemCollections": [
    {
      "ItemType": 0,
      "ItemId": 0,
      "UnlockProgress": 1.0,
      "Status": 4,
      "AdsUnlockCount": 0
    },
    {
      "ItemType": 1,
      "ItemId": 0,
      "UnlockProgress": 0.333333343,
      "Status": 1,
      "AdsUnlockCount": 0
    },
    {
      "ItemType": 2,
      "ItemId": 0,
      "UnlockProgress": 1.0,
      "Status": 4,
      "AdsUnlockCount": 0
    }
  ],
  "LevelUserData": [
    {
      "LevelIndex": 2,
      "collectedMap": [
        1,
        0
      ]
    },
    {
      "LevelIndex": 5,
      "collectedMap": []
    }
  ],
  "TutorialLevelIndexPlayed": [
    0
  ],
  "currentDog": {
    "ItemType": 2,
    "ItemId": 0,
    "UnlockProgress": 1.0,
    "Status": 4,
    "AdsUnlockCount": 0
  },
  "currentCharacter": {
    "ItemType": 0,
    "ItemId": 0,
    "UnlockProgress": 1.0,
    "Status": 4,
    "AdsUnlockCount": 0
  }
})json";
    EXPECT_EQ(UserDataFile::ToJson(SampleProfile()), expected);
}

// The extremes of every kind of field: names needing every escape and multi-byte UTF-8,
// the widest and negative integers, floats of every shape, empty lists, no dog equipped.
TEST_F(SaveFileTest, EdgeValuesKeepTheirExactText) {
    UserData d;
    // The length of 22 bytes is given so that the final NUL belongs to the name; without it the
    // string would end just before. If the literal changes, the count must change with it.
    d.UserId = std::string("q\"b\\n\nt\tc\x01\x1f\x7f \xc3\xa9 \xf0\x9f\x90\x95 \0", 22);
    d.MaxLevel = 2'147'483'647;
    // Written as a subtraction because 2147483648 does not fit in an int, so the minimum cannot be
    // spelled as one negated int literal.
    d.CurrentLevel = -2'147'483'647 - 1;
    // A day has 864,000,000,000 ticks, so this is its last one and gives 23:59:59.9999999 with all
    // seven fraction digits.
    d.date_playFrom = {DateTime::TicksOfDate(9999, 12, 31) + 863'999'999'999, DateTimeKind::Utc};
    d.currentIdleReward = -1;
    d.currentGold = 1'000'000'000;
    // The equipped character has NaN progress, so "NaN" is expected both in the list and in
    // currentCharacter. With no Dog in the list, currentDog must be null rather than left out. The
    // progress values cover negative zero, the smallest and largest floats, and numbers on both
    // sides of the switch to an exponent: 0.000976 stays plain while 9.999999e-05 does not.
    d.ItemCollections = {
        {-5, Type::Character, std::numeric_limits<float>::quiet_NaN(), Status::Equipped},
        {7, Type::CharacterItem, -std::numeric_limits<float>::infinity(), Status::Locked},
        {8, Type::CharacterItem, -0.0f, Status::Unlocked},
        {9, Type::CharacterItem, 1.4e-45f, Status::Unlocking},
        {10, Type::CharacterItem, 3.4028235e38f, Status::Unlocking},
        {11, Type::CharacterItem, -1.0f / 3.0f, Status::Unlocking},
        {12, Type::CharacterItem, 0.000976f, Status::Unlocking},
        {13, Type::CharacterItem, 16777216.0f, Status::Unlocking},
        {14, Type::CharacterItem, 9.999999e-5f, Status::Unlocking}};
    d.ItemCollections[1].AdsUnlockCount = -2'147'483'647 - 1;
    d.LevelUserData = {{-1, {}}, {2'147'483'647, {-7, 2'147'483'647, 0}}};
    // The UserId line is an ordinary literal because a raw one would keep \x7f as four characters
    // instead of one byte. DEL and the UTF-8 sequences pass through as they are; the other control
    // characters are escaped.
    EXPECT_EQ(UserDataFile::ToJson(d),
              "{\n"
              "  \"UserId\": \"q\\\"b\\\\n\\nt\\tc\\u0001\\u001f\x7f \xc3\xa9 \xf0\x9f\x90\x95 "
              "\\u0000\",\n"
              R"json(  "MaxLevel": 2147483647,
  "CurrentLevel": -2147483648,
  "date_playFrom": "9999-12-31T23:59:59.9999999Z",
  "date_lastTimeIdleReward": "0001-01-01T00:00:00",
  "currentIdleReward": -1,
  "activatedTrapCount": 0,
  "settings_Music": false,
  "settings_SFX": false,
  "settings_vibrate": false,
  "currentGold": 1000000000,
  "currentAdTicket": 0,
  "totalKilled": 0,
  "noAd": false,
  "ItemCollections": [
    {
      "ItemType": 0,
      "ItemId": -5,
      "UnlockProgress": "NaN",
      "Status": 4,
      "AdsUnlockCount": 0
    },
    {
      "ItemType": 1,
      "ItemId": 7,
      "UnlockProgress": "-Infinity",
      "Status": 0,
      "AdsUnlockCount": -2147483648
    },
    {
      "ItemType": 1,
      "ItemId": 8,
      "UnlockProgress": -0.0,
      "Status": 2,
      "AdsUnlockCount": 0
    },
    {
      "ItemType": 1,
      "ItemId": 9,
      "UnlockProgress": 1.401298e-45,
      "Status": 1,
      "AdsUnlockCount": 0
    },
    {
      "ItemType": 1,
      "ItemId": 10,
      "UnlockProgress": 3.40282347e+38,
      "Status": 1,
      "AdsUnlockCount": 0
    },
    {
      "ItemType": 1,
      "ItemId": 11,
      "UnlockProgress": -0.333333343,
      "Status": 1,
      "AdsUnlockCount": 0
    },
    {
      "ItemType": 1,
      "ItemId": 12,
      "UnlockProgress": 0.000976,
      "Status": 1,
      "AdsUnlockCount": 0
    },
    {
      "ItemType": 1,
      "ItemId": 13,
      "UnlockProgress": 16777216.0,
      "Status": 1,
      "AdsUnlockCount": 0
    },
    {
      "ItemType": 1,
      "ItemId": 14,
      "UnlockProgress": 9.999999e-05,
      "Status": 1,
      "AdsUnlockCount": 0
    }
  ],
  "LevelUserData": [
    {
      "LevelIndex": -1,
      "collectedMap": []
    },
    {
      "LevelIndex": 2147483647,
      "collectedMap": [
        -7,
        2147483647,
        0
      ]
    }
  ],
  "TutorialLevelIndexPlayed": [],
  "currentDog": null,
  "currentCharacter": {
    "ItemType": 0,
    "ItemId": -5,
    "UnlockProgress": "NaN",
    "Status": 4,
    "AdsUnlockCount": 0
  }
})json");
}

TEST_F(SaveFileTest, FloatsUseSevenOrNineDigitsAndAlwaysAPointOrExponent) {
    // Seven digits are used when they read back as the same float, otherwise nine. 0.1 needs only
    // the short form, but 0.3333333 is a different float from one third, hence 0.333333343. Whole
    // numbers get .0 so that they still look like floats, and an exponent such as 3e+38 needs no
    // point.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {1.0f, "1.0"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {1.0f / 3.0f, "0.333333343"},
        {0.25f, "0.25"},
        {0.1f, "0.1"},
        {1.15f, "1.15"},
        {1e-5f, "1e-05"},
        {123456792.0f, "123456792.0"},
        {3e38f, "3e+38"},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonWriter::FormatFloat(c.value), c.text) << c.text;

    // The non-finite values go through Float on a writer, because there they must appear as quoted
    // strings to keep the text valid JSON.
    JsonWriter w;
    w.BeginArray();
    w.Float(std::numeric_limits<float>::quiet_NaN());
    w.Float(std::numeric_limits<float>::infinity());
    w.Float(-std::numeric_limits<float>::infinity());
    w.EndArray();
    EXPECT_EQ(w.Text(), "[\n  \"NaN\",\n  \"Infinity\",\n  \"-Infinity\"\n]");
}

TEST_F(SaveFileTest, FirstStartWritesAFreshProfileAndStartsTheAutoSave) {
    // The capture has to exist before the profile is created, since the auto-save messages are
    // logged during that call.
    engine::LogCapture log;
    UserData::GetInstance();
    // The first save is written on the worker thread; without this wait the file might not exist
    // yet or might be about to be replaced.
    UserData::WaitForSaves();

    std::vector<uint8_t> bytes = ReadBytes(SaveFile());
    // A GZip member has at least a 10-byte header and an 8-byte trailer. The check also keeps the
    // slice of eight bytes below within the vector.
    ASSERT_GE(bytes.size(), 18u);
    // GZip magic, deflate, no flags, modification time zero.
    const std::vector<uint8_t> header = {0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00};
    // A zero modification time keeps the clock out of the file, so equal profiles can give equal
    // bytes. The last two header bytes are not compared.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8), header);

    std::string text = Inflate(bytes);
    EXPECT_EQ(text.rfind("{\n  \"UserId\": null,\n  \"MaxLevel\": 0,", 0), 0u)
        << text.substr(0, 40);
    // The line break and two spaces in the search text match only a member of the outermost
    // object, not the same name deeper down.
    size_t dog = text.find("\n  \"currentDog\": {");
    size_t character = text.find("\n  \"currentCharacter\": {");
    ASSERT_NE(dog, std::string::npos);
    ASSERT_NE(character, std::string::npos);
    EXPECT_GT(character, dog);
    EXPECT_GT(dog, text.find("\"TutorialLevelIndexPlayed\""));
    // The searched text is six characters long, so its first match must be the very end of the
    // file. The dog's closing brace is followed by a comma and list items are indented by four
    // spaces, so neither matches earlier; currentCharacter is therefore the last member.
    EXPECT_EQ(text.find("\n  }\n}"), text.size() - 6);

    EXPECT_TRUE(log.Contains("Creating new autosave object"));
    EXPECT_TRUE(log.Contains("<color=green>UserDataAutoSave OnEnable</color>"));
    EXPECT_NE(engine.Scenes().KeptScene().FindRoot("DELETE ME - UserDataAutoSave"), nullptr);
}

TEST_F(SaveFileTest, SavedProfileLoadsBackFieldByField) {
    UserData original = SampleProfile();
    original.UserId = "name with \\ and \n and é";
    // 9,999,999 ticks is one short of a second, so all seven fraction digits have to survive. The
    // Unspecified kind tests the form without a Z.
    original.date_lastTimeIdleReward = {DateTime::TicksOfDate(1999, 12, 31) + 9'999'999,
                                        DateTimeKind::Unspecified};
    original.currentIdleReward = -7;
    original.currentAdTicket = 2'147'483'647;
    original.totalKilled = -2'147'483'647 - 1;
    original.noAd = true;
    // These floats include the smallest and the largest, and the last one below 1, where a digit
    // too few would round to 1.0.
    const float awkward[] = {0.1f, 1.15f, 1e-7f, 1.0f / 7.0f, 3.4028235e38f, 1.4e-45f, 0.99999994f};
    for (int i = 0; i < 7; ++i)
        original.ItemCollections.push_back(
            {10 + i, Type::CharacterItem, awkward[i], Status::Locked});
    original.ItemCollections.back().AdsUnlockCount = 3;

    std::string error;
    std::vector<uint8_t> bytes = UserDataFile::Encode(original);
    std::optional<UserData> loaded = UserDataFile::Decode(bytes.data(), bytes.size(), error);
    ASSERT_TRUE(loaded) << error;

    EXPECT_EQ(loaded->UserId, original.UserId);
    EXPECT_EQ(loaded->MaxLevel, original.MaxLevel);
    EXPECT_EQ(loaded->CurrentLevel, original.CurrentLevel);
    EXPECT_EQ(loaded->date_playFrom, original.date_playFrom);
    EXPECT_EQ(loaded->date_lastTimeIdleReward, original.date_lastTimeIdleReward);
    // The kinds are checked on their own, so the test holds whether or not comparing two dates
    // looks at the kind.
    EXPECT_EQ(loaded->date_lastTimeIdleReward.kind, DateTimeKind::Unspecified);
    EXPECT_EQ(loaded->date_playFrom.kind, DateTimeKind::Utc);
    EXPECT_EQ(loaded->currentIdleReward, original.currentIdleReward);
    EXPECT_EQ(loaded->activatedTrapCount, original.activatedTrapCount);
    EXPECT_EQ(loaded->settings_Music, original.settings_Music);
    EXPECT_EQ(loaded->settings_SFX, original.settings_SFX);
    EXPECT_EQ(loaded->settings_vibrate, original.settings_vibrate);
    EXPECT_EQ(loaded->currentGold, original.currentGold);
    EXPECT_EQ(loaded->currentAdTicket, original.currentAdTicket);
    EXPECT_EQ(loaded->totalKilled, original.totalKilled);
    EXPECT_EQ(loaded->noAd, original.noAd);
    // A shorter list must stop the test here, because the loop indexes both lists by the
    // original's size.
    ASSERT_EQ(loaded->ItemCollections.size(), original.ItemCollections.size());
    for (size_t i = 0; i < original.ItemCollections.size(); ++i) {
        const auto& a = original.ItemCollections[i];
        const auto& b = loaded->ItemCollections[i];
        EXPECT_EQ(b.ItemType, a.ItemType);
        EXPECT_EQ(b.ItemId, a.ItemId);
        // Compares the bits, so even a change in the last place or in the sign of zero fails,
        // which == would miss for zero.
        EXPECT_EQ(std::bit_cast<uint32_t>(b.UnlockProgress),
                  std::bit_cast<uint32_t>(a.UnlockProgress))
            << a.UnlockProgress;
        EXPECT_EQ(b.Status, a.Status);
        EXPECT_EQ(b.AdsUnlockCount, a.AdsUnlockCount);
    }
    EXPECT_EQ(loaded->LevelUserData, original.LevelUserData);
    EXPECT_EQ(loaded->TutorialLevelIndexPlayed, original.TutorialLevelIndexPlayed);
    // Writing the loaded profile gives the same bytes again.
    EXPECT_EQ(UserDataFile::Encode(*loaded), bytes);
}

// Item 2 is the equipped dog, so its "NaN" stands twice in the text, in the list and in
// currentDog, and neither may make the load fail.
TEST_F(SaveFileTest, NonFiniteProgressSurvivesARoundTrip) {
    UserData d = SampleProfile();
    d.ItemCollections[1].UnlockProgress = std::numeric_limits<float>::infinity();
    d.ItemCollections[2].UnlockProgress = std::numeric_limits<float>::quiet_NaN();
    std::string error;
    auto loaded = UserDataFile::FromJson(UserDataFile::ToJson(d), error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->ItemCollections[1].UnlockProgress, std::numeric_limits<float>::infinity());
    // NaN is unequal to itself, so it needs isnan where infinity can be compared directly.
    EXPECT_TRUE(std::isnan(loaded->ItemCollections[2].UnlockProgress));
}

TEST_F(SaveFileTest, ReadingIsLenientAboutLayoutNamesAndMissingMembers) {
    // The last four fields of a case are the values expected after loading. Matching ignores case,
    // but an exactly spelled name takes priority: maxlevel 1 and MaxLevel 9 give 9. Members that
    // are absent read as false, zero or empty, so settings_Music is off here although a brand new
    // profile has it on.
    const struct {
        const char* name;
        std::string text;
        int maxLevel;
        bool noAd, music;
        size_t items;
    } cases[] = {
        {"compact, unknown member", R"({"MaxLevel":7,"future":{"a":[1,2]},"noAd":true})", 7, true,
         false, 0},
        {"no noAd means adverts on", R"({"MaxLevel": 2, "settings_Music": true})", 2, false, true,
         0},
        {"names in any case", R"({"maxlevel": 5, "NOAD": true, "Settings_music": true})", 5, true,
         true, 0},
        {"exact name wins", R"({"maxlevel": 1, "MaxLevel": 9})", 9, false, false, 0},
        {"null lists read as empty", R"({"ItemCollections": null, "LevelUserData": null})", 0,
         false, false, 0},
        {"byte-order mark and tabs",
         "\xEF\xBB\xBF{\t\"MaxLevel\":\r\n 4,\"ItemCollections\":[{\"ItemId\":1}]}", 4, false,
         false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto d = UserDataFile::FromJson(c.text, error);
        ASSERT_TRUE(d) << error;
        EXPECT_EQ(d->MaxLevel, c.maxLevel);
        EXPECT_EQ(d->noAd, c.noAd);
        EXPECT_EQ(d->settings_Music, c.music);
        EXPECT_EQ(d->ItemCollections.size(), c.items);
        // No case has a date or a UserId, so these two show what a missing member becomes: the
        // minimum date, and no value at all rather than an empty string.
        EXPECT_EQ(d->date_playFrom, DateTime::MinValue());
        EXPECT_FALSE(d->UserId.has_value());
    }
}

TEST_F(SaveFileTest, UnreadableFileIsKeptAsideAndANewProfileStarts) {
    std::vector<uint8_t> good = UserDataFile::Encode(SampleProfile());
    std::vector<uint8_t> trailing = good;
    trailing.push_back(0);
    std::vector<uint8_t> badCrc = good;
    // The trailer is four bytes of checksum followed by four of length, so the sixth byte from the
    // end lies inside the checksum. Flipping one bit guarantees a different value.
    badCrc[badCrc.size() - 6] ^= 0x40;
    // The cases fail at different layers: first the GZip container, then the JSON text, then
    // single values. 3000000000 is above the int maximum of 2147483647, 2023 has no 29 February,
    // and the byte C3 starts a two-byte UTF-8 sequence that the closing quote cuts short.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty file", {}},
        {"not GZip", {'h', 'e', 'l', 'l', 'o'}},
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
        {"trailer only missing", std::vector<uint8_t>(good.begin(), good.end() - 4)},
        {"checksum wrong", badCrc},
        {"bytes after the member", trailing},
        {"not JSON", Gzip("not json")},
        {"JSON but not an object", Gzip("[1, 2]")},
        {"wrong type", Gzip(R"({"MaxLevel": "seven"})")},
        {"integer out of range", Gzip(R"({"currentGold": 3000000000})")},
        {"impossible date", Gzip(R"({"date_playFrom": "2023-02-29T00:00:00Z"})")},
        {"invalid UTF-8", Gzip("{\"UserId\": \"\xC3\"}")},
        {"nested absurdly deep", Gzip(std::string(1000, '[') + std::string(1000, ']'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UserData::DestroyInstance();
        // Files kept aside by the previous case would otherwise add to the count, which must be
        // exactly one for each case.
        for (const auto& e : fs::directory_iterator(dataDir)) fs::remove_all(e.path());
        WriteBytes(SaveFile(), c.bytes);

        engine::LogCapture log;
        UserData& d = UserData::Instance();
        UserData::WaitForSaves();

        // The sample profile has MaxLevel 3, so zero shows that nothing was taken from the broken
        // file. Music on and an equipped dog are marks of a new profile, not of an empty load.
        EXPECT_EQ(d.MaxLevel, 0);
        EXPECT_TRUE(d.settings_Music);
        ASSERT_NE(d.currentDog(), nullptr);
        auto kept = FilesStartingWith(dataDir, "user_data.zorvo.unreadable-");
        ASSERT_EQ(kept.size(), 1u);
        // The kept file must hold the original bytes unchanged, so whatever it contained can still
        // be examined or recovered.
        EXPECT_EQ(ReadBytes(kept[0]), c.bytes);
        EXPECT_TRUE(log.Contains("cannot be read")) << "no log line";
        EXPECT_TRUE(log.Contains(kept[0].filename().string()));
        // The new profile replaced it under the real name and reads back.
        std::string error;
        std::vector<uint8_t> now = ReadBytes(SaveFile());
        EXPECT_TRUE(UserDataFile::Decode(now.data(), now.size(), error)) << error;
    }
}

TEST_F(SaveFileTest, SecondUnreadableFileDoesNotReplaceTheFirstKeptOne) {
    for (int round = 0; round < 2; ++round) {
        UserData::DestroyInstance();
        // The rounds write x0 and x1, two unreadable files that can be told apart. The second
        // overwrites the new profile saved at the end of the first round.
        WriteBytes(SaveFile(), {'x', static_cast<uint8_t>('0' + round)});
        UserData::Instance();
        UserData::WaitForSaves();
    }
    auto kept = FilesStartingWith(dataDir, "user_data.zorvo.unreadable-");
    ASSERT_EQ(kept.size(), 2u);
    // Only the difference is checked, as either file may be listed first. Equal contents would
    // mean that one of the two originals was lost.
    EXPECT_NE(ReadBytes(kept[0]), ReadBytes(kept[1]));
}

TEST_F(SaveFileTest, DecompressionStopsAtTheBound) {
    // One byte over the limit is enough to be refused. Spaces compress so well that the input
    // stays under 64 KiB, so the size of the compressed data gives no warning; the limit has to be
    // applied to the output.
    std::vector<uint8_t> bomb = GZip::Compress(std::string(GZip::kMaxInflatedBytes + 1, ' '));
    EXPECT_LT(bomb.size(), 64u * 1024u);
    std::string error;
    EXPECT_FALSE(GZip::Decompress(bomb.data(), bomb.size(), error));
    EXPECT_NE(error.find("inflates past"), std::string::npos) << error;

    std::vector<uint8_t> fits = GZip::Compress(std::string(1000, ' '));
    error.clear();
    // The bound is inclusive: 1000 bytes pass a limit of 1000 and fail one of 999.
    EXPECT_TRUE(GZip::Decompress(fits.data(), fits.size(), error, 1000)) << error;
    EXPECT_FALSE(GZip::Decompress(fits.data(), fits.size(), error, 999));
}

TEST_F(SaveFileTest, TenDeferredSavesInOneFrameGiveOneWrite) {
    UserData& d = UserData::Instance();
    // Lets saves left from creating the profile run and finish first, so that the count taken next
    // covers only this test's own writes.
    Frame();
    UserData::WaitForSaves();
    uint64_t before = SaveWorker::Shared().WritesCompleted();

    for (int i = 0; i < 10; ++i) {
        d.currentGold = i;
        d.Save(false);
    }
    // Waiting without a frame shows that the ten requests have not even reached the worker; a
    // deferred save is handed over when a frame runs.
    UserData::WaitForSaves();
    EXPECT_EQ(SaveWorker::Shared().WritesCompleted(), before) << "deferred saves ran early";

    Frame();
    UserData::WaitForSaves();
    EXPECT_EQ(SaveWorker::Shared().WritesCompleted(), before + 1);
    // The single write holds the state at the frame, so the last value set, 9, is what the file
    // contains.
    EXPECT_EQ(UserData::Load().currentGold, 9);

    // A second frame with no new request must write nothing, so the pending mark has to be cleared
    // once the save is handed over.
    Frame();
    UserData::WaitForSaves();
    EXPECT_EQ(SaveWorker::Shared().WritesCompleted(), before + 1) << "nothing new to save";
}

TEST_F(SaveFileTest, ASaveHoldsTheProfileAsItWasWhenAskedForWhateverChangesAfter) {
    UserData& d = UserData::Instance();
    UserData::WaitForSaves();
    // The text is made on the writer's thread, while the game goes on changing the profile.
    for (int i = 0; i < 200; ++i) d.LevelUserData.push_back(LevelSavedUserData{});
    d.currentGold = 77;
    d.Save(true);
    // These changes follow the request with no wait between. If the worker read the live profile,
    // the file could hold 78 and an empty list, or a mix of the two states.
    d.currentGold = 78;
    d.LevelUserData.clear();
    UserData::WaitForSaves();
    const UserData saved = UserData::Load();
    EXPECT_EQ(saved.currentGold, 77);
    EXPECT_EQ(saved.LevelUserData.size(), 200u);
}

TEST_F(SaveFileTest, FailedWriteIsLoggedAndLeavesThePreviousFile) {
    UserData& d = UserData::Instance();
    d.currentGold = 5;
    // The file is read straight afterwards with no WaitForSaves, so the test relies on SaveToFile
    // having written it before returning.
    d.SaveToFile();
    std::vector<uint8_t> previous = ReadBytes(SaveFile());

    // A directory where the temporary file would go makes the write fail.
    fs::create_directory(dataDir / "user_data.zorvo.tmp");
    engine::LogCapture log;
    d.currentGold = 6;
    d.SaveToFile();

    // New content goes to the temporary file first, so a failure there never touches the real one:
    // its bytes stay the same and it still loads with gold 5, while the profile in memory has 6.
    EXPECT_EQ(ReadBytes(SaveFile()), previous);
    EXPECT_TRUE(log.Contains("saving")) << "the failure was not reported";
    EXPECT_EQ(UserData::Load().currentGold, 5);
}

}  // namespace
