#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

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
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end())
        sources_.push_back(&source);
}

void RenderSystem::RemoveDrawSource(DrawSource& source) {
    std::erase(sources_, &source);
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
    }
    // By index: a source may add or remove sources while it draws.
    for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->SubmitDraws(list_);
    if (!device_) return;
    device_->BeginFrame(background);
    device_->Draw(list_);
    device_->Present();
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& file) const {
    return device_ && device_->SaveScreenshot(file);
}

Color32 RenderSystem::ReadPixel(Vector2 p) const {
    if (!device_) return {0, 0, 0, 0};
    return device_->ReadPixel(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

}  // namespace engine
