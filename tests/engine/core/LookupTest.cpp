/*
 * Builds one small hierarchy with kept, inactive, disabled and destroyed objects and runs the
 * different component lookups over it. Expected results are lists of Tag names, so they check the
 * order of the matches as well as the selection. No frame is run, so the destroyed objects are
 * still waiting for removal when the lookups must skip them.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

class Tag : public Component {
    ENGINE_TYPE(Tag)
public:
    std::string name;
};

class LookupTest : public testing_support::EngineTest {
protected:
    // Returns the component so that a caller can disable it in the same statement.
    Tag& Add(SceneObject& o, std::string name) {
        auto& t = o.AddComponent<Tag>();
        t.name = std::move(name);
        return t;
    }
    static std::vector<std::string> Names(const std::vector<Tag*>& tags) {
        std::vector<std::string> out;
        for (Tag* t : tags) out.push_back(t->name);
        return out;
    }
};

// kept: k
// active scene: a (b (inactive: c), disabled d), e destroyed this frame, f
TEST_F(LookupTest, ActiveLookupsSkipInactiveDisabledAndDestroyedOnes) {
    auto& kept = SceneObject::Create("kept");
    Add(kept, "k");
    engine.Scenes().KeepAcrossScenes(kept);
    auto& a = SceneObject::Create("a");
    auto& b = SceneObject::Create("b", &a);
    Add(b, "b");
    auto& c = SceneObject::Create("c", &b);
    Add(c, "c");
    c.SetActive(false);
    Add(a, "d").SetEnabled(false);
    auto& e = SceneObject::Create("e");
    Add(e, "e");
    e.Destroy();
    Add(SceneObject::Create("f"), "f");

    std::vector<Tag*> all;
    engine.Scenes().FindAllActive(all);
    // Kept objects are searched before the active scene, then parents before their children.
    EXPECT_EQ(Names(all), (std::vector<std::string>{"k", "b", "f"}));
    EXPECT_EQ(engine.Scenes().FindActive<Tag>()->name, "k");
    // The lookup passes over the object as soon as it is marked, so the first match moves on to
    // the scene.
    kept.Destroy();
    EXPECT_EQ(engine.Scenes().FindActive<Tag>()->name, "b");

    // Lookups that include inactive objects.
    EXPECT_EQ(engine.Scenes().ActiveScene().FindFirst<Tag>()->name, "d");
    std::vector<Tag*> under;
    a.GetComponentsInChildren(under, true);
    EXPECT_EQ(Names(under), (std::vector<std::string>{"d", "b", "c"}));
    under.clear();
    // Without the flag only the inactive c drops out. The disabled d stays, as this lookup filters
    // by object activity and not by the enabled state.
    a.GetComponentsInChildren(under);
    EXPECT_EQ(Names(under), (std::vector<std::string>{"d", "b"}));
    // The starting object is held to the same rule: c is inactive, so even its own Tag is found
    // only with the flag.
    EXPECT_EQ(c.GetComponentInChildren<Tag>(), nullptr);
    EXPECT_EQ(c.GetComponentInChildren<Tag>(true)->name, "c");
    EXPECT_EQ(c.GetComponentInParent<Tag>()->name, "c");
    EXPECT_EQ(a.Find("b/c"), &c);
    EXPECT_EQ(a.Find("b/x"), nullptr);

    // A disabled first component does not hide an enabled second one on the same object.
    engine.Scenes().CreateScene("other");
    auto& g = SceneObject::Create("g");
    Add(g, "g0").SetEnabled(false);
    Add(g, "g1");
    Tag* found = engine.Scenes().FindActive<Tag>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, "g1");
}

}  // namespace
