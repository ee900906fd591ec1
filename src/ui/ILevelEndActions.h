#pragma once
// What the end-of-level popup needs of the level that just ended, which the game scene's
// controller (a module above the interface) provides: it hands itself to the popup when it
// opens it.

#include <functional>

namespace ropemaze {

class CollectionItemConfig;
class UIPopupCollections;

class ILevelEndActions {
public:
    virtual ~ILevelEndActions() = default;

    // The interstitial between levels; `whenDone` runs when it has closed, or at once when
    // none is shown (adverts off, shown too recently, none ready).
    virtual void TryShowInter(std::function<void()> whenDone) = 0;
    // The character the level was played with, or null.
    virtual CollectionItemConfig* PlayedCharacterConfig() const = 0;
    // The game scene's collections popup, or null.
    virtual UIPopupCollections* CollectionsPopup() const = 0;
};

}  // namespace ropemaze
