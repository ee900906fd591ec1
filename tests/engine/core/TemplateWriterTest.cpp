/*
 * Checks that an object tree written as JSON can be read back without loss. The trees are loaded
 * from files in a temporary resource folder or built in code; RoundTrip writes one, parses the
 * text as a template, instantiates that and writes the copy. Equal texts show that the second pass
 * changed nothing, but both could lack the same value, so the tests also look into the first text
 * or the parsed objects. The last two tests cover references between the roots of a scene and a
 * written file that is loaded again as a resource.
 */
#include <gtest/gtest.h>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateWriter.h"
#include "tests/engine/core/ContentTestTypes.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using namespace content_test;

namespace {

class TemplateWriterTest : public testing_support::EngineTest {
protected:
    // The documents name component types by string, so the types are registered before a test body
    // parses one.
    TemplateWriterTest() { RegisterContentTestTypes(); }

    // Writes a tree, reads the text back as a template and writes the copy again.
    std::pair<std::string, std::string> RoundTrip(SceneObject& root) {
        std::string first = TemplateWriter::ToText(TemplateWriter::ToJson(root));
        std::string error;
        auto t = Template::FromJson(Json::parse(first), "written", error);
        // An ASSERT here would not compile, since it returns without a value. The empty second
        // text returned on failure makes the caller's comparison fail too.
        EXPECT_NE(t, nullptr) << error;
        if (!t) return {first, ""};
        SceneObject* copy = Instantiate(*t);
        return {first, TemplateWriter::ToText(TemplateWriter::ToJson(*copy))};
    }

    // Load paths are relative to this folder and drop the ending: "Level.json" is loaded as
    // "Level".
    testing_support::TempResources res;
};

TEST_F(TemplateWriterTest, WrittenTreeReadsBackToIdenticalBytes) {
    // Level.json names this template for its second child, so the file has to exist before Level
    // is loaded.
    res.Write("Fx/Sparkle.json", R"({ "name": "Sparkle",
        "components": [ { "type": "Marker", "value": 4 } ],
        "children": [ { "name": "Glow", "active": false } ] })");
    res.Write("Level.json", R"({
      "name": "Level", "layer": 5,
      "transform": { "position": [0.1, -2.5, 0], "rotation": [0, 0, 33], "scale": [0.6, 0.6, 1] },
      "components": [ { "type": "Probe", "label": "level", "speed": 0.3, "tint": "#336699",
                        "peer": { "ref": 7 }, "target": { "ref": 8 }, "turn": [10, 20, 30],
                        "rewards": [ { "id": 1, "clip": "x" }, { "id": 2 } ], "numbers": [4, 5] } ],
      "children": [ { "name": "a", "id": 8, "components": [ { "type": "Probe", "id": 7, "kind": 1 } ] },
                    { "template": "Fx/Sparkle", "name": "fx", "overrides": { "components": { "Marker": { "value": 9 } } } } ]
    })");
    const Template* t = Resources::Load<Template>("Level");
    ASSERT_NE(t, nullptr);
    SceneObject* level = Instantiate(*t);
    auto [first, second] = RoundTrip(*level);
    EXPECT_EQ(first, second);

    // Member order, ids in tree order, defaults left out, floats as written.
    Json doc = Json::parse(first);
    EXPECT_EQ(doc["layer"], 5);
    EXPECT_EQ(doc["transform"]["position"], Json::parse("[0.1, -2.5, 0]"));
    const Json& probe = doc["components"][0];
    EXPECT_EQ(probe["type"], "Probe");
    EXPECT_FALSE(probe.contains("id"));     // nothing refers to it
    EXPECT_FALSE(probe.contains("count"));  // code default
    // A float 0.3 widened to double would be written as 0.30000001..., which is not equal to the
    // double 0.3.
    EXPECT_EQ(probe["speed"], 0.3);
    // Ids are given afresh, not copied: in the source, `target` is 8 and `peer` is 7. In tree
    // order the object "a" comes first and gets 1, then its Probe gets 2.
    EXPECT_EQ(probe["target"], Json::parse(R"({ "ref": 1 })"));
    EXPECT_EQ(probe["peer"], Json::parse(R"({ "ref": 2 })"));
    EXPECT_EQ(doc["children"][0]["id"], 1);
    EXPECT_EQ(doc["children"][0]["components"][0]["id"], 2);
    // The nested copy is written out in full, with its override applied.
    EXPECT_EQ(doc["children"][1]["name"], "fx");
    EXPECT_EQ(doc["children"][1]["components"][0]["value"], 9);
    EXPECT_EQ(doc["children"][1]["children"][0]["active"], false);
    std::vector<std::string> keys;
    for (auto it = doc.begin(); it != doc.end(); ++it) keys.push_back(it.key());
    // Sorted keys would start with "children", so this also pins the order. Neither "active" nor
    // "id" appears, as the root is active and nothing refers to it.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"name", "layer", "transform", "components", "children"}));
}

TEST_F(TemplateWriterTest, CodeBuiltTreeRoundTripsAndOutsideReferencesBecomeNull) {
    // Not a child of `root`, so the written document has no id that a reference to it could use.
    auto& outside = SceneObject::Create("outside");
    auto& root = SceneObject::Create("root");
    auto& p = root.AddComponent<Probe>();
    p.flag = true;
    p.speed = 0.1f;
    // One third has no exact decimal form; the comparison of `offset` below needs enough digits
    // written to recover the same float.
    p.offset = {1.0f / 3.0f, 2, 3};
    p.target = &outside;
    p.peer = &p;  // itself
    p.main = {7, "clip"};
    p.SetEnabled(false);
    root.GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 45));

    // Has to exist before RoundTrip, which is where the message about the outside reference is
    // logged.
    LogCapture log;
    auto [first, second] = RoundTrip(root);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(log.Contains("outside the written tree"));
    Json doc = Json::parse(first);
    const Json& probe = doc["components"][0];
    EXPECT_FALSE(probe.contains("target"));  // null, the default, is left out
    EXPECT_EQ(probe["peer"], Json::parse(R"({ "ref": 1 })"));
    EXPECT_EQ(probe["id"], 1);
    EXPECT_EQ(probe["enabled"], false);

    // The values read back are the values written.
    std::string error;
    auto t = Template::FromJson(doc, "written", error);
    ASSERT_NE(t, nullptr) << error;
    // Read straight from the template's own tree, without Instantiate, so `t` must stay alive as
    // long as `back` is used.
    const Probe& back = *t->Root().GetComponent<Probe>();
    EXPECT_EQ(back.offset, p.offset);
    EXPECT_EQ(back.speed, p.speed);
    EXPECT_EQ(back.main.clip, "clip");
    // The reference leads to the Probe that was read, not back to `p` in the source tree.
    EXPECT_EQ(back.peer.Get(), &back);
    EXPECT_EQ(t->Root().GetTransform().LocalRotation(), root.GetTransform().LocalRotation());
}

TEST_F(TemplateWriterTest, SceneDocumentsShareOneIdSpaceAcrossRoots) {
    auto& a = SceneObject::Create("a");
    auto& b = SceneObject::Create("b");
    // The reference points forward, to a root listed after the one that holds it.
    a.AddComponent<Probe>().target = &b;
    Json doc = TemplateWriter::SceneToJson({&a, &b});
    EXPECT_EQ(doc["roots"][0]["components"][0]["target"], Json::parse(R"({ "ref": 1 })"));
    EXPECT_EQ(doc["roots"][1]["id"], 1);
    std::string error;
    auto scene = ParseSceneDocument(doc, "written scene", error);
    ASSERT_NE(scene, nullptr) << error;
    ASSERT_EQ(scene->roots.size(), 2u);
    EXPECT_EQ(scene->roots[0]->GetComponent<Probe>()->target.Get(), scene->roots[1].get());
}

TEST_F(TemplateWriterTest, WriteFileCreatesFoldersAndReadsBackAsATemplate) {
    auto& root = SceneObject::Create("Baked");
    root.AddComponent<Marker>().value = 12;
    std::string error;
    // The folder LevelPrefabs has not been made beforehand, so WriteFile must create it before it
    // can open the file.
    ASSERT_TRUE(
        TemplateWriter::WriteFile(root, res.Root() / "LevelPrefabs" / "level 0.json", error))
        << error;
    const Template* t = Resources::Load<Template>("LevelPrefabs/level 0");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Root().GetComponent<Marker>()->value, 12);
}

}  // namespace
