/*
 * Keeps started coroutines in one vector of records and resumes those whose wait is over. Launch
 * takes the coroutine's handle and runs it to its first wait; ResumeReady later checks the waits,
 * and a child that completes resumes its waiting parent directly. A resumed routine can start or
 * stop others, so records are addressed by index across a resume, and while passDepth_ is above
 * zero Launch and Stop leave erasing for later so that those indexes hold.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

namespace {
// Frame times are sums of float steps; a wait of exactly 0.15 s must end in the frame in
// which 0.15 s has passed even if the sum lands a hair short.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& r : records_)
        if (r.handle) r.handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Routine routine, ObjectHandle owner) {
    return Launch(std::move(routine), owner, 0);
}

RoutineHandle RoutineScheduler::StartChild(Routine routine, uint64_t parent) {
    size_t pi = IndexOf(parent);
    ObjectHandle owner = pi == SIZE_MAX ? ObjectHandle{} : records_[pi].owner;
    return Launch(std::move(routine), owner, parent);
}

RoutineHandle RoutineScheduler::Launch(Routine routine, ObjectHandle owner, uint64_t parent) {
    Routine::Handle h = routine.Release();
    // An empty routine yields the zero handle, which IsRunning reports as not running.
    if (!h) return {};
    uint64_t id = nextId_++;
    // Set before the first resume, because the waits inside the routine read both from the
    // promise.
    h.promise().scheduler = this;
    h.promise().id = id;
    records_.push_back({id, owner, parent, h, false, false});
    // With the depth raised, a Stop called from inside the routine erases no records, which could
    // shift the index Resume still uses.
    ++passDepth_;
    Resume(records_.size() - 1);
    --passDepth_;
    if (passDepth_ == 0) Compact();
    return RoutineHandle(id);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    size_t i = IndexOf(handle.Id());
    if (i == SIZE_MAX) return;
    // Nested routines this one waits for stop with it.
    for (size_t j = 0; j < records_.size(); ++j)
        if (records_[j].parent == handle.Id() && !records_[j].stopped)
            Stop(RoutineHandle(records_[j].id));
    Record& r = records_[i];
    r.stopped = true;
    // A routine may stop itself, and a coroutine must not be destroyed while it executes. It is
    // only marked here; Resume passes it to Finish once control comes back.
    if (!r.running && r.handle) {
        r.handle.destroy();
        r.handle = {};
    }
    needsCompact_ = true;
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::StopAllOwnedBy(ObjectHandle owner) {
    for (size_t i = 0; i < records_.size(); ++i)
        if (records_[i].owner == owner && !records_[i].stopped) Stop(RoutineHandle(records_[i].id));
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    size_t i = IndexOf(handle.Id());
    return i != SIZE_MAX && !records_[i].stopped;
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(records_.begin(), records_.end(),
                                             [](const Record& r) { return !r.stopped; }));
}

bool RoutineScheduler::IsReady(const Routine::promise_type& p) const {
    switch (p.wait) {
        case Routine::WaitKind::None:
            return true;
        case Routine::WaitKind::Frame:
            return static_cast<double>(time_.frameCount) >= p.until;
        case Routine::WaitKind::Scaled:
            // With until at 2.15 and the clock at 2.1499995, the sum is 2.1500005 and the wait
            // ends in this frame.
            return time_.time + kTimeEpsilon >= p.until;
        case Routine::WaitKind::Real:
            return time_.realtimeSinceStartup + kTimeEpsilon >= p.until;
        case Routine::WaitKind::Child:
            return false;  // resumed by the child's end
        case Routine::WaitKind::Predicate:
            return p.predicate();
    }
    return false;
}

void RoutineScheduler::ResumeReady() {
    ++passDepth_;
    // Routines started during the pass already ran up to their first wait: leave them.
    const size_t count = records_.size();
    for (size_t i = 0; i < count; ++i) {
        Record& r = records_[i];
        if (r.stopped || r.running || !r.handle) continue;
        if (!IsReady(r.handle.promise())) continue;
        Resume(i);
    }
    --passDepth_;
    Compact();
}

void RoutineScheduler::Resume(size_t index) {
    Routine::Handle h = records_[index].handle;
    // Cleared before resuming, since the routine's next co_await writes its new wait into these
    // same fields.
    h.promise().wait = Routine::WaitKind::None;
    h.promise().predicate = nullptr;
    records_[index].running = true;
    h.resume();  // may start routines: records_ can grow and move
    Record& r = records_[index];
    r.running = false;
    if (r.stopped || h.done()) Finish(index);
}

void RoutineScheduler::Finish(size_t index) {
    Record& r = records_[index];
    bool completed = !r.stopped;
    if (r.handle) r.handle.destroy();
    r.handle = {};
    r.stopped = true;
    needsCompact_ = true;
    if (!completed || r.parent == 0) return;
    size_t pi = IndexOf(r.parent);
    if (pi == SIZE_MAX) return;
    Record& parent = records_[pi];
    // A child that ends within its own launch finds the parent still running inside await_suspend,
    // which then returns false to carry on; resuming it here as well would run it twice.
    if (parent.stopped || parent.running || !parent.handle) return;
    auto& pp = parent.handle.promise();
    if (pp.wait == Routine::WaitKind::Child && pp.child == r.id) Resume(pi);
}

size_t RoutineScheduler::IndexOf(uint64_t id) const {
    // Ids count from 1, so 0 is free to mean no routine and no parent.
    if (id == 0) return SIZE_MAX;
    for (size_t i = 0; i < records_.size(); ++i)
        if (records_[i].id == id) return i;
    return SIZE_MAX;
}

void RoutineScheduler::Compact() {
    if (!needsCompact_) return;
    // A stopped record that is still running stays, because Resume reads it again after the
    // coroutine returns.
    std::erase_if(records_, [](const Record& r) { return r.stopped && !r.running && !r.handle; });
    needsCompact_ = false;
}

}  // namespace engine
