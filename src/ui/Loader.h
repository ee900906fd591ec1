#pragma once
// The loading screen every scene change goes through. It is one overlay, built once from the
// template "Misc/UILoader" on first use and kept across scenes (deactivated between loads):
// it covers the screen, loads the next scene in the background while the bar runs from 10 %
// to 100 %, and once the new scene runs underneath it fades away through black in 1 s.
//
// In the held mode a finished load waits, with a pulsing "Press any key to continue...",
// until the player presses the Next button; the game itself always continues by itself.
//
// Touches: the background image catches every press while it is shown, so nothing under the
// loading screen can be pressed; it goes at the black point of the closing fade (0.5 s), the
// first moment the new scene can be seen, and from then on presses reach that scene.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class SceneLoad;
class Slider;
class Text;
}  // namespace engine

namespace ropemaze {

class Loader : public engine::Component {
    ENGINE_TYPE(Loader)
public:
    static constexpr const char* kTemplatePath = "Misc/UILoader";
    static constexpr float kFadeSeconds = 0.5f;   // content out; overlay to black, then clear
    static constexpr float kCloseSeconds = 1.0f;  // from OnContinue to the screen hidden
    static constexpr float kPromptAlpha = 0.3f;   // the held prompt pulses down to this alpha
    static constexpr float kPromptPulseSeconds = 2.0f;

    engine::Ref<engine::Slider> sld_LoadingBar;
    engine::Ref<engine::Text> txt_LoadingPercent;  // "Loading...", the percentage or the prompt
    engine::Ref<engine::Button> btn_Next;          // bound to OnContinue in the template
    engine::Ref<engine::CanvasGroup> gr_under;     // the visible content; its alpha fades out
    engine::Ref<engine::Image> img_Overlay;        // the fade through black
    engine::Ref<engine::Image> img_bg;             // background; catches presses while shown
    engine::Ref<engine::Image> img_game_bg;        // a decoration of the template

    // The engine's load of the scene being loaded (empty before the first load).
    std::shared_ptr<engine::SceneLoad> asyncOperation;
    // Run first by OnContinue; set only by a held load.
    std::function<void()> onBtnNext;

    // The loader, built from its template on the first call and kept across scenes; null
    // (with an error line) when the template cannot be loaded. Every call empties
    // onBtnNext, so a held load still waiting can no longer be released by the Next button.
    static Loader* GetInstance();
    // The game's way to another scene: GetInstance()->LoadScene(sceneName, true, none), or
    // the engine's own load when the loading screen cannot be made.
    static void ChangeScene(const std::string& sceneName);
    // The loader if one was built (builds nothing; does not touch onBtnNext).
    static Loader* Existing();

    void Fields(engine::FieldVisitor& v) override;

    // Shows the loading screen and loads `sceneName` in place of the current scenes. With
    // `autoContinue` the new scene starts as soon as it is loaded and the screen closes by
    // itself; otherwise the finished load waits for the Next button, and `actionDone` (may be
    // empty) runs right after the new scene is allowed to start. A scene that cannot be
    // loaded is reported in one log line; the screen then closes over the current scene.
    void LoadScene(const std::string& sceneName, bool autoContinue,
                   std::function<void()> actionDone);
    // Lets a held load start its scene and closes the loading screen.
    void OnContinue();

    // The status line for a load's progress (0..0.9): "Loading progress: 10%" to "...100%".
    static std::string ProgressText(float progress);

    // True from LoadScene until the screen has been hidden again.
    bool IsShowing() const;
    // True while the loading screen catches presses (from LoadScene to the black point).
    bool BlocksTouches() const;

private:
    engine::Routine RoutineLoadScene(std::string sceneName, bool autoContinue);
    engine::Routine RoutineWaitAndInactive();
    // The end of a load that failed: nothing to continue, the screen closes.
    void CloseAfterFailure();
    void ShowProgress(float progress);

    static inline engine::Ref<Loader> instance;
};

}  // namespace ropemaze
