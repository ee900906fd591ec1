#pragma once
// The game's options in the debug panel: in "Game", the highest level reached, the hand's
// return on release and its two drag speeds, for tuning while playing; in "UA Creative",
// the advert controls used when filming the game for advertising (no adverts, the banner,
// the mediation SDK's own debugger).
//
// One instance, made and registered with the panel by OnStartup, which runs once the first
// scene has loaded. The values it keeps are only what the panel shows: they are not read
// back from the profile or the hand, so after a restart the panel shows the start values
// whatever the profile holds. None of the setters announces a change; OnPropertyChanged is
// for code that changes a value behind the panel's back.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sdk/debugpanel/OptionContainer.h"
#include "sdk/debugpanel/PropertyChanged.h"

namespace ropemaze {

// The level being played, as the debug options reach it: the game-scene controller, which
// stands above them, installs this while it exists.
class DebugGameScene {
public:
    virtual ~DebugGameScene() = default;
    // The hand's drag speed and its speed while it pulls a runner figure (world units/s).
    virtual void SetHandSpeedDrag(float speed) = 0;
    virtual void SetHandFollowerSpeed(float speed) = 0;
};

class DebugOptions final : public sdk::debugpanel::OptionContainer,
                           public sdk::debugpanel::INotifyPropertyChanged {
public:
    // Shown values, with their start values.
    int32_t _LevelMax = 0;
    // Letting go of the hand sends it back along the rope even when the hand's own setting
    // does not (its other conditions still apply). Read by the hand when it is released.
    static inline bool IsHandAutoMoveBack = false;
    float _DragMouthSpeed = 8;
    float _DragDogSpeed = 3;
    bool _toggleNoAd = false;
    static inline std::shared_ptr<DebugOptions> _current;

    // (sender, property name)
    using DebugOptionsPropertyChanged =
        sdk::debugpanel::SyncEvent<const DebugOptions&, const std::string&>;
    DebugOptionsPropertyChanged PropertyChanged;
    // The same notification in the form of the panel's property-changed interface.
    sdk::debugpanel::SyncEvent<const void*, const sdk::debugpanel::PropertyChangedEventArgs&>
        InterfacePropertyChangedEventHandler;

    static DebugOptions* Current() { return _current.get(); }
    // Makes a fresh instance with the start values and registers it with the panel (in
    // place of an earlier one). Registered to run after the first scene has loaded.
    static void OnStartup();
    // Arranges for OnStartup to run after the first scene of every engine has loaded.
    static void RegisterStartup();

    // The options as the panel reads and writes them.
    int32_t LevelMax() const { return _LevelMax; }
    void SetLevelMax(int32_t value);
    bool HandAutoMoveBack() const { return IsHandAutoMoveBack; }
    void SetHandAutoMoveBack(bool value) { IsHandAutoMoveBack = value; }
    float DragMouthSpeed() const { return _DragMouthSpeed; }
    void SetDragMouthSpeed(float value);
    float DragDogSpeed() const { return _DragDogSpeed; }
    void SetDragDogSpeed(float value);
    // Adverts off in the profile (saved with the profile's next save) and the banner hidden;
    // back on, the banner shows again if it was ever created.
    bool ToggleNoAd() const { return _toggleNoAd; }
    void SetToggleNoAd(bool value);
    // The mediation SDK's own debugger: its units, their fill and the last events.
    void ShowMediationDebugger();
    // Flips the ads manager's banner flag. Loading shows the banner without setting the flag,
    // so the first press after start-up shows the banner that is already up.
    void ToggleBanner();

    // Raises both change events.
    void OnPropertyChanged(const std::string& propertyName);

    std::vector<sdk::debugpanel::OptionDefinition> Options() override;
    uint64_t AddPropertyChangedHandler(Handler handler) override;
    void RemovePropertyChangedHandler(uint64_t token) override;

    // The level being played, or null on other screens (not owned).
    static void SetGameScene(DebugGameScene* scene);
    static DebugGameScene* GameScene();
};

}  // namespace ropemaze
