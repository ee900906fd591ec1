#include "src/ui/SplashScene.h"

#include "src/player/UserData.h"
#include "src/ui/Loader.h"

namespace ropemaze {

void SplashScene::OnCreate() {
    // The loading screen first, so it covers the splash before the profile's file is read.
    Loader::ChangeScene(kNextScene);
    UserData::GetInstance();
}

}  // namespace ropemaze
