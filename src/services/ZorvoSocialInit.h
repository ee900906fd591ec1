#pragma once
// Starts the social platform when created (or, if it is already started, tells it the app
// came to the front), and stops the game's clock while the platform's own interface covers
// the game: the time scale goes to 0 when it comes up and back to 1 when it goes. One per
// process: a second one, in a later copy of the services, does nothing.

#include "src/foundation/Singleton.h"

namespace ropemaze {

class ZorvoSocialInit : public Singleton<ZorvoSocialInit> {
    ENGINE_TYPE(ZorvoSocialInit)
public:
    void OnCreate() override;

    void InitCallback();
    void OnHideGame(bool isGameShown);
};

}  // namespace ropemaze
