#pragma once
// The canvas that every screen-space line draws on: a scene object holding the lines as
// children, the camera they are projected through (the main camera when none is set) and
// the sorting order they draw at in the world pass. One canvas exists at a time; the first
// line made creates it in the active scene, and it goes with that scene.

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"

namespace engine {

class ScreenLineCanvas final : public Component {
    ENGINE_TYPE(ScreenLineCanvas)
public:
    void Fields(FieldVisitor& v) override;

    // The live canvas, created on first use as a root object named "ScreenLineCanvas".
    static ScreenLineCanvas& Get();
    // The live canvas or null (never creates one).
    static ScreenLineCanvas* Find();

    // The camera lines are drawn through: the one set, else the main camera (may be null).
    Camera* DrawCamera() const;
    void SetCamera(Camera* camera) { camera_ = camera; }
    int32_t SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int32_t order) { sortingOrder_ = order; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    Ref<Camera> camera_;
    int32_t sortingOrder_ = 0;
};

}  // namespace engine
