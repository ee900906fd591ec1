/*
 * Turns the animations on a figure's tracks into one pose and draws it as sprite quads. A
 * successful Play, Stop on an existing track, and Advance all end in Evaluate, which rebuilds
 * pose_ from the setup pose and applies the tracks in index order. Play and Evaluate rerun
 * PrepareRig when the data is no longer the one held in rigFor_, since parent links and draw order
 * belong to one rig. Drawing and bounds both go through PartCorners, which joins the cached sprite
 * of a part with its world placement.
 */
#include "engine/animation/Figure.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Color32.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIDrawContext.h"

namespace engine {

namespace {
const std::string kNone;
}

void Figure::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("data", data);
    v("animation", animation);
    v("loop", loop);
    v("timeScale", timeScale);
    v("color", color);
    v("uiUnitPixels", uiUnitPixels);
}

void Figure::OnCreate() {
    PrepareRig();
    if (!animation.empty()) Play(animation, loop);
    // Play has already posed the figure if it succeeded; this covers a figure with no start
    // animation or an unknown one.
    Evaluate();
}

void Figure::PrepareRig() {
    FigureData* d = data.Get();
    rigFor_.Hold(d);
    parentOf_.clear();
    drawOrder_.clear();
    if (!d) return;
    for (const FigurePart& p : d->parts) {
        // A parent name that matches no part also gives -1, so that part hangs from the root.
        int parent = p.parent.empty() ? -1 : d->FindPart(p.parent);
        parentOf_.push_back(parent);
    }
    // A part naming itself or a descendant as parent would loop: such parts hang from the root.
    for (size_t i = 0; i < parentOf_.size(); ++i) {
        size_t steps = 0;
        // A chain without a loop has fewer steps than there are parts, so exceeding the part count
        // proves a loop. With two parts naming each other, part 0 counts 3 steps and is cut to the
        // root; part 1 then counts 1 step and stays its child. Without the cut the walk in
        // PartToWorld would not end.
        for (int p = parentOf_[i]; p >= 0 && steps <= parentOf_.size(); p = parentOf_[p]) ++steps;
        if (steps > parentOf_.size()) parentOf_[i] = -1;
    }
    drawOrder_.resize(d->parts.size());
    std::iota(drawOrder_.begin(), drawOrder_.end(), size_t{0});
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                     [d](size_t a, size_t b) { return d->parts[a].order < d->parts[b].order; });
}

bool Figure::Play(std::string_view name, bool loopIt, int track, float mixSeconds) {
    const FigureData* d = data.Get();
    if (d != rigFor_.Get()) PrepareRig();
    const FigureAnimation* a = d ? d->FindAnimation(name) : nullptr;
    // A negative track ends here too, before it can be cast to an index.
    if (!a || track < 0) {
        Log::Warning("Figure '" + Owner().Name() + "' has no animation '" + std::string(name) +
                     "'");
        return false;
    }
    if (tracks_.size() <= static_cast<size_t>(track))
        tracks_.resize(static_cast<size_t>(track) + 1);
    Track& t = tracks_[static_cast<size_t>(track)];
    // A mix needs something to mix from, so an empty track starts the new animation at once. Only
    // one outgoing animation is kept: a Play during a mix drops the older one.
    if (mixSeconds > 0 && t.anim) {
        t.from = t.anim;
        // This must come before animData is changed below, because t.from points into the data
        // that animData holds.
        t.fromData.Hold(t.animData.Get());
        t.fromTime = t.time;
        t.fromLoop = t.loop;
        t.mixTime = 0;
        t.mixDuration = mixSeconds;
    } else {
        t.from = nullptr;
        t.fromData.Hold(nullptr);
    }
    t.anim = a;
    t.animData.Hold(data.Get());
    t.name = std::string(name);
    t.time = 0;
    t.loop = loopIt;
    Evaluate();
    return true;
}

void Figure::Stop(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
    // A fresh Track drops the animation, any mix and the data they held. The slot itself stays, so
    // higher tracks keep their index.
    tracks_[static_cast<size_t>(track)] = Track{};
    Evaluate();
}

const std::string& Figure::CurrentAnimation(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return kNone;
    return tracks_[static_cast<size_t>(track)].name;
}

float Figure::TrackTime(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return 0;
    return tracks_[static_cast<size_t>(track)].time;
}

bool Figure::IsComplete(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return false;
    const Track& t = tracks_[static_cast<size_t>(track)];
    // The time of a non-looping track keeps growing in Advance, so this stays true until the track
    // is played again or stopped. An empty track is not complete.
    return t.anim && !t.loop && t.time >= t.anim->duration;
}

// Maps a track's time into the animation: with duration 2, time 5 gives 1 when looping and 2 when
// not. The early return also keeps a zero duration out of fmod.
float Figure::Wrap(const FigureAnimation& a, float time, bool loopIt) {
    if (a.duration <= 0) return 0;
    if (!loopIt) return std::min(time, a.duration);
    return std::fmod(time, a.duration);
}

void Figure::Advance(float seconds) {
    float dt = seconds * timeScale;
    for (Track& t : tracks_) {
        if (!t.anim) continue;
        t.time += dt;
        // Keep looping times small so float precision does not drift on long sessions.
        if (t.loop && t.anim->duration > 0 && t.time >= t.anim->duration)
            t.time = std::fmod(t.time, t.anim->duration);
        if (t.from) {
            // The outgoing animation keeps moving while it fades. Its time is not wrapped here;
            // Evaluate does that through Wrap.
            t.fromTime += dt;
            t.mixTime += dt;
            if (t.mixTime >= t.mixDuration) {
                t.from = nullptr;
                t.fromData.Hold(nullptr);
            }
        }
    }
    Evaluate();
}

void Figure::OnUpdate() {
    Advance(Time::DeltaTime());
}

void Figure::Evaluate() {
    const FigureData* d = data.Get();
    if (!d) {
        pose_.clear();
        return;
    }
    if (d != rigFor_.Get()) PrepareRig();
    // Starting again from the setup pose each time lets a property return to its setup value once
    // no track keys it.
    d->SetupPose(pose_);
    for (const Track& t : tracks_) {
        if (!t.anim) continue;
        if (t.from) {
            // Both animations are applied over the same result of the lower tracks, so parts that
            // neither of them keys come out equal and the blend leaves them as they were.
            scratch_ = pose_;
            d->Apply(*t.from, Wrap(*t.from, t.fromTime, t.fromLoop), scratch_);
            d->Apply(*t.anim, Wrap(*t.anim, t.time, t.loop), pose_);
            // Share of the new animation: 0.1 s into a 0.4 s mix gives 0.25, so three quarters
            // still come from the old one.
            float k = t.mixDuration > 0 ? std::clamp(t.mixTime / t.mixDuration, 0.0f, 1.0f) : 1;
            for (size_t i = 0; i < pose_.size(); ++i)
                pose_[i] = PartPose::Lerp(scratch_[i], pose_[i], k);
        } else {
            d->Apply(*t.anim, Wrap(*t.anim, t.time, t.loop), pose_);
        }
    }
}

float Figure::UnitScale() const {
    return Canvas::Of(Owner()) ? uiUnitPixels : 1.0f;
}

// Expects i to be within the pose; PartCorners and FigureAttachment::Follow check that before
// calling.
Matrix4x4 Figure::PartToWorld(size_t i) const {
    Matrix4x4 m = Matrix4x4::Identity();
    // Walk up to the root part, composing local placements.
    for (int p = static_cast<int>(i); p >= 0; p = parentOf_[static_cast<size_t>(p)]) {
        const PartPose& pp = pose_[static_cast<size_t>(p)];
        // Each parent's matrix goes on the left, so a point passes through the part's own
        // placement first and the root part's last. The unit scale and the object's transform
        // follow after the loop.
        m = Matrix4x4::TRS({pp.position.x, pp.position.y, 0}, Quaternion::Euler(0, 0, pp.rotation),
                           {pp.scale.x, pp.scale.y, 1}) *
            m;
    }
    float u = UnitScale();
    return GetTransform().LocalToWorld() * Matrix4x4::TRS({}, Quaternion::Identity(), {u, u, 1}) *
           m;
}

Sprite* Figure::PartSprite(size_t i) {
    if (i >= pose_.size()) return nullptr;
    // A different part count discards every slot, since the slots are matched to parts by index.
    if (sprites_.size() != pose_.size()) sprites_.assign(pose_.size(), {});
    SpriteSlot& slot = sprites_[i];
    std::string_view path = pose_[i].sprite;
    if (path.empty()) return nullptr;
    // Compares where the path text lies and its length, not its characters, so a part whose sprite
    // has not changed costs neither a string comparison nor a load.
    if (slot.path.data() != path.data() || slot.path.size() != path.size()) {
        slot.path = path;
        slot.sprite.Hold(Resources::Load<Sprite>(path));
    }
    return slot.sprite.Get();
}

bool Figure::PartCorners(size_t i, Vector3 (&out)[4]) {
    const Sprite* s = PartSprite(i);
    if (!s) return false;
    Vector2 size = s->Size();
    // The pivot is a fraction of the size and lands on the part's origin: a 2 by 4 sprite with
    // pivot (0.5, 0) spans x from -1 to 1 and y from 0 to 4.
    float x0 = -s->Pivot().x * size.x, x1 = x0 + size.x;
    float y0 = -s->Pivot().y * size.y, y1 = y0 + size.y;
    Matrix4x4 m = PartToWorld(i);
    out[0] = m.MultiplyPoint({x0, y0, 0});
    out[1] = m.MultiplyPoint({x1, y0, 0});
    out[2] = m.MultiplyPoint({x1, y1, 0});
    out[3] = m.MultiplyPoint({x0, y1, 0});
    return true;
}

void Figure::Submit(DrawList& list, const RenderView& view) {
    if (Canvas::Of(Owner())) return;  // drawn with its canvas instead
    float depth = -view.Depth(GetTransform().Position());
    for (size_t i : drawOrder_) {
        Vector3 w[4];
        Color c = color * pose_[i].color;
        // Testing alpha first spares fully transparent parts the sprite lookup. Once PartCorners
        // succeeds, PartSprite below cannot be null.
        if (c.a <= 0 || !PartCorners(i, w)) continue;
        const Sprite* s = PartSprite(i);
        Vector2 uv0 = s->UvMin(), uv1 = s->UvMax();
        Color32 k = Color32::From(c);
        // The lower corners take uv1.y and the upper ones uv0.y, because v runs down the picture
        // while y runs up in the world.
        std::array<DrawVertex, 4> q{{{view.WorldToScreen(w[0]), k, {uv0.x, uv1.y}},
                                     {view.WorldToScreen(w[1]), k, {uv1.x, uv1.y}},
                                     {view.WorldToScreen(w[2]), k, {uv1.x, uv0.y}},
                                     {view.WorldToScreen(w[3]), k, {uv0.x, uv0.y}}}};
        // All parts share one sorting order and depth, so only the sequence of these calls carries
        // the draw order.
        list.AddQuad(s->GetTexture(), q, {DrawPass::World, sortingOrder, depth});
    }
}

void Figure::DrawInCanvas(UIDrawContext& context) {
    float alpha = CanvasGroup::AlphaOf(Owner());
    for (size_t i : drawOrder_) {
        Vector3 w[4];
        Color c = color * pose_[i].color;
        // The group's alpha is applied before the test, so a fully faded group draws nothing.
        c.a *= alpha;
        if (c.a <= 0 || !PartCorners(i, w)) continue;
        const Sprite* s = PartSprite(i);
        context.AddQuad(s->GetTexture(),
                        {Vector2(w[0]), Vector2(w[1]), Vector2(w[2]), Vector2(w[3])}, s->UvMin(),
                        s->UvMax(), c);
    }
}

Bounds Figure::WorldBounds() const {
    auto* self = const_cast<Figure*>(this);  // sprite lookups are cached, not observable state
    std::vector<Vector3> points;
    for (size_t i = 0; i < pose_.size(); ++i) {
        Vector3 w[4];
        // Transparent parts still count here, unlike in drawing; only parts without a sprite are
        // left out.
        if (self->PartCorners(i, w)) points.insert(points.end(), std::begin(w), std::end(w));
    }
    if (points.empty()) return {GetTransform().Position(), {}};
    return Bounds::Enclosing(points.begin(), points.end());
}

}  // namespace engine
