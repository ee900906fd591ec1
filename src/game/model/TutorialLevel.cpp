/*
 * Forwards a hint's life-cycle events and requests to one installed behaviour, shared by all
 * hints; while it is null, they do nothing.
 */
#include "src/game/model/TutorialLevel.h"

namespace ropemaze {

namespace {

// Not owned: whoever installs it must keep it alive until it is replaced or cleared.
TutorialLevelBehaviour* behaviour = nullptr;

}  // namespace

void TutorialLevel::InstallBehaviour(TutorialLevelBehaviour* b) {
    behaviour = b;
}

void TutorialLevel::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("TutType", TutType);
    v("tr_TargetFocus", tr_TargetFocus);
    v("focusSize", focusSize);
    v("tr_DragFrom", tr_DragFrom);
    v("tr_DragTo", tr_DragTo);
    v("Message", Message);
}

void TutorialLevel::OnCreate() {
    // A behaviour installed after this point misses Created for this hint.
    if (behaviour) behaviour->Created(*this);
}

void TutorialLevel::OnStart() {
    TryToPlayTutorial();
}

void TutorialLevel::OnDestroy() {
    if (behaviour) behaviour->Destroyed(*this);
}

void TutorialLevel::TryToPlayTutorial() {
    if (behaviour) behaviour->TryToPlayTutorial(*this);
}

void TutorialLevel::FinishTutorial() {
    if (behaviour) behaviour->FinishTutorial(*this);
}

}  // namespace ropemaze
