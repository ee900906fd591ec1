#pragma once
// What a level's hint does: it listens for the overlay's dismissal, shows itself through the
// overlay unless the profile lists the current level number as seen, and adds that number
// when dismissed (a deferred save).

#include "src/game/model/TutorialLevel.h"

namespace ropemaze {

class TutorialProgress final : public TutorialLevelBehaviour {
public:
    static TutorialProgress& Instance();

    void Created(TutorialLevel& hint) override;
    void Destroyed(TutorialLevel& hint) override;
    void TryToPlayTutorial(TutorialLevel& hint) override;
    void FinishTutorial(TutorialLevel& hint) override;
};

}  // namespace ropemaze
