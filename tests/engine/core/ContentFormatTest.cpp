/*
 * Checks how template files are read: the forms a field may take, the messages for bad templates,
 * and templates named by other templates or by asset fields. Files are written to a temporary root
 * and loaded through Resources::Load, and the tests then inspect the prototype tree under
 * Template::Root(). A fault in a template's structure makes the load return null, while a failed
 * asset field leaves the template usable with that field empty. The component types and layer name
 * used by the files have to be registered first, which the fixture does.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/AssetRef.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "tests/engine/core/ContentTestTypes.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using namespace content_test;

namespace {

class ContentFormatTest : public testing_support::EngineTest {
protected:
    ContentFormatTest() {
        RegisterContentTestTypes();
        Layers::SetName(8, "Pickable");
    }
    // The layer name is set through a static call, not held by the fixture, so the one given in
    // the constructor is taken back here before another test runs.
    ~ContentFormatTest() override { Layers::SetName(8, ""); }
    testing_support::TempResources res;
};

TEST_F(ContentFormatTest, EveryFieldFormIsRead) {
    // Several values have more than one form. A position of two numbers leaves z at 0, a rotation
    // is either three Euler angles in degrees or a four-number quaternion, and a layer is a name
    // or an index. The root's references name id 9, which is declared further down in the child,
    // so they can't be resolved until the whole tree has been read.
    res.Write("All.json", R"({
      "name": "All", "layer": "Pickable",
      "transform": { "position": [1, 2], "rotation": [0, 0, 90], "scale": [0.5, 0.5, 1] },
      "components": [ { "type": "Probe", "id": 4,
        "flag": true, "count": -2, "speed": 0.25, "weight": 1e10, "label": "x",
        "size": [3, 4], "offset": [1, 2, 3], "tint": "#FF800040", "turn": [0, 90, 0],
        "kind": 2, "target": { "ref": 9 }, "peer": { "ref": 9 }, "numbers": [5, 6, 7],
        "main": { "clip": "c" }, "enabled": false } ],
      "children": [ { "name": "c", "id": 9, "layer": 3, "transform": { "rotation": [0, 0, 0.7071068, 0.7071068] },
                      "components": [ { "type": "Probe", "label": "inner" } ] } ]
    })");
    const Template* t = Resources::Load<Template>("All");
    ASSERT_NE(t, nullptr);
    SceneObject& root = t->Root();
    EXPECT_EQ(root.Layer(), 8);
    EXPECT_EQ(root.GetTransform().LocalPosition(), Vector3(1, 2, 0));
    // Compared with a tolerance because the angle passes through a quaternion and back, which
    // rounds.
    EXPECT_NEAR(root.GetTransform().LocalEulerAngles().z, 90, 1e-3);
    EXPECT_EQ(root.GetTransform().LocalScale(), Vector3(0.5f, 0.5f, 1));
    const Probe& p = *root.GetComponent<Probe>();
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.count, -2);
    EXPECT_FLOAT_EQ(p.speed, 0.25f);
    EXPECT_DOUBLE_EQ(p.weight, 1e10);
    EXPECT_EQ(p.size, Vector2(3, 4));
    EXPECT_EQ(p.offset, Vector3(1, 2, 3));
    // The colour text holds two hex digits per channel in the order red, green, blue, alpha. In
    // #FF800040 green is 80, or 128 of 255 (about 0.502), and alpha is 40, or 64 of 255 (about
    // 0.251).
    EXPECT_FLOAT_EQ(p.tint.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(p.tint.a, 64 / 255.0f);
    EXPECT_NEAR(Quaternion::Angle(p.turn, Quaternion::Euler(0, 90, 0)), 0, 0.1);
    EXPECT_EQ(p.kind, Kind::C);
    EXPECT_EQ(p.target.Get(), root.Find("c"));
    // A reference to an object stands for its component of the field's type.
    EXPECT_EQ(p.peer.Get(), root.Find("c")->GetComponent<Probe>());
    EXPECT_EQ(p.numbers, (std::vector<int32_t>{5, 6, 7}));
    EXPECT_EQ(p.main.clip, "c");
    // The file gives main a clip but no id; a record's missing member keeps its default just as a
    // component's does.
    EXPECT_EQ(p.main.id, 0);
    EXPECT_FALSE(p.Enabled());
    EXPECT_EQ(p.label, "x");
    EXPECT_EQ(root.Find("c")->Layer(), 3);
    // The child's quaternion has z and w both at 0.7071068, the sine and cosine of 45 degrees,
    // which is half of the 90 degree turn expected here.
    EXPECT_NEAR(root.Find("c")->GetTransform().LocalEulerAngles().z, 90, 1e-3);
    // Fields the file leaves out keep their code defaults.
    EXPECT_EQ(root.Find("c")->GetComponent<Probe>()->count, 3);
    EXPECT_FLOAT_EQ(root.Find("c")->GetComponent<Probe>()->speed, 1.5f);
    // The prototype never runs lifecycle hooks.
    EXPECT_FALSE(p.created);
}

TEST_F(ContentFormatTest, BadTemplatesFailWithTheFileAndTheField) {
    // These helper files stay the same for the whole table, while T.json is rewritten for each
    // row. Loop/A and Loop/B name each other and Self names itself, so the cycles exist before T
    // refers to them.
    res.Write("Fx/Good.json", R"({ "name": "Good", "children": [ { "name": "a" } ] })");
    res.Write("Loop/A.json", R"({ "name": "A", "children": [ { "template": "Loop/B" } ] })");
    res.Write("Loop/B.json", R"({ "name": "B", "children": [ { "template": "Loop/A" } ] })");
    res.Write("Self.json", R"({ "template": "Self" })");
    struct Case {
        const char* text;
        const char* expected;
    };
    // Messages lead to the fault by object path, component and field, as in "T/c" for a child of
    // T. The two bad peer references differ: id 5 belongs to nothing, while id 2 exists but is a
    // Marker where the field wants a Probe. A cycle is printed from the file being loaded up to
    // the first repeated name. Overrides find children by name and components by type, and a name
    // that matches nothing is an error, not an addition.
    const Case cases[] = {
        {R"({ "name": "T", "components": [ { "type": "Nope" } ] })",
         "object \"T\": unknown component type \"Nope\""},
        {R"({ "name": "T", "components": [ { "type": "Probe", "count": "3" } ] })",
         "object \"T\", component Probe: field 'count': expected a number, got a string"},
        {R"({ "name": "T", "components": [ { "type": "Probe", "offset": [1] } ] })",
         "field 'offset': expected [x, y, z]"},
        {R"({ "name": "T", "components": [ { "type": "Probe", "peer": { "ref": 5 } } ] })",
         "field 'peer': dangling reference: no object or component has id 5"},
        {R"({ "name": "T", "id": 1, "components": [ { "type": "Marker", "id": 2 }, { "type": "Probe", "peer": { "ref": 2 } } ] })",
         "field 'peer': id 2 names something of another type"},
        {R"({ "name": "T", "id": 1, "children": [ { "name": "c", "id": 1 } ] })",
         "object \"T/c\": id 1 is used twice"},
        {R"({ "name": "T", "components": [ { "type": "Probe", "rewards": [ { "clip": 1 } ] } ] })",
         "field 'rewards[0].clip': expected a string"},
        {R"({ "name": "T", "components": [ { "type": "Probe", "lable": "x" } ] })",
         "unknown field 'lable'"},
        {R"({ "name": "T", "colour": 1 })", "unknown node member 'colour'"},
        {R"({ "name": "T", "layer": "NoSuchLayer" })", "unknown layer \"NoSuchLayer\""},
        {R"({ "name": "T", "transform": { "rotation": [1, 2] } })", "field 'transform.rotation'"},
        {R"({ "name": "T", "children": [ { "template": "Fx/Missing" } ] })",
         "missing template \"Fx/Missing\""},
        {R"({ "name": "T", "children": [ { "template": "Loop/A" } ] })",
         "template cycle: T -> Loop/A -> Loop/B -> Loop/A"},
        {R"({ "name": "T", "children": [ { "template": "Self" } ] })",
         "template cycle: T -> Self -> Self"},
        {R"({ "name": "T", "children": [ { "template": "Fx/Good", "overrides": { "children": { "b": {} } } } ] })",
         "no child \"b\" under \"Good\" in template \"Fx/Good\""},
        {R"({ "name": "T", "children": [ { "template": "Fx/Good", "overrides": { "components": { "Probe": {} } } } ] })",
         "no component \"Probe\" on \"Good\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        res.Write("T.json", c.text);
        LogCapture log;
        EXPECT_EQ(Resources::Load<Template>("T"), nullptr);
        ASSERT_FALSE(log.Lines().empty());
        // The last line has to name T.json, the file that was asked for. The expected text may
        // stand in any captured line, since a template nested in T can fail with a message of its
        // own first.
        const std::string& last = log.Lines().back().text;
        EXPECT_NE(last.find("T.json"), std::string::npos) << last;
        EXPECT_TRUE(log.Contains(c.expected)) << last;
    }
}

// A component whose field names a template as an asset. Unlike a nested template, which is copied
// into the tree, this one is referred to and stays separate.
class Spawner : public Component {
    ENGINE_TYPE(Spawner)
public:
    AssetRef<Template> spawn;
    void Fields(FieldVisitor& v) override {
        Component::Fields(v);
        v("spawn", spawn);
    }
};

TEST_F(ContentFormatTest, TemplatesNamedByAssetFieldsLoadAndSelfReferenceIsACycle) {
    TypeRegistry::RegisterComponent<Spawner>();
    res.Write("Bullet.json", R"({ "name": "Bullet" })");
    res.Write("Gun.json",
              R"({ "name": "Gun", "components": [ { "type": "Spawner", "spawn": "Bullet" } ] })");
    const Template* gun = Resources::Load<Template>("Gun");
    ASSERT_NE(gun, nullptr);
    // The field holds the very object that a load by path returns, so templates are shared and not
    // read twice.
    EXPECT_EQ(gun->Root().GetComponent<Spawner>()->spawn.Get(),
              Resources::Load<Template>("Bullet"));

    res.Write("Echo.json",
              R"({ "name": "Echo", "components": [ { "type": "Spawner", "spawn": "Echo" } ] })");
    // Loading Echo reaches the spawn field, which asks for Echo while it is still being loaded.
    // That request is refused as a cycle, which stops endless recursion. In the table above,
    // cycles through nested children fail the whole file, because the tree can't be built without
    // them.
    LogCapture log;
    const Template* echo = Resources::Load<Template>("Echo");
    EXPECT_TRUE(log.Contains("template cycle: Echo -> Echo"));
    // The inner attempt fails; the outer load goes on with the field empty.
    ASSERT_NE(echo, nullptr);
    EXPECT_FALSE(echo->Root().GetComponent<Spawner>()->spawn);
}

}  // namespace
