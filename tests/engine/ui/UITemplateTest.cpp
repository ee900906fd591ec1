/*
 * Loads a popup template and checks that its widgets arrive with their fields, references and
 * named click action in place. The fixture registers the types and the action, then loads and
 * instantiates the template; the tests look widgets up by path and tap the button through the real
 * input steps. Each test first asserts that the popup exists, because the constructor can only
 * record a failed load.
 */
#include <gtest/gtest.h>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIActions.h"
#include "engine/ui/UITypes.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace {

// Counts calls of the action that the popup's button names. The popup carries this component
// itself, so the tests fetch it from the popup's root.
class PopupProbe : public Component {
    ENGINE_TYPE(PopupProbe)
public:
    void OnContinue() { ++continued; }
    int continued = 0;
};

class UITemplateTest : public ui_test::UITest {
protected:
    UITemplateTest() {
        // Registration comes before the load because the template refers to component types by
        // name, including the test's own probe.
        RegisterRenderTypes();
        RegisterUITypes();
        TypeRegistry::RegisterComponent<PopupProbe>();
        UIActions::Register<PopupProbe, &PopupProbe::OnContinue>("OnContinue");
        const Template* t = Resources::Load<Template>("UI/Engine/TestPopup");
        // An EXPECT, since gtest's fatal ASSERT macros cannot be used in a constructor; on failure
        // popup stays null.
        EXPECT_NE(t, nullptr);
        if (t) popup = Instantiate(*t);
    }
    template <class T>
    T* Find(const char* path) {
        // Returns null when the popup, the object or the component is missing. A slash in the path
        // steps down to a child.
        SceneObject* o = popup ? popup->Find(path) : nullptr;
        return o ? o->GetComponent<T>() : nullptr;
    }
    SceneObject* popup = nullptr;
};

TEST_F(UITemplateTest, WidgetsLoadWithTheirFieldsAndReferences) {
    ASSERT_NE(popup, nullptr);
    auto* toggle = Find<Toggle>("tgl_music");
    auto* slider = Find<Slider>("sld_LoadingBar");
    auto* label = Find<Text>("btn_Next/label");
    ASSERT_TRUE(toggle && slider && label);
    EXPECT_FALSE(toggle->IsOn());
    // The mark must already be hidden after loading, without a click or a frame, to match the
    // loaded off state. The slider's fill below is held to the same rule.
    EXPECT_FALSE(popup->Find("tgl_music/check")->GetComponent<Image>()->Enabled());
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    EXPECT_EQ(slider->fillRect->AnchorMax(), Vector2(0.25f, 1));
    EXPECT_EQ(label->text, "NEXT");
    EXPECT_EQ(label->alignment, Text::Alignment::MiddleCenter);
    EXPECT_NE(label->font.Get(), nullptr);
    EXPECT_EQ(Find<Image>("btn_Next")->type, Image::Type::Sliced);
    EXPECT_EQ(popup->GetComponent<Canvas>()->sortingOrder, 3);
}

TEST_F(UITemplateTest, ButtonRunsItsContentBoundCallThenItsListeners) {
    ASSERT_NE(popup, nullptr);
    auto* probe = popup->GetComponent<PopupProbe>();
    std::vector<int> seen;
    // Records the probe's counter at the moment the listener runs: a 1 proves the bound call came
    // first, while a 0 would mean the order was reversed.
    Find<Button>("btn_Next")->onClick.AddListener([&] { seen.push_back(probe->continued); });
    Tap(Screen({0, -300}));
    EXPECT_EQ(probe->continued, 1);
    EXPECT_EQ(seen, std::vector<int>{1});
    // The label above the button does not catch the press: it is no ray-cast target.
    Tap(Screen({0, -300}));
    EXPECT_EQ(probe->continued, 2);
}

TEST_F(UITemplateTest, UnknownActionWarnsAndStillRaisesListeners) {
    ASSERT_NE(popup, nullptr);
    auto* button = Find<Button>("btn_Next");
    // Replaces the loaded action name with one that was not registered. The capture below has to
    // exist before the tap, since the warning is logged during the click.
    button->onClickCalls[0].method = "OnMissing";
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    LogCapture log;
    Tap(Screen({0, -300}));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.Contains("OnMissing"));
}

}  // namespace
