/*
 * Implements the parts of the coroutine types that talk to the scheduler. Each wait leaves its
 * kind and its condition in the waiting routine's promise, where RoutineScheduler reads them on
 * its frame pass. The promise's scheduler pointer is set at launch, so these waits work only
 * inside a routine that a scheduler has started.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // Game logic raises no errors; one that escapes a routine ends that routine only.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        // Ownership moves with the handle: left in both objects, the coroutine frame would be
        // destroyed twice.
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::await_suspend(Handle parent) {
    auto& pp = parent.promise();
    RoutineScheduler* s = pp.scheduler;
    RoutineHandle child = s->StartChild(std::move(*this), pp.id);
    if (!s->IsRunning(child)) return false;  // finished at once: carry on without waiting
    // The child's end resumes this routine, not the frame pass: Finish compares pp.child with the
    // id of the child that completed.
    pp.wait = WaitKind::Child;
    pp.child = child.Id();
    return true;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::Frame;
    // Called in frame 41 this stores 42, so a pass still running in frame 41 leaves the routine
    // waiting.
    p.until = static_cast<double>(p.scheduler->Clock().frameCount + 1);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::Scaled;
    p.until = p.scheduler->Clock().time + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::Real;
    p.until = p.scheduler->Clock().realtimeSinceStartup + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::Predicate;
    p.predicate = predicate;
}

}  // namespace engine
