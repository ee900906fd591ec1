/*
 * Carries changes made in the debug panel into the running game. Options hands the panel its
 * getters and setters; a setter passes its value on to the player's profile, the ads manager or
 * the level being played, and keeps a copy for its getter to show. The level is reached through
 * one file-wide pointer, which is null outside a level, so the drag setters check it first.
 */
#include "src/services/DebugOptions.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/RuntimeHooks.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/debugpanel/DebugPanel.h"
#include "src/player/UserData.h"
#include "src/services/AdsManager.h"

namespace ropemaze {

using sdk::debugpanel::OptionDefinition;

namespace {

// Not owned: whoever installs a scene has to set this back to null before the scene is destroyed,
// or the drag setters would call into a dead object.
DebugGameScene* gameScene = nullptr;

}  // namespace

void DebugOptions::SetGameScene(DebugGameScene* scene) {
    gameScene = scene;
}

DebugGameScene* DebugOptions::GameScene() {
    return gameScene;
}

void DebugOptions::OnStartup() {
    // The old container leaves the panel before _current lets go of it, so the panel does not list
    // the same options twice.
    if (_current) sdk::debugpanel::DebugPanel::RemoveOptionContainer(*_current);
    // IsHandAutoMoveBack is static, so it keeps its last value across a new instance, while the
    // other options go back to their start values.
    _current = std::make_shared<DebugOptions>();
    sdk::debugpanel::DebugPanel::AddOptionContainer(_current);
}

void DebugOptions::RegisterStartup() {
    engine::RuntimeHooks::AfterFirstSceneLoad("DebugOptions", &DebugOptions::OnStartup);
}

void DebugOptions::SetLevelMax(int32_t value) {
    // A negative highest level is no level at all; the level list and the profile's checks
    // take 0 as the least.
    value = std::max(value, 0);
    // The profile is changed and saved at once, and the shown value takes the clamped number:
    // entering -3 stores 0 and shows 0.
    UserData& profile = UserData::Instance();
    profile.MaxLevel = value;
    profile.Save(false);
    _LevelMax = value;
}

void DebugOptions::SetDragMouthSpeed(float value) {
    DebugGameScene* scene = gameScene;
    if (!scene) return;  // only a level has a hand to tune
    scene->SetHandSpeedDrag(value);
    _DragMouthSpeed = value;
}

void DebugOptions::SetDragDogSpeed(float value) {
    DebugGameScene* scene = gameScene;
    // Without a level the shown value stays as it was, so the panel does not show a speed that no
    // hand received.
    if (!scene) return;
    scene->SetHandFollowerSpeed(value);
    _DragDogSpeed = value;
}

void DebugOptions::SetToggleNoAd(bool value) {
    _toggleNoAd = value;
    UserData::Instance().noAd = value;
    // The ads manager may be absent; the profile's flag is set all the same.
    if (AdsManager* ads = AdsManager::Instance()) ads->SetBannerShowing(!value);
}

void DebugOptions::ShowMediationDebugger() {
    if (sdk::ads::AdMediation* sdk = sdk::ads::AdMediation::Find())
        sdk->ShowMediationDebugger();
    else
        engine::Log::Warning("DebugOptions: no mediation SDK is installed to debug");
}

void DebugOptions::ToggleBanner() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ToggleBannerVisibility();
}

void DebugOptions::OnPropertyChanged(const std::string& propertyName) {
    // The two events have separate subscribers: the first passes this object by reference, the
    // second an untyped pointer with the name wrapped in the panel's argument type.
    if (PropertyChanged.HasSubscribers()) PropertyChanged.Raise(*this, propertyName);
    if (InterfacePropertyChangedEventHandler.HasSubscribers())
        InterfacePropertyChangedEventHandler.Raise(
            this, sdk::debugpanel::PropertyChangedEventArgs{propertyName});
}

uint64_t DebugOptions::AddPropertyChangedHandler(Handler handler) {
    return InterfacePropertyChangedEventHandler.Subscribe(std::move(handler));
}

void DebugOptions::RemovePropertyChangedHandler(uint64_t token) {
    InterfacePropertyChangedEventHandler.Unsubscribe(token);
}

std::vector<OptionDefinition> DebugOptions::Options() {
    // The panel holds the container weakly and calls these only while it is alive.
    return {
        OptionDefinition::Int(
            "LevelMax", "Game", 1, [this] { return LevelMax(); },
            [this](int32_t v) { SetLevelMax(v); }),
        OptionDefinition::Bool(
            "HandAutoMoveBack", "Game", 1, [this] { return HandAutoMoveBack(); },
            [this](bool v) { SetHandAutoMoveBack(v); }),
        OptionDefinition::Float(
            "DragMouthSpeed", "Game", 1, [this] { return DragMouthSpeed(); },
            [this](float v) { SetDragMouthSpeed(v); }),
        OptionDefinition::Float(
            "DragDogSpeed", "Game", 1, [this] { return DragDogSpeed(); },
            [this](float v) { SetDragDogSpeed(v); }),
        OptionDefinition::Bool(
            "ToggleNoAd", "UA Creative", -1, [this] { return ToggleNoAd(); },
            [this](bool v) { SetToggleNoAd(v); }),
        OptionDefinition::Action("ShowMediationDebugger", "UA Creative", 0,
                                 [this] { ShowMediationDebugger(); }),
        OptionDefinition::Action("ToggleBanner", "UA Creative", std::nullopt,
                                 [this] { ToggleBanner(); }),
    };
}

}  // namespace ropemaze
