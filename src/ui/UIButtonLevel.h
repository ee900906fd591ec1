#pragma once
// One button of the level list: the level's number (from 1) on one of three looks — locked
// (beyond the furthest level reached), reached, or the current level. Pressing it asks the
// home screen to play that level.

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace ropemaze {

class UIButtonLevel : public engine::Button {
    ENGINE_TYPE(UIButtonLevel)
public:
    engine::Ref<engine::Image> img_btn;  // its picture shows the state
    engine::Ref<engine::Text> txt_level;
    int32_t levelIndex = 0;  // 0-based level this button stands for

    void Fields(engine::FieldVisitor& v) override;
    void OnCreate() override;

    // Binds the button to `level` (0-based) and sets its number and look from the profile.
    void SetData(int32_t level);
    void OnClickThis();
};

}  // namespace ropemaze
