#pragma once
// Timed routines: C++20 coroutines run by the engine's frame loop, started on a component.
//
//     Routine Blink(Image* img) {
//         img->SetEnabled(false);
//         co_await WaitForSeconds{0.5f};   // scaled time: stops under a time scale of 0
//         img->SetEnabled(true);
//         co_await NextFrame{};
//         co_await OtherRoutine();         // runs the nested routine to its end
//     }
//     component.StartRoutine(Blink(img));
//
// A started routine runs at once up to its first wait; waits are checked once per frame
// after the OnUpdate pass. Pass coroutine parameters by value: the caller's locals are gone
// by the time the routine resumes.

#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

class RoutineScheduler;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind : uint8_t { None, Frame, Scaled, Real, Child, Predicate };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;    // frame number or time, by kind
        uint64_t child = 0;  // routine id waited for
        std::function<bool()> predicate;
        RoutineScheduler* scheduler = nullptr;
        uint64_t id = 0;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    ~Routine();

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // `co_await SubRoutine()`: runs the nested routine, resuming the caller when it ends.
    bool await_ready() const noexcept { return !handle_; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// Waits for the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits `seconds` of scaled time. Holds no state, so one instance can be shared.
struct WaitForSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits `seconds` of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits until the predicate holds (checked once per frame; at once first).
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Names a started routine so it can be stopped; stale handles are harmless.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    uint64_t Id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    bool operator==(const RoutineHandle&) const = default;

private:
    uint64_t id_ = 0;
};

}  // namespace engine
