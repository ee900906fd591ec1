/*
 * Checks how content templates nest: a node in one JSON file names another template and changes
 * parts of it through overrides. The fixture writes a shared Sparkle template into a temporary
 * resource folder, and each test adds outer files that use it or a base of their own. Files are
 * written first, then loaded through Resources, and the result is read either from an instantiated
 * copy or straight from the template. Probe and Marker components carry the values and references
 * that show which file had the last word.
 */
#include <gtest/gtest.h>

#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "tests/engine/core/ContentTestTypes.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using namespace content_test;

namespace {

class NestedTemplateTest : public testing_support::EngineTest {
protected:
    // The component types are registered before a test loads content that names them. Id 1 here
    // belongs to the first Marker and is used again for another component in an outer file, which
    // shows that ids are separate for each file.
    NestedTemplateTest() {
        RegisterContentTestTypes();
        // A nested template with its own ids, two components of one type and a grandchild.
        res.Write("Fx/Sparkle.json", R"({
          "name": "Sparkle",
          "components": [ { "type": "Marker", "id": 1, "value": 1 }, { "type": "Marker", "value": 2 },
                          { "type": "Probe", "label": "sparkle", "peer": { "ref": 3 } } ],
          "children": [ { "name": "Glow", "children": [
              { "name": "Core", "components": [ { "type": "Probe", "id": 3, "label": "core", "count": 1 } ] } ] } ]
        })");
    }
    testing_support::TempResources res;
};

TEST_F(NestedTemplateTest, OverridesReachTheRootItsComponentsAndItsDescendants) {
    // "Marker#1" counts from zero and so means the second Marker; a plain "Probe" means the first.
    // The "Glow/Core" path uses the name from the nested file, although the same override renames
    // that object to Heart. The ids 20 and 21 are given here so that the outer file can refer to
    // the nested root and to a component deep inside it.
    res.Write("Coin.json", R"({
      "name": "Coin",
      "components": [ { "type": "Probe", "id": 1, "label": "coin", "target": { "ref": 20 }, "peer": { "ref": 21 } } ],
      "children": [
        { "template": "Fx/Sparkle", "name": "sparkle", "id": 20,
          "transform": { "position": [0, 1, 0] },
          "overrides": {
            "active": false,
            "components": { "Marker#1": { "value": 22 }, "Probe": { "count": 9, "main": { "id": 4 } } },
            "children": { "Glow/Core": { "name": "Heart", "components": { "Probe": { "id": 21, "peer": { "ref": 1 } } } } }
          },
          "components": [ { "type": "Marker", "value": 3 } ],
          "children": [ { "name": "extra" } ] } ]
    })");
    const Template* t = Resources::Load<Template>("Coin");
    ASSERT_NE(t, nullptr);
    SceneObject* coin = Instantiate(*t);
    SceneObject* sparkle = coin->Find("sparkle");
    ASSERT_NE(sparkle, nullptr);
    EXPECT_FALSE(sparkle->ActiveSelf());
    // The node's own transform places the nested root, separately from the overrides block.
    EXPECT_EQ(sparkle->GetTransform().LocalPosition(), Vector3(0, 1, 0));

    std::vector<Marker*> markers;
    sparkle->GetComponents(markers);
    ASSERT_EQ(markers.size(), 3u);  // two from the template, one added by the node
    EXPECT_EQ(markers[0]->value, 1);
    // Was 2 in Sparkle.json. The first Marker keeps its 1, since the override names only index 1.
    EXPECT_EQ(markers[1]->value, 22);
    EXPECT_EQ(markers[2]->value, 3);

    auto* sparkleProbe = sparkle->GetComponent<Probe>();
    EXPECT_EQ(sparkleProbe->count, 9);
    EXPECT_EQ(sparkleProbe->label, "sparkle");  // not overridden: the template's value
    EXPECT_EQ(sparkleProbe->main.id, 4);

    // The renamed grandchild; the nested file's own reference still points at it.
    SceneObject* heart = sparkle->Find("Glow/Heart");
    ASSERT_NE(heart, nullptr);
    auto* heartProbe = heart->GetComponent<Probe>();
    // Sparkle.json refers to this Probe as 3, and that link holds even though the outer file gives
    // the same component the id 21.
    EXPECT_EQ(sparkleProbe->peer.Get(), heartProbe);
    EXPECT_EQ(heartProbe->count, 1);
    // Ids given in the outer file name the nested objects, both ways.
    EXPECT_EQ(heartProbe->peer.Get(), coin->GetComponent<Probe>());
    EXPECT_EQ(coin->GetComponent<Probe>()->target.Get(), sparkle);
    EXPECT_EQ(coin->GetComponent<Probe>()->peer.Get(), heartProbe);
    // Glow comes from the template and extra from the node, whose own children are placed after
    // the nested ones.
    EXPECT_EQ(sparkle->ChildCount(), 2u);
    EXPECT_EQ(sparkle->Child(1).Name(), "extra");

    // The nested template itself is unchanged.
    const Template* fx = Resources::Load<Template>("Fx/Sparkle");
    EXPECT_TRUE(fx->Root().ActiveSelf());
    // Sparkle.json sets no count on this Probe, so 3 is the type's own starting value. The 9
    // reached only the copy nested in Coin.
    EXPECT_EQ(fx->Root().GetComponent<Probe>()->count, 3);
    EXPECT_NE(fx->Root().Find("Glow/Core"), nullptr);
}

TEST_F(NestedTemplateTest, ATemplateCanBeAVariantOfAnother) {
    // The root node itself names a template, so this file is Sparkle with changes and not an
    // object that contains it.
    res.Write("Fx/BigSparkle.json", R"({ "template": "Fx/Sparkle", "name": "BigSparkle",
        "transform": { "scale": [3, 3, 1] },
        "overrides": { "components": { "Marker": { "value": 100 } } } })");
    // Overrides stack through two levels: BigSparkle sets the first Marker to 100, and this file
    // sets the second to 200. Neither undoes the other. The node gives no name or scale, so both
    // come from BigSparkle.
    res.Write("Scene.json", R"({ "name": "Holder", "children": [
        { "template": "Fx/BigSparkle", "overrides": { "components": { "Marker#1": { "value": 200 } } } } ] })");
    const Template* holder = Resources::Load<Template>("Scene");
    ASSERT_NE(holder, nullptr);
    SceneObject* copy = Instantiate(*holder);
    SceneObject& big = copy->Child(0);
    EXPECT_EQ(big.Name(), "BigSparkle");
    EXPECT_EQ(big.GetTransform().LocalScale(), Vector3(3, 3, 1));
    std::vector<Marker*> markers;
    big.GetComponents(markers);
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0]->value, 100);
    EXPECT_EQ(markers[1]->value, 200);
}

TEST_F(NestedTemplateTest, OverriddenListsAreReplacedAndRecordsMerged) {
    // The outer override touches a list and one field of a record, and leaves rewards alone. The
    // list [1, 2, 3] becomes [9] and is not merged item by item, while main keeps id 5 and changes
    // only its clip from "a" to "b".
    res.Write("Base.json", R"({ "name": "Base", "components": [ { "type": "Probe",
        "numbers": [1, 2, 3], "main": { "id": 5, "clip": "a" }, "rewards": [ { "id": 1 }, { "id": 2 } ] } ] })");
    res.Write("Outer.json", R"({ "name": "Outer", "children": [ { "template": "Base",
        "overrides": { "components": { "Probe": { "numbers": [9], "main": { "clip": "b" } } } } } ] })");
    const Template* outer = Resources::Load<Template>("Outer");
    ASSERT_NE(outer, nullptr);
    // Read from the template without instantiating it, so the overrides have already been applied
    // by the time Load returns.
    const Probe& p = *outer->Root().Child(0).GetComponent<Probe>();
    EXPECT_EQ(p.numbers, std::vector<int32_t>{9});
    EXPECT_EQ(p.main.id, 5);
    EXPECT_EQ(p.main.clip, "b");
    EXPECT_EQ(p.rewards.size(), 2u);
}

}  // namespace
