#pragma once
// The UI's part of the frame: at the start of a frame (after the input system has read the
// pointer), fits every canvas to the screen, lays out the rectangles and routes the primary
// pointer to the widgets; before rendering, lays out again (for changes made during the
// frame) and refreshes the widgets' looks. While it exists, it answers the input layer's
// "is the pointer over the UI" question, and it draws the canvases for the render system
// (bottom canvas first, each in hierarchy order, parents under their children).

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIPointerRouter.h"

namespace engine {

class UISystem : public EngineSystem, public DrawSource {
public:
    UISystem();
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    void OnFrameBegin() override;
    void OnFrameEnd() override;

    UIPointerRouter& Pointer() { return pointer_; }

    void SubmitDraws(DrawList& list) override;
    // Draws every enabled canvas element into `list` (what SubmitDraws does).
    static void DrawAll(DrawList& list);

    // Fits the canvases and lays out every rectangle below them, parents first.
    static void LayoutAll();

private:
    UIPointerRouter pointer_;
    RenderSystem* drawnBy_ = nullptr;
};

}  // namespace engine
