#pragma once
// A handle to a running animation. Made by the factories below, configured by chaining,
// run by the TweenSystem; a handle to a finished or killed tween is harmless (every call
// does nothing, queries read as inactive).
//
//     Tween::Scale(panel, 1, 0.15f).SetEase(Ease::OutBack).SetUnscaled().OnComplete(done);
//     Tween::To<float>(&group, [&group] { return group.Alpha(); },
//                      [&group](float a) { group.SetAlpha(a); }, 0, 0.5f);
//
// Settings (ease, delay, loops, clock, target) take effect only before the tween starts,
// that is before the first tween update that moves it. Defaults: OutQuad ease, one loop,
// no delay, scaled time. Transform tweens are bound to the transform's scene object, so they
// end (without completing) when it is destroyed; To() binds to the target passed, if any.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/KeyframeCurve.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

class Transform;
class TweenSystem;

class Tween {
public:
    Tween() = default;

    // Transform tweens (durations in seconds; positions in world units).
    static Tween Move(Transform& transform, Vector3 to, float duration);
    static Tween LocalMove(Transform& transform, Vector3 to, float duration);
    static Tween Scale(Transform& transform, Vector3 to, float duration);
    static Tween Scale(Transform& transform, float to, float duration);  // uniform
    // Through `points` in order from where the transform stands when the tween starts, along
    // straight segments; OnPointReached reports each point's index in `points`.
    static Tween Path(Transform& transform, std::vector<Vector3> points, float duration);

    // Any property through a getter and a setter (T: float, int, Vector2, Vector3, Color).
    // `target` (may be null) is the object whose destruction ends the tween.
    template <class T>
    static Tween To(const Object* target, std::function<T()> get, std::function<void(T)> set, T to,
                    float duration);
    // Same with a fixed start value instead of a getter.
    template <class T>
    static Tween FromTo(const Object* target, std::function<void(T)> set, T from, T to,
                        float duration);
    // Any custom driver.
    static Tween Drive(const Object* target, std::unique_ptr<TweenDriver> driver, float duration);

    // Widget and audio properties, bound to the component so its destruction ends the tween.
    // Duck-typed, so this module needs neither ui nor audio: W is anything with the named
    // getter and setter.
    template <class W>  // GetColor / SetColor
    static Tween Recolor(W& graphic, Color to, float duration);
    template <class W>  // Alpha / SetAlpha (canvas groups), else the alpha of GetColor / SetColor
    static Tween Fade(W& widget, float alpha, float duration);
    template <class W>  // FillAmount / SetFillAmount
    static Tween Fill(W& image, float amount, float duration);
    template <class W>  // Value / SetValue (listeners hear every step)
    static Tween Slide(W& slider, float value, float duration);
    template <class W>  // Volume / SetVolume
    static Tween Volume(W& source, float volume, float duration);
    template <class W>  // AnchoredPosition / SetAnchoredPosition
    static Tween AnchorMove(W& rect, Vector2 to, float duration);
    template <class W>  // the y of the anchored position alone
    static Tween AnchorMoveY(W& rect, float y, float duration);

    // Runs `action` after `delay` seconds.
    static Tween DelayedCall(float delay, std::function<void()> action);
    // Counts whole numbers from `from` to `to`, handing each new text to `setText`
    // ("1,234" with separators, "1234" without).
    static Tween Counter(const Object* target, std::function<void(const std::string&)> setText,
                         int from, int to, float duration, bool thousandsSeparators = true);

    // Kills every tween bound to the target (a transform means its scene object).
    static int KillTarget(const Object& target, bool complete = false);
    static int KillTarget(const Transform& transform, bool complete = false);

    // Settings.
    Tween& SetEase(Ease ease);
    Tween& SetEase(const KeyframeCurve& curve);
    Tween& SetDelay(float seconds);
    // `loops` < 0 loops without end.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Unscaled time ignores the time scale (0 pauses scaled tweens only).
    Tween& SetUnscaled(bool unscaled = true);
    Tween& SetTarget(const Object* target);

    // Callbacks, run on the main thread from the tween update.
    Tween& OnStart(std::function<void()> action);
    Tween& OnUpdate(std::function<void()> action);           // after every move
    Tween& OnStepComplete(std::function<void()> action);     // at the end of every loop
    Tween& OnComplete(std::function<void()> action);         // never after a kill
    Tween& OnKill(std::function<void()> action);             // when it dies, completed or not
    Tween& OnPointReached(std::function<void(int)> action);  // paths only

    // Control.
    void Pause();
    void Play();
    void Kill(bool complete = false);
    void Complete();  // jumps to the end and runs the completion

    bool IsActive() const;
    bool IsPlaying() const;                          // active and not paused
    bool IsComplete() const;                         // nested tweens that reached their end
    float Duration(bool includeLoops = true) const;  // -1 for endless loops
    float Elapsed() const;                           // seconds into the loops, delay excluded
    TweenId Id() const { return id_; }

protected:
    explicit Tween(TweenId id) : id_(id) {}
    TweenRecord* Record() const;

    TweenId id_;
};

template <class T>
Tween Tween::To(const Object* target, std::function<T()> get, std::function<void(T)> set, T to,
                float duration) {
    return Drive(target, std::make_unique<ValueDriver<T>>(std::move(get), std::move(set), to),
                 duration);
}

template <class T>
Tween Tween::FromTo(const Object* target, std::function<void(T)> set, T from, T to,
                    float duration) {
    auto driver = std::make_unique<ValueDriver<T>>(nullptr, std::move(set), to);
    driver->SetFrom(from);
    return Drive(target, std::move(driver), duration);
}

template <class W>
Tween Tween::Recolor(W& graphic, Color to, float duration) {
    W* w = &graphic;
    return To<Color>(
        w, [w] { return w->GetColor(); }, [w](Color c) { w->SetColor(c); }, to, duration);
}

template <class W>
Tween Tween::Fade(W& widget, float alpha, float duration) {
    W* w = &widget;
    if constexpr (requires { w->SetAlpha(w->Alpha()); }) {
        return To<float>(
            w, [w] { return w->Alpha(); }, [w](float a) { w->SetAlpha(a); }, alpha, duration);
    } else {
        return To<float>(
            w, [w] { return w->GetColor().a; },
            [w](float a) { w->SetColor(w->GetColor().WithAlpha(a)); }, alpha, duration);
    }
}

template <class W>
Tween Tween::Fill(W& image, float amount, float duration) {
    W* w = &image;
    return To<float>(
        w, [w] { return w->FillAmount(); }, [w](float f) { w->SetFillAmount(f); }, amount,
        duration);
}

template <class W>
Tween Tween::Slide(W& slider, float value, float duration) {
    W* w = &slider;
    return To<float>(
        w, [w] { return w->Value(); }, [w](float v) { w->SetValue(v); }, value, duration);
}

template <class W>
Tween Tween::Volume(W& source, float volume, float duration) {
    W* w = &source;
    return To<float>(
        w, [w] { return w->Volume(); }, [w](float v) { w->SetVolume(v); }, volume, duration);
}

template <class W>
Tween Tween::AnchorMove(W& rect, Vector2 to, float duration) {
    W* w = &rect;
    return To<Vector2>(
        w, [w] { return w->AnchoredPosition(); }, [w](Vector2 p) { w->SetAnchoredPosition(p); }, to,
        duration);
}

template <class W>
Tween Tween::AnchorMoveY(W& rect, float y, float duration) {
    W* w = &rect;
    return To<float>(
        w, [w] { return w->AnchoredPosition().y; },
        [w](float v) {
            w->SetAnchoredPosition({w->AnchoredPosition().x, v});
        },
        y, duration);
}

}  // namespace engine
