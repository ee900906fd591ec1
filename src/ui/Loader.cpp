/*
 * Covers a scene change with one reusable overlay driven by two routines. LoadScene resets the
 * overlay and starts the first routine, which polls the engine's load and shows its progress;
 * OnContinue starts the second, which fades the overlay out and deactivates it. An automatic load
 * reaches OnContinue from the polling loop, a held one from the Next button. Since the overlay is
 * shared, a new load first stops whatever routines and tweens the last one left running.
 */
#include "src/ui/Loader.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace ropemaze {

using engine::Color;
using engine::Ease;
using engine::Tween;

void Loader::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("sld_LoadingBar", sld_LoadingBar);
    v("txt_LoadingPercent", txt_LoadingPercent);
    v("btn_Next", btn_Next);
    v("gr_under", gr_under);
    v("img_Overlay", img_Overlay);
    v("img_bg", img_bg);
    v("img_game_bg", img_game_bg);
}

Loader* Loader::GetInstance() {
    // The instance is stored only after the copy has proved to hold a Loader, so a failed attempt
    // leaves it empty and the next call tries again.
    if (!instance) {
        auto* prototype = engine::Resources::Load<engine::Template>(kTemplatePath);
        engine::SceneObject* copy = prototype ? engine::Instantiate(*prototype) : nullptr;
        Loader* loader = copy ? copy->GetComponent<Loader>() : nullptr;
        if (!loader) {
            engine::Log::Error(std::string("Loader: the loading screen \"") + kTemplatePath +
                               "\" cannot be made; scenes change without it");
            // A template without a Loader component has still produced a copy, which would
            // otherwise stay in the scene.
            if (copy) copy->Destroy();
            return nullptr;
        }
        // Without this the overlay would go away with the outgoing scene, in the middle of the
        // load it covers.
        engine::Engine::Current().Scenes().KeepAcrossScenes(*copy);
        instance = loader;
    }
    instance->onBtnNext = nullptr;
    return instance.Get();
}

void Loader::ChangeScene(const std::string& sceneName) {
    if (Loader* loader = GetInstance())
        loader->LoadScene(sceneName, true, nullptr);
    else
        engine::Engine::Current().Scenes().LoadSceneAsync(sceneName);
}

Loader* Loader::Existing() {
    return instance.Get();
}

bool Loader::IsShowing() const {
    return Owner().ActiveInHierarchy();
}

// Narrower than IsShowing: the closing fade switches the background off half-way, so for the last
// half second the screen still shows but presses pass through.
bool Loader::BlocksTouches() const {
    const engine::Image* bg = img_bg.Get();
    return IsShowing() && bg && bg->Owner().ActiveInHierarchy() && bg->raycastTarget;
}

void Loader::LoadScene(const std::string& sceneName, bool autoContinue,
                       std::function<void()> actionDone) {
    Owner().SetActive(true);
    // A load asked for while an earlier one is still running or closing takes the screen over:
    // the earlier routine's close must not hide the screen half-way through this load.
    StopAllRoutines();
    // An unfinished content fade would go on lowering the alpha and, at its end, switch the
    // background off during this load.
    if (engine::CanvasGroup* group = gr_under.Get()) Tween::KillTarget(*group);
    if (engine::Image* overlay = img_Overlay.Get()) Tween::KillTarget(*overlay);
    if (engine::Image* bg = img_bg.Get()) bg->Owner().SetActive(true);
    if (engine::Image* overlay = img_Overlay.Get()) overlay->SetColor(Color{0, 0, 0, 0});
    if (engine::Slider* bar = sld_LoadingBar.Get()) bar->SetValueWithoutNotify(0);
    if (engine::CanvasGroup* group = gr_under.Get()) group->SetAlpha(1);
    if (engine::Text* text = txt_LoadingPercent.Get()) {
        // The held prompt pulses without end, so it is stopped and the alpha put back to 1 before
        // the label is used again.
        Tween::KillTarget(*text);
        text->SetColor(text->GetColor().WithAlpha(1));
        text->SetText("Loading...");
    }
    if (engine::Button* next = btn_Next.Get()) next->SetInteractable(false);
    if (!autoContinue) {
        engine::Ref<Loader> self(this);
        // The load is looked up when the button is pressed, not captured here, because the routine
        // stores it only after its first wait.
        onBtnNext = [self, done = std::move(actionDone)] {
            if (Loader* loader = self.Get())
                if (loader->asyncOperation) loader->asyncOperation->allowSceneActivation = true;
            if (done) done();
        };
    }
    StartRoutine(RoutineLoadScene(sceneName, autoContinue));
    // Nothing to collect here: the outgoing scene's objects are freed when it is replaced.
}

// The engine's progress stops at 0.9 until the scene starts, so the display adds a tenth:
// the bar runs from 10 % to full.
std::string Loader::ProgressText(float progress) {
    // Progress 0 gives 10 %, 0.45 gives 55 % and 0.9 gives 100 %. Rounding, not truncation, keeps
    // a float just under a whole number from showing one per cent too little.
    return "Loading progress: " + std::to_string(std::lround((progress + 0.1f) * 100)) + "%";
}

void Loader::ShowProgress(float progress) {
    if (engine::Text* text = txt_LoadingPercent.Get()) text->SetText(ProgressText(progress));
    if (engine::Slider* bar = sld_LoadingBar.Get()) bar->SetValueWithoutNotify(progress + 0.1f);
}

// Takes the name by value: the routine goes on after LoadScene has returned, when the caller's
// string may be gone.
engine::Routine Loader::RoutineLoadScene(std::string sceneName, bool autoContinue) {
    co_await engine::NextFrame{};
    // A name with no scene file is the caller's mistake: say so once, and stay where we are.
    if (!engine::Resources::Exists("Scenes/" + sceneName)) {
        engine::Log::Error("Loader: there is no scene \"" + sceneName +
                           "\" to load; staying in the current scene");
        CloseAfterFailure();
        co_return;
    }
    std::shared_ptr<engine::SceneLoad> load =
        engine::Engine::Current().Scenes().LoadSceneAsync(sceneName);
    // Set before the next wait, so a held load cannot start its scene by itself. It then stops at
    // 0.9, which the loop below takes as finished.
    load->allowSceneActivation = autoContinue;
    asyncOperation = load;
    for (;;) {
        if (load->IsDone()) {
            // A scene file that cannot be read has been reported by the engine already.
            if (load->Failed())
                CloseAfterFailure();
            else
                OnContinue();
            co_return;
        }
        ShowProgress(load->Progress());
        // An automatic load stays in this loop until it is done. A held one drops out at 0.9 and
        // the routine ends, so after that only the Next button moves things on.
        if (load->Progress() < 0.9f || autoContinue) {
            co_await engine::NextFrame{};
            continue;
        }
        if (engine::Text* text = txt_LoadingPercent.Get()) {
            text->SetText("Press any key to continue...");
            Tween::Fade(*text, kPromptAlpha, kPromptPulseSeconds).SetLoops(-1);
        }
        if (engine::Button* next = btn_Next.Get()) next->SetInteractable(true);
        co_return;
    }
}

void Loader::CloseAfterFailure() {
    // Drops the held load's action, so actionDone does not run for a scene that never came.
    onBtnNext = nullptr;
    StartRoutine(RoutineWaitAndInactive());
}

void Loader::OnContinue() {
    if (onBtnNext) onBtnNext();
    StartRoutine(RoutineWaitAndInactive());
}

// Two fades and a wait run side by side. From 0 to 0.5 s the content fades out while the overlay
// turns black; the background then goes, and the overlay's return leg clears it by 1.0 s, when the
// wait ends and the screen is deactivated. Keep kCloseSeconds at twice kFadeSeconds or more, or
// the second leg is cut off.
engine::Routine Loader::RoutineWaitAndInactive() {
    if (engine::CanvasGroup* group = gr_under.Get()) {
        Tween::KillTarget(*group);
        engine::Ref<engine::Image> bg = img_bg;
        Tween::Fade(*group, 0, kFadeSeconds).SetEase(Ease::Linear).OnComplete([bg] {
            if (engine::Image* image = bg.Get()) image->Owner().SetActive(false);
        });
    }
    if (engine::Image* overlay = img_Overlay.Get()) {
        Tween::KillTarget(*overlay);
        overlay->SetColor(Color{0, 0, 0, 0});
        Tween::Fade(*overlay, 1, kFadeSeconds)
            .SetEase(Ease::Linear)
            .SetLoops(2, engine::LoopType::Yoyo);
    }
    co_await engine::WaitForSeconds{kCloseSeconds};
    Owner().SetActive(false);
}

}  // namespace ropemaze
