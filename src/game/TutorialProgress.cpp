/*
 * Ties a level's hint to the overlay and the player's profile. Created subscribes the hint to the
 * overlay's OnTutorialFinish, TryToPlayTutorial hands it over to be shown, and a dismissal returns
 * through that event to the hint's own FinishTutorial. The shared instance keeps no state: token
 * and subscription flag live in the hint.
 */
#include "src/game/TutorialProgress.h"

#include <algorithm>

#include "src/game/TutorialUI.h"
#include "src/player/UserData.h"

namespace ropemaze {

TutorialProgress& TutorialProgress::Instance() {
    static TutorialProgress progress;
    return progress;
}

void TutorialProgress::Created(TutorialLevel& hint) {
    // The overlay belongs to the game scene, which is built before the level loader
    // instantiates the layout that carries the hint.
    if (TutorialUI* ui = TutorialUI::Instance()) {
        engine::Ref<TutorialLevel> ref(&hint);
        // The handler checks its Ref at every raise, so a hint that is gone is skipped.
        hint.finishToken = ui->OnTutorialFinish.Subscribe([ref] {
            if (TutorialLevel* h = ref.Get()) h->FinishTutorial();
        });
        hint.finishSubscribed = true;
    }
}

void TutorialProgress::Destroyed(TutorialLevel& hint) {
    // With no overlay at creation there is no token to give back.
    if (!hint.finishSubscribed) return;
    if (TutorialUI* ui = TutorialUI::Instance()) ui->OnTutorialFinish.Unsubscribe(hint.finishToken);
    hint.finishSubscribed = false;
}

void TutorialProgress::TryToPlayTutorial(TutorialLevel& hint) {
    const UserData& profile = UserData::Instance();
    const auto& played = profile.TutorialLevelIndexPlayed;
    if (std::find(played.begin(), played.end(), profile.CurrentLevel) != played.end()) return;
    if (TutorialUI* ui = TutorialUI::Instance()) ui->PlayTutorial(&hint);
}

void TutorialProgress::FinishTutorial(TutorialLevel&) {
    UserData& profile = UserData::Instance();
    profile.TutorialLevelIndexPlayed.push_back(profile.CurrentLevel);
    profile.Save(false);
}

}  // namespace ropemaze
