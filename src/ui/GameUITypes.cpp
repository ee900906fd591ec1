#include "src/ui/GameUITypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIActions.h"
#include "src/foundation/FoundationTypes.h"
#include "src/ui/HomeScene.h"
#include "src/ui/Loader.h"
#include "src/ui/PopupInGamePause.h"
#include "src/ui/SplashScene.h"
#include "src/ui/UIBackgroundPrefab.h"
#include "src/ui/UIButtonLevel.h"
#include "src/ui/UICollectEffect.h"
#include "src/ui/UIPopupComingSoon.h"
#include "src/ui/UIPopupListLevel.h"
#include "src/ui/UIPopupMessage.h"
#include "src/ui/UIPopupMoreCoins.h"
#include "src/ui/UIPopupSettings.h"

namespace ropemaze {

void RegisterGameUITypes() {
    using engine::TypeRegistry;
    RegisterFoundationTypes();  // the flying coins come from the object pool
    TypeRegistry::RegisterComponent<UICollectEffect>();
    TypeRegistry::RegisterComponent<Loader>();
    TypeRegistry::RegisterComponent<SplashScene>();
    TypeRegistry::RegisterComponent<HomeScene>();
    TypeRegistry::RegisterComponent<UIBackgroundPrefab>();
    TypeRegistry::RegisterComponent<UIButtonLevel>();
    TypeRegistry::RegisterComponent<UIPopupListLevel>();
    TypeRegistry::RegisterComponent<UIPopupComingSoon>();
    TypeRegistry::RegisterComponent<UIPopupMessage>();
    TypeRegistry::RegisterComponent<UIPopupMoreCoins>();
    TypeRegistry::RegisterComponent<UIPopupSettings>();
    TypeRegistry::RegisterComponent<PopupInGamePause>();
    engine::UIActions::Register<Loader, &Loader::OnContinue>("OnContinue");
}

}  // namespace ropemaze
