/*
 * Checks that copying a template or a live object tree gives an independent tree. Field values are
 * carried over, references between parts of the source lead to the matching parts of the copy, and
 * references to things outside stay as they were. Templates come from JSON in a temporary root,
 * while live trees are built in code. Probe notes what it sees in OnCreate, which lets the tests
 * show that fields and references are in place before creation hooks run, and that the hooks wait
 * while an object is inactive.
 */
#include <gtest/gtest.h>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "tests/engine/core/ContentTestTypes.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using namespace content_test;

namespace {

class InstantiateTest : public testing_support::EngineTest {
protected:
    InstantiateTest() { RegisterContentTestTypes(); }
    testing_support::TempResources res;
};

// A root with a probe that refers to its own child's probe and object.
const char* kPair = R"({
  "name": "Pair",
  "transform": { "position": [1, 2, 0], "scale": [2, 2, 1] },
  "components": [
    { "type": "Probe", "id": 1, "label": "root", "count": 7, "peer": { "ref": 3 }, "target": { "ref": 2 } } ],
  "children": [
    { "name": "child", "id": 2, "active": true,
      "components": [ { "type": "Probe", "id": 3, "label": "child", "peer": { "ref": 1 } } ] } ]
})";

TEST_F(InstantiateTest, TemplateCopyHasItsFieldsAndReferencesIntoItself) {
    res.Write("Pair.json", kPair);
    const Template* t = Resources::Load<Template>("Pair");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Resources::Load<Template>("Pair"), t);  // cached

    // Two copies of one template are needed to show that references lead into the copy they belong
    // to, and not into the template or a sibling copy.
    SceneObject* a = Instantiate(*t);
    SceneObject* b = Instantiate(*t);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Name(), "Pair");
    EXPECT_EQ(a->GetScene(), &engine.Scenes().ActiveScene());
    EXPECT_EQ(a->GetTransform().Position(), Vector3(1, 2, 0));
    auto* rootProbe = a->GetComponent<Probe>();
    auto* childProbe = a->Find("child")->GetComponent<Probe>();
    EXPECT_EQ(rootProbe->count, 7);
    EXPECT_EQ(rootProbe->peer.Get(), childProbe);
    EXPECT_EQ(rootProbe->target.Get(), a->Find("child"));
    EXPECT_EQ(childProbe->peer.Get(), rootProbe);
    EXPECT_EQ(childProbe->count, 3);  // not in the file: code default
    // The second copy refers to its own objects, not to the first copy's.
    EXPECT_EQ(b->GetComponent<Probe>()->peer.Get(), b->Find("child")->GetComponent<Probe>());
    // Every field, and the neighbour's, was set before creation ran.
    EXPECT_TRUE(rootProbe->created);
    // The noted values are those of the moment OnCreate ran. Root and child refer to each other,
    // so both labels can be right only if the whole tree was filled in before the first hook.
    EXPECT_EQ(rootProbe->countAtCreate, 7);
    EXPECT_EQ(rootProbe->peerLabelAtCreate, "child");
    EXPECT_EQ(childProbe->peerLabelAtCreate, "root");
    // Within a copy the parent is created before its child, and the first copy is complete before
    // the second begins.
    EXPECT_EQ(Probe::CreationLog(), (std::vector<std::string>{"root", "child", "root", "child"}));
}

TEST_F(InstantiateTest, CopyUnderParentAtPoseKeepsScaleAndLocalValues) {
    res.Write("Pair.json", kPair);
    const Template* t = Resources::Load<Template>("Pair");
    auto& parent = SceneObject::Create("parent");
    // The parent is moved but neither turned nor scaled, so world position is simply parent plus
    // local: 10 + 1 = 11 in x.
    parent.GetTransform().SetPosition({10, 0, 0});
    SceneObject* local = Instantiate(*t, &parent.GetTransform());
    EXPECT_EQ(local->Parent(), &parent);
    EXPECT_EQ(local->GetTransform().LocalPosition(), Vector3(1, 2, 0));
    EXPECT_EQ(local->GetTransform().Position(), Vector3(11, 2, 0));
    // This overload takes a world pose that replaces the template's own position and rotation. The
    // x of 5 is checked in world space, so the parent's offset of 10 must not be added to it.
    SceneObject* placed =
        Instantiate(*t, {5, 5, 0}, Quaternion::Euler(0, 0, 90), &parent.GetTransform());
    EXPECT_NEAR(placed->GetTransform().Position().x, 5, 1e-5);
    EXPECT_NEAR(placed->GetTransform().EulerAngles().z, 90, 1e-3);
    // The pose carries no scale, so the template's (2, 2, 1) remains.
    EXPECT_EQ(placed->GetTransform().LocalScale(), Vector3(2, 2, 1));
    EXPECT_EQ(parent.ChildCount(), 2u);
}

TEST_F(InstantiateTest, InactiveCopyRunsCreationAtFirstActivation) {
    res.Write("Hidden.json", R"({ "name": "Hidden", "active": false,
        "components": [ { "type": "Probe", "label": "hidden", "count": 5 } ] })");
    SceneObject* copy = Instantiate(*Resources::Load<Template>("Hidden"));
    auto* probe = copy->GetComponent<Probe>();
    // A whole frame goes by to show that time alone doesn't trigger creation; it takes the
    // SetActive call below.
    Frame();
    EXPECT_FALSE(probe->created);
    copy->SetActive(true);
    EXPECT_TRUE(probe->created);
    // Values read from the file are still in place when the delayed hook finally runs.
    EXPECT_EQ(probe->countAtCreate, 5);

    // Under an inactive parent the copy waits for the parent.
    auto& parent = SceneObject::Create("p");
    // The copy itself is active here, but an inactive ancestor is enough to hold creation back
    // until that ancestor is activated.
    parent.SetActive(false);
    res.Write("Shown.json", R"({ "name": "Shown", "components": [ { "type": "Probe" } ] })");
    SceneObject* inner = Instantiate(*Resources::Load<Template>("Shown"), &parent.GetTransform());
    EXPECT_FALSE(inner->GetComponent<Probe>()->created);
    parent.SetActive(true);
    EXPECT_TRUE(inner->GetComponent<Probe>()->created);
}

TEST_F(InstantiateTest, LiveCopyRemapsInsideReferencesAndKeepsOutsideOnes) {
    auto& outside = SceneObject::Create("outside");
    auto& outsideProbe = outside.AddComponent<Probe>();
    auto& root = SceneObject::Create("root");
    auto& child = SceneObject::Create("child", &root);
    auto& rp = root.AddComponent<Probe>();
    auto& cp = child.AddComponent<Probe>();
    rp.label = "r";
    rp.peer = &cp;            // inside: follows the copy
    rp.target = &outside;     // outside: kept
    cp.peer = &outsideProbe;  // outside: kept
    cp.target = &child;       // inside
    // A list of records, to show that containers are copied with their contents.
    cp.rewards = {{1, "a"}, {2, "b"}};
    // Switched off on the source so that the copy has to take over these states as well; both
    // differ from what a new component and object start with.
    cp.SetEnabled(false);
    child.SetActive(false);

    // This overload copies a live tree. References are sorted by whether their target lies under
    // root: cp becomes the copied child's probe, while outside and outsideProbe are kept as they
    // are.
    SceneObject* copy = Instantiate(root);
    ASSERT_NE(copy, &root);
    SceneObject* copyChild = copy->Find("child");
    auto* crp = copy->GetComponent<Probe>();
    auto* ccp = copyChild->GetComponent<Probe>();
    EXPECT_EQ(crp->peer.Get(), ccp);
    EXPECT_EQ(crp->target.Get(), &outside);
    EXPECT_EQ(ccp->peer.Get(), &outsideProbe);
    EXPECT_EQ(ccp->target.Get(), copyChild);
    EXPECT_EQ(ccp->rewards.size(), 2u);
    EXPECT_EQ(ccp->rewards[1].clip, "b");
    EXPECT_FALSE(ccp->Enabled());
    EXPECT_FALSE(copyChild->ActiveSelf());
    EXPECT_EQ(crp->label, "r");
    // The original is untouched.
    EXPECT_EQ(rp.peer.Get(), &cp);
    // Remapping must write to the copy alone, so the source's inner references still lead to its
    // own parts.
    EXPECT_EQ(cp.target.Get(), &child);
}

TEST_F(InstantiateTest, DestroyedPartsOfALiveTreeAreNotCopied) {
    auto& root = SceneObject::Create("root");
    auto& doomed = SceneObject::Create("doomed", &root);
    SceneObject::Create("kept", &root);
    // No frame runs between this call and the copy, so the copy has to leave out an object that
    // has only just been destroyed.
    doomed.Destroy();
    SceneObject* copy = Instantiate(root);
    EXPECT_EQ(copy->ChildCount(), 1u);
    EXPECT_EQ(copy->Child(0).Name(), "kept");
}

}  // namespace

namespace {

// Declares one field only when a flag that is not itself a field is set, so a copy (made with
// the flag off) visits fewer fields than its original.
class Switchy : public Component {
    ENGINE_TYPE(Switchy)
public:
    // Missing from Fields on purpose, so a copy keeps the value false whatever the source holds.
    bool showExtra = false;
    int32_t mode = 0;
    int32_t extra = 0;
    Ref<SceneObject> self;
    void Fields(FieldVisitor& v) override {
        Component::Fields(v);
        // Visited first, so leaving it out shifts the position of the fields after it. The source
        // shows extra, mode, self and the copy shows mode, self.
        if (showExtra) v("extra", extra);
        v("mode", mode);
        v("self", self);
    }
};

TEST_F(InstantiateTest, FieldsVisitedDifferentlyStillCopyWhatBothDeclare) {
    TypeRegistry::RegisterComponent<Switchy>();
    auto& root = SceneObject::Create("root");
    auto& s = root.AddComponent<Switchy>();
    s.showExtra = true;
    s.extra = 5;
    s.mode = 2;
    s.self = &root;
    LogCapture log;
    SceneObject* copy = Instantiate(root);
    auto* c = copy->GetComponent<Switchy>();
    // Pairing fields by position would put extra's 5 into mode; getting 2 shows that they are
    // matched by name.
    EXPECT_EQ(c->mode, 2);
    EXPECT_EQ(c->extra, 0);
    // Remapping also has to work when the two visits differ in length, so self leads to the copy
    // and not to the source root.
    EXPECT_EQ(c->self.Get(), copy);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
