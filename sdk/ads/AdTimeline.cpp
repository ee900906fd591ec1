/*
 * Keeps pending actions unsorted and searches for the earliest due one before each run, so actions
 * added or cancelled by a running one are taken into account.
 */
#include "sdk/ads/AdTimeline.h"

#include <algorithm>

namespace sdk::ads {

AdTimeline::Id AdTimeline::At(double due, std::function<void()> action) {
    pending_.push_back({due, ++lastId_, std::move(action)});
    return lastId_;
}

void AdTimeline::Cancel(Id id) {
    std::erase_if(pending_, [id](const Pending& p) { return p.id == id; });
}

void AdTimeline::RunDue(double now) {
    // A handler that keeps scheduling answers due at once would never let the frame end.
    for (int guard = 0; guard < 10000; ++guard) {
        auto next = pending_.end();
        for (auto it = pending_.begin(); it != pending_.end(); ++it)
            if (it->due <= now && (next == pending_.end() || it->due < next->due ||
                                   (it->due == next->due && it->id < next->id)))
                next = it;
        if (next == pending_.end()) return;
        // Moved out and erased before it runs, because the action may schedule more and so
        // invalidate iterators into the vector.
        std::function<void()> action = std::move(next->action);
        pending_.erase(next);
        action();
    }
}

}  // namespace sdk::ads
