/*
 * Each frame goes through RenderFrame: the draw list is emptied, the enabled renderers and debug
 * lines are added through the main camera's view, the draw sources follow, and then the device
 * draws the list. The list, view and debug lines stay in members afterwards, so they can be
 * inspected until the next frame. Without a device the list is still built and only the drawing is
 * left out.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"

namespace engine {

RenderSystem::RenderSystem(std::unique_ptr<RenderDevice> device) : device_(std::move(device)) {
    if (!device_) device_ = RenderDevice::CreateOffscreen(Screen::Width(), Screen::Height());
    if (!device_) Log::Error("RenderSystem: no render device; frames are not drawn");
    SyncScreenSize();
}

RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<RenderSystem>() : nullptr;
}

void RenderSystem::SyncScreenSize() {
    if (device_) Screen::SetSize(device_->Width(), device_->Height());
}

void RenderSystem::AddDrawSource(DrawSource& source) {
    // A source added twice keeps one entry, so it submits once per frame and a single removal
    // undoes every add.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end())
        sources_.push_back(&source);
}

void RenderSystem::RemoveDrawSource(DrawSource& source) {
    std::erase(sources_, &source);
}

void RenderSystem::AddDeviceOverlay(DeviceOverlay& overlay) {
    if (std::find(overlays_.begin(), overlays_.end(), &overlay) == overlays_.end())
        overlays_.push_back(&overlay);
}

void RenderSystem::RemoveDeviceOverlay(DeviceOverlay& overlay) {
    std::erase(overlays_, &overlay);
}

void RenderSystem::DrawDebugLine(Vector3 from, Vector3 to, Color color) {
    if (RenderSystem* system = Current()) system->debugLines_.push_back({from, to, color});
}

void RenderSystem::SubmitDebugLines() {
    constexpr float kHalfWidth = 1;
    // The highest order an int32_t holds, so no renderer's sortingOrder can rank above the debug
    // lines.
    const DrawKey key{DrawPass::World, std::numeric_limits<int32_t>::max(), 0};
    for (const DebugLine& line : debugLines_) {
        Vector2 a = view_.WorldToScreen(line.from), b = view_.WorldToScreen(line.to);
        Vector2 along = b - a;
        float length = along.Magnitude();
        // A segment seen end-on still shows as a dot.
        Vector2 dir = length > 1e-4f ? along / length : Vector2{1, 0};
        Vector2 side{-dir.y * kHalfWidth, dir.x * kHalfWidth};
        // Both ends move out by half the width, which gives a zero-length segment an area: one at
        // (10, 10) covers 9 to 11 on both axes.
        a = a - dir * kHalfWidth;
        b = b + dir * kHalfWidth;
        Color32 c = Color32::From(line.color);
        list_.AddQuad(nullptr,
                      {DrawVertex{a - side, c, {0, 0}}, DrawVertex{b - side, c, {1, 0}},
                       DrawVertex{b + side, c, {1, 1}}, DrawVertex{a + side, c, {0, 1}}},
                      key);
    }
}

void RenderSystem::OnRender() {
    RenderFrame();
}

void RenderSystem::RenderFrame() {
    list_.Clear();
    Camera* camera = Camera::Main();
    hasView_ = camera != nullptr;
    Color background = Color::Black();
    if (camera) {
        view_ = RenderView::FromCamera(*camera);
        background = camera->BackgroundColor();
        Renderer::ForEachEnabled([&](Renderer& r) { r.Submit(list_, view_); });
        // After the renderers, so a line queued during a Submit still makes this frame; one queued
        // by a draw source waits for the next.
        SubmitDebugLines();
    }
    // Done with or without a camera, so lines queued while there is none are dropped instead of
    // piling up. The swap also lets the two vectors reuse their memory.
    lastDebugLines_.swap(debugLines_);
    debugLines_.clear();
    // By index: a source may add or remove sources while it draws.
    for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->SubmitDraws(list_);
    if (!device_) return;
    device_->BeginFrame(background);
    device_->Draw(list_);
    for (size_t i = 0; i < overlays_.size(); ++i) overlays_[i]->DrawOverlay(*device_);
    device_->Present();
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& file) const {
    return device_ && device_->SaveScreenshot(file);
}

Color32 RenderSystem::ReadPixel(Vector2 p) const {
    if (!device_) return {0, 0, 0, 0};
    // A plain cast rounds toward zero and would turn -0.5 into pixel 0; floor gives -1.
    return device_->ReadPixel(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

}  // namespace engine
