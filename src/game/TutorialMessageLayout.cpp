/*
 * Finds heights for a tutorial message and its button that avoid the spans to keep clear.
 * FreeBands() turns those spans into the gaps between them, from bottom to top. Place() searches
 * the gaps, first for one that holds both pieces, then for two separate ones, and returns nothing
 * when neither exists.
 */
#include "src/game/TutorialMessageLayout.h"

#include <algorithm>

namespace ropemaze {

std::vector<HeightSpan> TutorialMessageLayout::FreeBands(std::vector<HeightSpan> keepClear) const {
    std::sort(keepClear.begin(), keepClear.end(),
              [](const HeightSpan& a, const HeightSpan& b) { return a.low < b.low; });
    std::vector<HeightSpan> bands;
    float from = bottomReserve;
    const float top = overlayHeight - topReserve;
    for (const HeightSpan& s : keepClear) {
        if (s.low > from) bands.push_back({from, std::min(s.low, top)});
        // A span may lie inside an earlier, taller one: after 100..300, a span 150..200 must leave
        // from at 300.
        from = std::max(from, s.high);
        if (from >= top) break;
    }
    if (from < top) bands.push_back({from, top});
    std::erase_if(bands, [](const HeightSpan& b) { return b.high <= b.low; });
    return bands;
}

std::optional<TutorialMessagePlace> TutorialMessageLayout::Place(
    std::vector<HeightSpan> keepClear) const {
    const std::vector<HeightSpan> bands = FreeBands(std::move(keepClear));
    auto room = [this](const HeightSpan& b) { return b.high - b.low - 2 * margin; };
    auto centre = [](const HeightSpan& b) { return (b.low + b.high) / 2; };

    const float together = messageHeight + gap + buttonHeight;
    for (const HeightSpan& b : bands)
        if (room(b) >= together) {
            // With message 100, gap 20, button 50 and a band 0..400, together is 170 and bottom
            // 115, so the centres are 235 and 140.
            const float bottom = centre(b) - together / 2;
            return TutorialMessagePlace{bottom + buttonHeight + gap + messageHeight / 2,
                                        bottom + buttonHeight / 2};
        }
    // Apart: the button in the lowest band that holds it, the message in the highest band
    // above that holds the message, so it reads from top to bottom.
    for (size_t lower = 0; lower < bands.size(); ++lower) {
        if (room(bands[lower]) < buttonHeight) continue;
        // The decrement sits in the test, so the unsigned index stops at lower + 1 without
        // wrapping.
        for (size_t upper = bands.size(); upper-- > lower + 1;)
            if (room(bands[upper]) >= messageHeight)
                return TutorialMessagePlace{centre(bands[upper]), centre(bands[lower])};
    }
    return std::nullopt;
}

}  // namespace ropemaze
