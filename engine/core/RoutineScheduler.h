#pragma once
// Runs the engine's timed routines. Owned by the engine; one resume pass per frame.

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

struct TimeState;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time) : time_(time) {}
    ~RoutineScheduler();

    // Starts a routine owned by `owner` and runs it up to its first wait.
    RoutineHandle Start(Routine routine, ObjectHandle owner);
    // Starts a routine that `parent` waits for; it belongs to the parent's owner.
    RoutineHandle StartChild(Routine routine, uint64_t parent);
    void Stop(RoutineHandle handle);
    void StopAllOwnedBy(ObjectHandle owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const;

    // The frame's resume pass.
    void ResumeReady();

    const TimeState& Clock() const { return time_; }

private:
    struct Record {
        uint64_t id = 0;
        ObjectHandle owner;
        uint64_t parent = 0;
        Routine::Handle handle;
        bool running = false;  // inside resume: cannot be destroyed right now
        bool stopped = false;
    };

    RoutineHandle Launch(Routine routine, ObjectHandle owner, uint64_t parent);
    bool IsReady(const Routine::promise_type& p) const;
    void Resume(size_t index);
    void Finish(size_t index);          // the routine completed or was stopped
    size_t IndexOf(uint64_t id) const;  // SIZE_MAX when absent
    void Compact();

    const TimeState& time_;
    std::vector<Record> records_;
    uint64_t nextId_ = 1;
    int passDepth_ = 0;
    bool needsCompact_ = false;
};

}  // namespace engine
