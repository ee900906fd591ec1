/*
 * Checks that JSON files of typed assets load into C++ objects with the right field values, and
 * that content the loader can't accept gives a null pointer and an error in the log. Tests write
 * files into a temporary resource root, load them by path without the .json extension, then look
 * at the object or the captured log. Types have to be registered before a load names them, and a
 * LogCapture has to exist before the load whose messages it should hold.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "tests/engine/core/ContentTestTypes.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using namespace content_test;

namespace {

class ConfigAssetTest : public testing_support::EngineTest {
protected:
    ConfigAssetTest() { RegisterContentTestTypes(); }
    testing_support::TempResources res;
};

TEST_F(ConfigAssetTest, FieldsRecordsListsAndAssetPathsAreRead) {
    // Second is written before First but sorts after it, so the LoadAll check at the end can tell
    // sorting by path from the order of writing.
    res.Write("Configs/Second.json", R"({ "type": "TestConfig", "fields": { "level": 2 } })");
    res.Write("Configs/First.json", R"({ "type": "TestConfig", "fields": {
        "level": 1, "title": "first",
        "rewards": [ { "id": 10, "clip": "Sounds/coin" }, { "id": 11 } ],
        "next": "Configs/Second" } })");
    auto* first = Resources::Load<TestConfig>("Configs/First");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Path(), "Configs/First");
    EXPECT_EQ(first->level, 1);
    EXPECT_EQ(first->title, "first");
    ASSERT_EQ(first->rewards.size(), 2u);
    EXPECT_EQ(first->rewards[0].id, 10);
    EXPECT_EQ(first->rewards[0].clip, "Sounds/coin");
    EXPECT_EQ(first->rewards[1].clip, "");  // member left out: default
    ASSERT_TRUE(first->next);
    EXPECT_EQ(first->next->level, 2);
    // Following the reference and loading by path give the same pointer, so the asset exists once
    // however it is reached.
    EXPECT_EQ(first->next.Get(), Resources::Load<TestConfig>("Configs/Second"));
    auto all = Resources::LoadAll<TestConfig>("Configs");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], first);  // catalogue order: paths sorted
}

TEST_F(ConfigAssetTest, BadContentIsRejectedWithFileAndField) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Rows pair a file's text with part of the message it must produce. Nested fields are named by
    // their full path with list positions counted from 0, as in rewards[0].clip. "one" and 1.5
    // fail differently: the first is no number, the second is one but doesn't fit an int32_t.
    const Case cases[] = {
        {R"({ "type": "NoSuchType", "fields": {} })", "unknown asset type \"NoSuchType\""},
        {R"({ "fields": {} })", "needs a \"type\""},
        {R"({ "type": "TestConfig", "fields": { "level": "one" } })",
         "field 'level': expected a number"},
        {R"({ "type": "TestConfig", "fields": { "level": 1.5 } })",
         "field 'level': expected a 32-bit integer"},
        {R"({ "type": "TestConfig", "fields": { "rewards": [ { "id": 1, "clip": 3 } ] } })",
         "field 'rewards[0].clip': expected a string"},
        {R"({ "type": "TestConfig", "fields": { "rewards": [ { "idd": 1 } ] } })",
         "unknown field 'rewards[0].idd'"},
        {R"({ "type": "TestConfig", "fields": { "levle": 1 } })", "unknown field 'levle'"},
        {R"({ "type": "TestConfig", "fields": { "object": { "ref": 1 } } })",
         "field 'object': references to objects are not allowed here"},
        {R"({ "type": "TestConfig", "fields": { "level": 1 )", "not valid JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The same path is rewritten in each round, so the loader has to notice the new text and
        // not repeat its earlier refusal.
        res.Write("Bad.json", c.text);
        LogCapture log;
        EXPECT_EQ(Resources::Load<TestConfig>("Bad"), nullptr);
        // An assert, because the lines below index Lines()[0], which needs an entry.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find("Bad.json"), std::string::npos) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find(c.expected), std::string::npos) << log.Lines()[0].text;
    }
}

// A path to an absent asset isn't fatal: the owner still loads, and the field tests false but
// keeps the path it was given.
TEST_F(ConfigAssetTest, MissingAssetPathLogsButLoads) {
    res.Write("Lonely.json",
              R"({ "type": "TestConfig", "fields": { "next": "Configs/Nowhere" } })");
    LogCapture log;
    auto* lonely = Resources::Load<TestConfig>("Lonely");
    ASSERT_NE(lonely, nullptr);
    EXPECT_FALSE(lonely->next);
    EXPECT_EQ(lonely->next.Path(), "Configs/Nowhere");
    EXPECT_TRUE(log.Contains("field 'next': no asset of the field's type at \"Configs/Nowhere\""));
}

}  // namespace

namespace {

class OtherConfig : public engine::Asset {
    ENGINE_ASSET(OtherConfig)
};

TEST_F(ConfigAssetTest, AssetOfAnotherTypeIsRefusedWithAnError) {
    TypeRegistry::RegisterAsset<OtherConfig>();
    res.Write("Other.json", R"({ "type": "OtherConfig" })");
    LogCapture log;
    EXPECT_EQ(Resources::Load<TestConfig>("Other"), nullptr);
    EXPECT_TRUE(log.Contains("resource \"Other\" holds a OtherConfig, not a TestConfig"));
    // The same path loads once the right type is asked for, so the refused request leaves nothing
    // behind that blocks a later one.
    EXPECT_NE(Resources::Load<OtherConfig>("Other"), nullptr);
    // A folder of mixed types: LoadAll passes over the others without complaint.
    res.Write("Mixed/a.json", R"({ "type": "TestConfig" })");
    res.Write("Mixed/b.json", R"({ "type": "OtherConfig" })");
    // Drops the error logged for Other.json, so the final check covers the two LoadAll calls
    // alone.
    log.Clear();
    EXPECT_EQ(Resources::LoadAll<TestConfig>("Mixed").size(), 1u);
    EXPECT_EQ(Resources::LoadAll<OtherConfig>("Mixed").size(), 1u);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace

namespace {

// Pointers can be compared at the end because first is still alive: an asset loaded later can't
// take over its address.
TEST_F(ConfigAssetTest, AssetsHandedOutStayValidWhenTheRootChanges) {
    res.Write("Configs/Second.json", R"({ "type": "TestConfig", "fields": { "level": 2 } })");
    res.Write("Configs/First.json",
              R"({ "type": "TestConfig", "fields": { "level": 1, "next": "Configs/Second" } })");
    auto* first = Resources::Load<TestConfig>("Configs/First");
    ASSERT_NE(first, nullptr);
    {
        testing_support::TempResources other;  // another root: the cache starts empty
        // Null because the new root holds no such file; an asset cached under the first root must
        // not answer for it.
        EXPECT_EQ(Resources::Load<TestConfig>("Configs/First"), nullptr);
    }
    // Still readable (the sanitizer build would report a use after free).
    EXPECT_EQ(first->level, 1);
    // The asset reached through next was not loaded by the test itself, so lifetime has to cover
    // referenced assets too.
    EXPECT_EQ(first->next->level, 2);
    // Loads after the change read the files again.
    EXPECT_NE(Resources::Load<TestConfig>("Configs/First"), first);
}

}  // namespace
