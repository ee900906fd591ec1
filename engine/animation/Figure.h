#pragma once
// A figure: a small rig of sprite parts (FigureData) animated by named keyframed animations,
// the game's characters, dogs and dog heads. Animations play on tracks; track 0 is the base
// and higher tracks apply over it (only the properties they key). Playing an animation can
// mix from the one it replaces over a short time. Time runs with the game's scaled time.
//
// Inside a canvas the figure draws as part of the UI, in hierarchy order, one figure unit
// being `uiUnitPixels` reference pixels; elsewhere it draws in the world, one figure unit
// being one world unit.

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/FigureData.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasDrawable.h"

namespace engine {

class Figure : public Renderer, public CanvasDrawable {
    ENGINE_TYPE(Figure)
public:
    void Fields(FieldVisitor& v) override;

    AssetRef<FigureData> data;
    std::string animation;  // started on track 0 when the figure is created; may be empty
    bool loop = true;       // whether that start animation loops
    float timeScale = 1;
    Color color = Color::White();  // multiplies every part
    float uiUnitPixels = 100;      // reference pixels per figure unit inside a canvas

    // Starts `name` on `track`, from its beginning. False (and a warning) when the figure
    // has no animation of that name; the track then keeps what it was playing.
    bool Play(std::string_view name, bool loop = true, int track = 0, float mixSeconds = 0);
    void Stop(int track = 0);
    // Name of the animation on a track, empty when none.
    const std::string& CurrentAnimation(int track = 0) const;
    float TrackTime(int track = 0) const;
    // A non-looping animation that has reached its end (it holds its last pose).
    bool IsComplete(int track = 0) const;

    // Advances every track by `seconds` of figure time and poses the parts.
    void Advance(float seconds);
    const std::vector<PartPose>& Pose() const { return pose_; }
    // Part i's placement in world space (includes the figure's transform and unit scale).
    Matrix4x4 PartToWorld(size_t i) const;
    // Part indices in draw order.
    const std::vector<size_t>& DrawOrder() const { return drawOrder_; }
    // Figure units per world unit of the object: 1 in the world, uiUnitPixels in a canvas.
    float UnitScale() const;

    // The part's current sprite (cached), or null.
    Sprite* PartSprite(size_t i);
    // Part i's quad corners in world space (lower-left, lower-right, upper-right, upper-left);
    // false when the part shows no sprite.
    bool PartCorners(size_t i, Vector3 (&out)[4]);

    void Submit(DrawList& list, const RenderView& view) override;
    Bounds WorldBounds() const override;
    void DrawInCanvas(UIDrawContext& context) override;

    void OnCreate() override;
    void OnUpdate() override;

private:
    struct Track {
        const FigureAnimation* anim = nullptr;
        std::string name;
        float time = 0;
        bool loop = true;
        const FigureAnimation* from = nullptr;  // mixing out
        float fromTime = 0;
        bool fromLoop = true;
        float mixTime = 0, mixDuration = 0;
        // The data each animation lives in, held while the track plays it: the figure's data
        // may change meanwhile.
        AssetRef<FigureData> animData, fromData;
    };
    static float Wrap(const FigureAnimation& a, float time, bool loop);
    void Evaluate();
    void PrepareRig();

    std::vector<Track> tracks_;
    std::vector<PartPose> pose_, scratch_;
    std::vector<int> parentOf_;
    std::vector<size_t> drawOrder_;
    AssetRef<FigureData> rigFor_;  // held, so no other data can take its address
    struct SpriteSlot {
        std::string_view path;
        AssetRef<Sprite> sprite;
    };
    std::vector<SpriteSlot> sprites_;  // per part: the last path looked up and its sprite
};

}  // namespace engine
