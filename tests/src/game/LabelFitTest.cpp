// Every label the screens show fits the box it is laid out in: a one-line label is no wider
// than its box, a wrapped one no taller. A label that does not fit runs over its button,
// ribbon or panel edge, or is cut off.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/src/game/GameSceneFixture.h"

namespace {

// Where a label's path is written from: its scene object and its parents' names.
std::string PathOf(const engine::SceneObject& o) {
    return o.Parent() ? PathOf(*o.Parent()) + "/" + o.Name() : o.Name();
}

// The labels of the scenes loaded now, in every popup, shown or not, that do not fit.
std::vector<std::string> LabelsThatDoNotFit(engine::Engine& engine) {
    std::vector<std::string> bad;
    std::vector<engine::Text*> texts;
    for (const engine::Scene* scene :
         {&engine.Scenes().ActiveScene(), &engine.Scenes().KeptScene()})
        for (size_t i = 0; i < scene->RootCount(); ++i)
            scene->Root(i).GetComponentsInChildren(texts, true);
    for (engine::Text* t : texts) {
        engine::Font* font = t->DrawFont();
        const engine::RectTransform* rect = engine::RectTransform::Of(t->Owner());
        if (!font || !rect || t->text.empty() || t->text.find('<') != std::string::npos) continue;
        const engine::UIRect box = rect->Rect();
        // The outline grows each glyph on both sides; a pixel's rounding is allowed.
        const float outline = 2 * t->outlineWidth;
        std::vector<engine::Text::Line> lines;
        engine::Text::BreakLines(*font, t->fontSize, t->text, t->wrap ? box.width - outline : 0,
                                 lines);
        float widest = 0;
        for (const engine::Text::Line& l : lines) widest = std::max(widest, l.width);
        const float tall = static_cast<float>(lines.size()) * t->lineSpacing *
                           static_cast<float>(font->LineHeight(t->fontSize));
        if (widest + outline > box.width + 1 || (lines.size() > 1 && tall > box.height + 1))
            bad.push_back(PathOf(t->Owner()) + " \"" + t->text +
                          "\": " + std::to_string(static_cast<int>(widest + outline)) + " x " +
                          std::to_string(static_cast<int>(tall)) + " in " +
                          std::to_string(static_cast<int>(box.width)) + " x " +
                          std::to_string(static_cast<int>(box.height)));
    }
    return bad;
}

class LabelFitTest : public game_test::GameSceneTest {};

TEST_F(LabelFitTest, EveryLabelOfTheHomeScreenFitsItsBox) {
    Profile().currentGold = 99999;  // a long-time player's balance in the coin counters
    ASSERT_NE(engine.Scenes().LoadScene("HomeScene"), nullptr);
    Frames(2);
    for (const std::string& label : LabelsThatDoNotFit(engine)) ADD_FAILURE() << label;
}

TEST_F(LabelFitTest, EveryLabelOfTheGameSceneFitsItsBox) {
    Profile().currentGold = 99999;
    Load(4);
    Frames(2);
    for (const std::string& label : LabelsThatDoNotFit(engine)) ADD_FAILURE() << label;
}

}  // namespace
