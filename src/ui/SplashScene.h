#pragma once
// The one component of the splash scene the application opens on: it sends the player on
// to the home screen through the loading screen, then loads (or creates) the player profile
// while that screen covers everything.

#include "engine/core/Component.h"

namespace ropemaze {

class SplashScene : public engine::Component {
    ENGINE_TYPE(SplashScene)
public:
    static constexpr const char* kNextScene = "HomeScene";

    void OnCreate() override;
};

}  // namespace ropemaze
