#pragma once
// Anything drawn as part of a canvas, in hierarchy order: images, texts, and components of
// other modules that live inside the UI (figures).

namespace engine {

class UIDrawContext;

class CanvasDrawable {
public:
    virtual ~CanvasDrawable() = default;
    virtual void DrawInCanvas(UIDrawContext& context) = 0;
};

}  // namespace engine
