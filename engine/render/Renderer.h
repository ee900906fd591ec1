#pragma once
// Base of every component that draws itself into the world pass: it has a sorting order
// (lower draws first) and world bounds, and while it is enabled on an active object it is
// listed for the render system, which asks it to submit its triangles each frame.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"

namespace engine {

class DrawList;
struct RenderView;

class Renderer : public Component {
public:
    ~Renderer() override;
    void Fields(FieldVisitor& v) override {
        Component::Fields(v);
        v("sortingOrder", sortingOrder);
    }

    // Adds this renderer's triangles for the frame seen through `view`.
    virtual void Submit(DrawList& list, const RenderView& view) = 0;
    // The world-space box around what the renderer draws.
    virtual Bounds WorldBounds() const = 0;

    // Subclasses that override these call the base.
    void OnEnable() override;
    void OnDisable() override;

    // Renderers in the order they were enabled (null holes are skipped by ForEach).
    template <class F>
    static void ForEachEnabled(F&& f) {
        // By index: a renderer enabled during the walk is appended without invalidating it.
        for (size_t i = 0; i < Listed().size(); ++i)
            if (Renderer* r = Listed()[i]) f(*r);
        Compact();
    }

    int32_t sortingOrder = 0;

private:
    static std::vector<Renderer*>& Listed();
    static void Compact();
    int32_t slot_ = -1;
};

}  // namespace engine
