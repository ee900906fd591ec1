#pragma once
// The stand-in's clock of pending answers: actions due at a time on the engine's unscaled
// clock, run in the order they fall due (equal times: the order they were scheduled in).
// Actions scheduled while the due ones run join the same pass when they are due already, so
// an answer "at once" to a call made inside a handler still comes in the same frame.

#include <cstdint>
#include <functional>
#include <vector>

namespace sdk::ads {

class AdTimeline {
public:
    using Id = uint64_t;

    Id At(double due, std::function<void()> action);
    void Cancel(Id id);
    void Clear() { pending_.clear(); }
    bool Empty() const { return pending_.empty(); }

    // Runs every action due at `now`.
    void RunDue(double now);

private:
    struct Pending {
        double due;
        Id id;
        std::function<void()> action;
    };
    std::vector<Pending> pending_;
    Id lastId_ = 0;
};

}  // namespace sdk::ads
