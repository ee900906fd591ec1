/*
 * Enters the interface's component types and one named button action into the engine's registries,
 * so that scenes and templates can refer to them. It has to run before the first screen that uses
 * these types is built.
 */
#include "src/ui/GameUITypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIActions.h"
#include "src/foundation/FoundationTypes.h"
#include "src/ui/HomeScene.h"
#include "src/ui/Loader.h"
#include "src/ui/PopupEndGame.h"
#include "src/ui/PopupInGamePause.h"
#include "src/ui/SplashScene.h"
#include "src/ui/UIBackgroundPrefab.h"
#include "src/ui/UIButtonItemCollection.h"
#include "src/ui/UIButtonItemCollectionTab.h"
#include "src/ui/UIButtonLevel.h"
#include "src/ui/UICollectEffect.h"
#include "src/ui/UIPopupCollections.h"
#include "src/ui/UIPopupComingSoon.h"
#include "src/ui/UIPopupListLevel.h"
#include "src/ui/UIPopupMessage.h"
#include "src/ui/UIPopupMoreCoins.h"
#include "src/ui/UIPopupSettings.h"
#include "src/ui/UIPopupUnlock.h"

namespace ropemaze {

void RegisterGameUITypes() {
    using engine::TypeRegistry;
    RegisterFoundationTypes();  // the flying coins come from the object pool
    // One line per component type: a new interface component that a scene or template carries
    // needs its own line in this list.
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
    TypeRegistry::RegisterComponent<PopupEndGame>();
    TypeRegistry::RegisterComponent<UIPopupUnlock>();
    TypeRegistry::RegisterComponent<UIPopupCollections>();
    TypeRegistry::RegisterComponent<UIButtonItemCollectionTab>();
    TypeRegistry::RegisterComponent<UIButtonItemCollection>();
    // The string is the name the template of the loading screen uses for its Next button, so it
    // must change together with that template. HomeScene and PopupEndGame need no such entry,
    // because they bind their clicks in code with BindClick.
    engine::UIActions::Register<Loader, &Loader::OnContinue>("OnContinue");
}

}  // namespace ropemaze
