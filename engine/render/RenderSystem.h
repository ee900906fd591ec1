#pragma once
// Draws a frame at the end of every engine frame: the world renderers through the main
// camera, then every draw source (the UI canvases), all through one DrawList sorted by its
// keys, into the render device (a window or an offscreen frame). Without a main camera
// only the draw sources are drawn, over black.

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Vector.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderView.h"

namespace engine {

class RenderDevice;

// A world segment drawn for one frame over everything in the world, for looking at shapes
// while developing (box outlines, probe radii).
struct DebugLine {
    Vector3 from, to;
    Color color;
};

// Something outside the world renderers that draws every frame (the UI, debug overlays).
class DrawSource {
public:
    virtual ~DrawSource() = default;
    // Called once per frame after the world renderers have submitted.
    virtual void SubmitDraws(DrawList& list) = 0;
};

// Something that draws straight into the device after the frame's draw list and before the
// frame is shown, with a renderer of its own (the debug panel).
class DeviceOverlay {
public:
    virtual ~DeviceOverlay() = default;
    virtual void DrawOverlay(RenderDevice& device) = 0;
};

class RenderSystem final : public EngineSystem {
public:
    // Draws into `device`; null makes an offscreen frame of the current Screen size. The
    // Screen size follows the device's frame.
    explicit RenderSystem(std::unique_ptr<RenderDevice> device = nullptr);
    ~RenderSystem() override;

    // The render system of the current engine, or null.
    static RenderSystem* Current();

    void OnRender() override;
    // Draws a frame now, outside the engine's frame (tools that want a picture at once).
    void RenderFrame();

    RenderDevice* Device() const { return device_.get(); }
    // Call after the device's frame changed size (window resize).
    void SyncScreenSize();

    // Sources are not owned; remove a source before it dies.
    void AddDrawSource(DrawSource& source);
    void RemoveDrawSource(DrawSource& source);
    // Overlays are not owned either; they draw in the order added.
    void AddDeviceOverlay(DeviceOverlay& overlay);
    void RemoveDeviceOverlay(DeviceOverlay& overlay);

    // The list drawn by the last frame (sorted), for tests and statistics.
    const DrawList& LastFrame() const { return list_; }
    // The world view of the last frame (main camera), or null before the first frame or
    // without a camera.
    const RenderView* LastView() const { return hasView_ ? &view_ : nullptr; }

    // Draws a 2-pixel line between two world points over the world in the next frame only;
    // callers that want it to stay draw it every frame. Without a render system it is
    // dropped.
    static void DrawDebugLine(Vector3 from, Vector3 to, Color color = Color::White());
    // The debug lines waiting for the next frame, and those the last frame drew.
    const std::vector<DebugLine>& PendingDebugLines() const { return debugLines_; }
    const std::vector<DebugLine>& LastDebugLines() const { return lastDebugLines_; }

    // The last frame as a PNG file.
    bool SaveScreenshot(const std::filesystem::path& file) const;
    // A pixel of the last frame at a screen point (origin bottom-left).
    Color32 ReadPixel(Vector2 screenPoint) const;

private:
    void SubmitDebugLines();

    std::unique_ptr<RenderDevice> device_;
    std::vector<DrawSource*> sources_;
    std::vector<DeviceOverlay*> overlays_;
    DrawList list_;
    RenderView view_;
    bool hasView_ = false;
    std::vector<DebugLine> debugLines_, lastDebugLines_;
};

}  // namespace engine
