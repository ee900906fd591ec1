#pragma once
// Where a hint's message and its dismiss button go on the overlay so that they cover nothing
// the player needs: the maze, the figures, the spotlight and its arrow. Both span most of the
// screen's width, so only heights matter: the free bands are the heights between the bottom
// reserve (the advert banner) and the top reserve (the top bar) that no kept-clear span
// touches. The message and the button go together into the lowest band that holds both;
// failing that, the message into a band above the button's; failing that, they stay where
// the overlay's layout put them.

#include <optional>
#include <vector>

namespace ropemaze {

struct HeightSpan {
    float low = 0, high = 0;  // overlay units from its bottom edge
};

struct TutorialMessagePlace {
    float messageY = 0, buttonY = 0;  // centres, overlay units from its bottom edge
};

class TutorialMessageLayout {
public:
    float overlayHeight = 0;
    float bottomReserve = 0, topReserve = 0;
    float messageHeight = 0, buttonHeight = 0;
    float gap = 16;     // between the message and the button when they go together
    float margin = 14;  // kept from whatever borders a band

    // Null when no band holds them.
    std::optional<TutorialMessagePlace> Place(std::vector<HeightSpan> keepClear) const;
    // The heights left free, lowest first.
    std::vector<HeightSpan> FreeBands(std::vector<HeightSpan> keepClear) const;
};

}  // namespace ropemaze
