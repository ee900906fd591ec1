#pragma once
// Turns the profile's save requests into at most one save per frame. Lives on a scene object
// that is kept across scene changes; it also passes failed background writes to the log.

#include "engine/core/Component.h"

namespace ropemaze {

class UserDataAutoSave : public engine::Component {
    ENGINE_TYPE(UserDataAutoSave)
public:
    bool SavingDataThisFrame = false;  // a save was requested and has not run yet

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
};

}  // namespace ropemaze
