/*
 * Draws the debug windows over the game's frame with Dear ImGui and decides which input events the
 * game still gets. Mouse and touch presses arrive through HandleEvent or straight through
 * FeedPointer, are tested against the windows of the last drawn frame and wait in the shared
 * State. DrawOverlay then records where the frame lies, rebinds the renderer if the device
 * changed, hands the waiting pointer to Dear ImGui, builds the windows and renders them. The
 * render system and its device must exist before the panel is constructed; otherwise context_
 * stays null and nothing is drawn.
 */
#include "app/debugoverlay/DebugOverlay.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>
#include <imgui_internal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>

#include "app/debugoverlay/FrameStats.h"
#include "app/debugoverlay/MediationDebuggerWindow.h"
#include "app/debugoverlay/ObjectTreePage.h"
#include "app/debugoverlay/OptionsPage.h"
#include "app/debugoverlay/PanelCanvas.h"
#include "app/debugoverlay/PanelPointer.h"
#include "app/debugoverlay/StatsPage.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderDevice.h"
#include "sdk/ads/AdMediation.h"

namespace debugoverlay {

namespace {

// The panel's text face; Dear ImGui's built-in bitmap font is used when it is missing.
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Text height at scale 1; InitContext multiplies it by the output's scale.
constexpr float kFontPixels = 15.0f;

// A monotonic clock, so setting the system time cannot make a frame's span jump or turn negative.
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Output pixels to a frame-only renderer's: the vertices move by the frame's corner, and the
// clip rectangles, which the renderer reads relative to DisplayPos, follow.
void ShiftOntoFrame(ImDrawData& drawn, int frameX, int frameY) {
    // With the frame at the output's corner both coordinate systems agree.
    if (frameX == 0 && frameY == 0) return;
    const ImVec2 by(static_cast<float>(frameX), static_cast<float>(frameY));
    for (int i = 0; i < drawn.CmdListsCount; ++i)
        for (ImDrawVert& v : drawn.CmdLists[i]->VtxBuffer) {
            // With frameX 100, a vertex at output x 150 lands at 50 on the frame's renderer.
            v.pos.x -= by.x;
            v.pos.y -= by.y;
        }
    // The backend subtracts DisplayPos from each clip rectangle, so a clip edge at 150 also
    // becomes 50. Moving the vertices alone would cut the drawing off in the wrong place.
    drawn.DisplayPos.x += by.x;
    drawn.DisplayPos.y += by.y;
}

}  // namespace

// What the panel keeps between events and frames, held here so that the header needs none of these
// types.
struct DebugOverlay::State {
    PanelPointer pointer;
    // Sees each finger's down and up, apart from the pointer finger, and reports the tap that
    // toggles the panel.
    MultiFingerTap tap;
    long long pointerFinger = -1;  // the touch that is the panel's pointer
    FrameStats stats;
    StatsPage statsPage;
    MediationDebuggerWindow mediation;
    // Set by ShowPage and cleared once the tab bar has been drawn; while empty, the tab the user
    // chose stands.
    std::optional<PanelPage> requestedPage;
    // Each flag is true only after that backend's init succeeded, and guards its per-frame calls
    // and its shutdown. Without a window platformBackend stays false.
    bool platformBackend = false;
    bool rendererBackend = false;
    PanelCanvas canvas;  // the renderer that holds the font texture
    // The game's frame inside the output, as last drawn.
    int frameX = 0, frameY = 0, frameW = 0, frameH = 0;
};

// Adds the window's events to the engine's panel. A panel installed earlier on the engine alone
// gains its window here.
DebugOverlay& DebugOverlay::Install(engine::Application& app) {
    DebugOverlay& overlay = Install(app.GetEngine());
    // app_ marks that this step has run; a second pass would initialise the platform backend
    // twice.
    if (overlay.app_) return overlay;
    overlay.app_ = &app;
    if (engine::Window* window = app.GetWindow()) {
        // The backend attaches itself to the current context, and the constructor may have put
        // another one back.
        ImGui::SetCurrentContext(overlay.context_);
        overlay.state_->platformBackend = ImGui_ImplSDL2_InitForSDLRenderer(window->Native());
        // The filter holds a reference to the overlay, so the destructor has to clear it.
        app.SetEventFilter([&overlay](const SDL_Event& e) { return overlay.HandleEvent(e); });
    }
    return overlay;
}

DebugOverlay& DebugOverlay::Install(engine::Engine& engine) {
    // One panel for each engine: a second would draw and take input beside the first.
    if (DebugOverlay* existing = engine.GetSystem<DebugOverlay>()) return *existing;
    return engine.AddSystem<DebugOverlay>(engine);
}

DebugOverlay* DebugOverlay::Find() {
    return engine::Engine::HasCurrent() ? engine::Engine::Current().GetSystem<DebugOverlay>()
                                        : nullptr;
}

DebugOverlay::DebugOverlay(engine::Engine& engine)
    : engine_(engine),
      state_(std::make_unique<State>()),
      options_(std::make_unique<OptionsPage>()),
      inspector_(std::make_unique<ObjectTreePage>()) {
    render_ = engine.GetSystem<engine::RenderSystem>();
    // Without a device context_ stays null, which Drawing, HandleEvent and the destructor test, so
    // the object exists but does nothing.
    if (!render_ || !render_->Device()) {
        engine::Log::Warning("DebugOverlay: no render device; the debug panel cannot show");
        render_ = nullptr;
        return;
    }
    render_->AddDeviceOverlay(*this);
    // InitContext makes the panel's context current; any context that was current before is put
    // back afterwards.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    InitContext(*render_->Device());
    if (previous) ImGui::SetCurrentContext(previous);
}

DebugOverlay::~DebugOverlay() {
    // Events and draw calls are cut off first, so neither can reach a panel that is half torn
    // down.
    if (app_) app_->SetEventFilter(nullptr);
    if (render_) render_->RemoveDeviceOverlay(*this);
    if (!context_) return;
    // The backends shut down through the current context, so they go after this line and before
    // the context is destroyed.
    ImGui::SetCurrentContext(context_);
    if (state_->rendererBackend) ImGui_ImplSDLRenderer_Shutdown();
    if (state_->platformBackend) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
}

void DebugOverlay::InitContext(engine::RenderDevice& device) {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the layout is not worth a file in the player's folders
    io.LogFilename = nullptr;
    // The device's own size serves when there is no native renderer to ask for the output's size.
    int w = device.Width(), h = device.Height();
    if (device.Native()) SDL_GetRendererOutputSize(device.Native(), &w, &h);
    // Sized for the output's pixels: a phone's frame is twice the height of a desktop
    // window, and the panel must stay readable and pressable with a finger on both.
    const float scale = std::clamp(static_cast<float>(h) / 800.0f, 1.0f, 3.0f);
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    // Scales paddings and spacings but not text or the rounding set below, so those apply the
    // scale themselves. The call multiplies the present sizes, so it must run once per context.
    style.ScaleAllSizes(scale);
    style.Colors[ImGuiCol_WindowBg].w = 0.92f;
    style.WindowRounding = 4.0f * scale;
    std::error_code ec;
    // An output 1600 pixels high gives scale 2 and a 30 pixel font. Without the file the built-in
    // font is stretched by the same factor.
    if (std::filesystem::exists(kFontFile, ec))
        io.Fonts->AddFontFromFileTTF(kFontFile, kFontPixels * scale);
    else
        io.FontGlobalScale = scale;
    BindRenderer(device);
}

void DebugOverlay::BindRenderer(engine::RenderDevice& device) {
    // The font texture lives on the old renderer: it goes while that renderer still exists.
    if (state_->rendererBackend) ImGui_ImplSDLRenderer_Shutdown();
    // The backend is initialised only when the canvas has bound. If either step fails the flag is
    // false and DrawOverlay stops before it touches Dear ImGui's frame.
    state_->rendererBackend =
        state_->canvas.Bind(device) && ImGui_ImplSDLRenderer_Init(state_->canvas.Renderer());
}

void DebugOverlay::SetVisible(bool visible) {
    visible_ = visible;
}

void DebugOverlay::ShowPage(PanelPage page) {
    state_->requestedPage = page;
    SetVisible(true);
}

// Flips y within the frame and adds the frame's corner. With frameY 100 and frameH 800, screen y
// 50 becomes panel y 850.
void DebugOverlay::ToPanel(engine::Vector2 screen, float& x, float& y) const {
    x = static_cast<float>(state_->frameX) + screen.x;
    y = static_cast<float>(state_->frameY) + (static_cast<float>(state_->frameH) - screen.y);
}

// The exact inverse of ToPanel: panel y 850 gives 800 - (850 - 100) = 50 again.
engine::Vector2 DebugOverlay::ToScreen(float x, float y) const {
    return {x - static_cast<float>(state_->frameX),
            static_cast<float>(state_->frameH) - (y - static_cast<float>(state_->frameY))};
}

sdk::ads::AdMediation* DebugOverlay::OpenMediationDebugger() const {
    auto* sdk = engine_.GetSystem<sdk::ads::AdMediation>();
    return sdk && sdk->IsMediationDebuggerShowing() ? sdk : nullptr;
}

bool DebugOverlay::Drawing() const {
    return context_ && (visible_ || OpenMediationDebugger());
}

bool DebugOverlay::CoversPanelPoint(float x, float y) const {
    // Windows stay marked active after the panel is hidden, since no new frame clears them;
    // without this test they would go on taking presses.
    if (!Drawing()) return false;
    // The windows the last frame drew; Dear ImGui's hidden fallback window is not active.
    const ImGuiContext& g = *context_;
    // Reads the window list from context_ itself, so it works whichever context is current.
    for (ImGuiWindow* w : g.Windows)
        if (w->Active && !w->Hidden && w->OuterRectClipped.Contains(ImVec2(x, y))) return true;
    return false;
}

bool DebugOverlay::Covers(engine::Vector2 screenPoint) const {
    float x = 0, y = 0;
    ToPanel(screenPoint, x, y);
    return CoversPanelPoint(x, y);
}

std::optional<engine::Vector2> DebugOverlay::ItemCenter(std::string_view key) const {
    auto rect = items_.Find(key);
    // An item that was not drawn in the last frame has no place, for example one on another tab.
    if (!rect) return std::nullopt;
    return ToScreen(rect->CenterX(), rect->CenterY());
}

bool DebugOverlay::FeedPointer(engine::PointerPhase phase, engine::Vector2 screenPoint) {
    float x = 0, y = 0;
    ToPanel(screenPoint, x, y);
    PanelPointer& p = state_->pointer;
    switch (phase) {
        case engine::PointerPhase::Down: {
            // Ownership is settled once, at the press. A drag that starts on the panel stays the
            // panel's when it leaves the window, and one that starts in the game is not taken over
            // when it crosses the panel.
            const bool onPanel = CoversPanelPoint(x, y);
            p.Press(x, y, onPanel);
            return onPanel;
        }
        case engine::PointerPhase::Move:
            // The position is passed on whoever owns the press, so hovering works, but the game
            // loses the move only during the panel's own press.
            p.Move(x, y);
            return p.PressOwner() == PanelPointer::Owner::Panel;
        case engine::PointerPhase::Up:
            return p.Release(x, y) == PanelPointer::Owner::Panel;
    }
    return false;
}

bool DebugOverlay::HandleEvent(const SDL_Event& e) {
    engine::Window* window = app_ ? app_->GetWindow() : nullptr;
    if (!window || !context_) return false;
    ImGui::SetCurrentContext(context_);
    switch (e.type) {
        case SDL_KEYDOWN:
            if (e.key.keysym.scancode == SDL_SCANCODE_F1) {
                // Holding the key sends repeats; they are kept from the game but do not toggle
                // again, or the panel would flicker.
                if (!e.key.repeat) Toggle();
                return true;
            }
            [[fallthrough]];
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            // Forwarded even while the panel is hidden, so a key released after it closes is not
            // left held down in Dear ImGui.
            if (state_->platformBackend) ImGui_ImplSDL2_ProcessEvent(&e);
            // WantCaptureKeyboard dates from the last drawn frame and goes stale when the panel
            // hides, hence the test of visible_.
            return visible_ && ImGui::GetIO().WantCaptureKeyboard;
        case SDL_MOUSEWHEEL:
            // Wheel movement adds up until the next Dear ImGui frame; passed on while nothing
            // shows, it would scroll the panel when it opens.
            if (!Drawing()) return false;
            if (state_->platformBackend) ImGui_ImplSDL2_ProcessEvent(&e);
            return ImGui::GetIO().WantCaptureMouse;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also report a touch as a mouse event; the finger cases below handle it, and
            // taking both would press twice. Buttons other than the left go to the game.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return false;
            return FeedPointer(
                e.type == SDL_MOUSEBUTTONDOWN ? engine::PointerPhase::Down
                                              : engine::PointerPhase::Up,
                window->ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            return FeedPointer(
                engine::PointerPhase::Move,
                window->ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL stamps events in milliseconds; the tap detector is given seconds.
            const double t = static_cast<double>(e.tfinger.timestamp) / 1000.0;
            bool tapped = false;
            if (e.type == SDL_FINGERDOWN) state_->tap.Down(e.tfinger.fingerId, t);
            if (e.type == SDL_FINGERUP) tapped = state_->tap.Up(e.tfinger.fingerId, t);
            // The finger-up that completes the tap toggles the panel and then still goes through
            // the pointer handling below, so a press in progress gets its release.
            if (tapped) Toggle();
            // The first finger down becomes the pointer and the others go to the game. If it lifts
            // while a second stays down, the second does not take over; the next new touch does.
            if (e.type == SDL_FINGERDOWN && state_->pointerFinger < 0)
                state_->pointerFinger = e.tfinger.fingerId;
            if (e.tfinger.fingerId != state_->pointerFinger) return false;
            // Freed before the release is fed, which is harmless to it because the phase comes
            // from the event type.
            if (e.type == SDL_FINGERUP) state_->pointerFinger = -1;
            const engine::PointerPhase phase = e.type == SDL_FINGERDOWN ? engine::PointerPhase::Down
                                               : e.type == SDL_FINGERUP
                                                   ? engine::PointerPhase::Up
                                                   : engine::PointerPhase::Move;
            return FeedPointer(phase, window->TouchToScreen(e.tfinger.x, e.tfinger.y));
        }
        case SDL_WINDOWEVENT:
            // The backend follows window changes such as focus, and the game still gets the event.
            if (state_->platformBackend) ImGui_ImplSDL2_ProcessEvent(&e);
            return false;
        default:
            return false;
    }
}

void DebugOverlay::OnFrameBegin() {
    state_->stats.FrameBegin(SteadySeconds());
}

void DebugOverlay::DrawOverlay(engine::RenderDevice& device) {
    // Taken before the panel draws, so the panel's own cost is not counted before this mark.
    state_->stats.FrameDrawn(SteadySeconds());
    // Recorded even when nothing shows, because ToPanel and ToScreen rely on it for the next
    // event.
    state_->frameX = device.FrameX();
    state_->frameY = device.FrameY();
    state_->frameW = device.Width();
    state_->frameH = device.Height();
    if (!Drawing()) {
        items_.BeginFrame();  // nothing drawn: no item is where it was
        return;
    }
    ImGui::SetCurrentContext(context_);
    // A new device, or a frame re-made at another size, needs the panel's renderer anew.
    if (!state_->canvas.Matches(device)) BindRenderer(device);
    if (!state_->rendererBackend) return;
    // The platform backend sets display size, timing and mouse itself, so it runs first and the
    // values below replace its own.
    if (state_->platformBackend) ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // The panel lays itself out in the output's pixels, bars included, as the pointer reaches
    // it; a renderer over the frame alone gets the drawing shifted by the frame's corner.
    int w = device.FrameX() + device.Width(), h = device.FrameY() + device.Height();
    // The sum above leaves out a bar on the right or bottom edge; a canvas over the whole output
    // asks for the true size.
    if (!state_->canvas.FrameOnly()) SDL_GetRendererOutputSize(state_->canvas.Renderer(), &w, &h);
    io.DisplaySize = ImVec2(static_cast<float>(w), static_cast<float>(h));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    const float dt = engine::Time::UnscaledDeltaTime();
    // Dear ImGui requires a positive time step, so a frame with no elapsed time counts as a
    // sixtieth of a second.
    io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
    float mx = 0, my = 0;
    bool down = false;
    state_->pointer.Latch(mx, my, down);
    io.MousePos = ImVec2(mx, my);
    io.MouseDown[0] = down;
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui::NewFrame();
    // Forgets the last frame's item places just before the windows note new ones.
    items_.BeginFrame();
    if (visible_) DrawPanel();
    // The mediation SDK's debugger is a window of its own, open until it is closed.
    if (sdk::ads::AdMediation* sdk = OpenMediationDebugger())
        state_->mediation.Draw(
            *sdk, items_, static_cast<float>(state_->frameX), static_cast<float>(state_->frameY),
            static_cast<float>(state_->frameW), static_cast<float>(state_->frameH));
    ImGui::Render();
    ImDrawData* drawn = ImGui::GetDrawData();
    if (state_->canvas.FrameOnly()) ShiftOntoFrame(*drawn, device.FrameX(), device.FrameY());
    ImGui_ImplSDLRenderer_RenderDrawData(drawn);
}

void DebugOverlay::DrawPanel() {
    const float x = static_cast<float>(state_->frameX), y = static_cast<float>(state_->frameY);
    const float w = static_cast<float>(state_->frameW), h = static_cast<float>(state_->frameH);
    // Placement applies at first use only, so a window the user moves stays put. No layout file is
    // kept, so each run starts at the frame's top; a frame 800 high gives a panel 440 high.
    ImGui::SetNextWindowPos(ImVec2(x, y), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(w, h * 0.55f), ImGuiCond_FirstUseEver);
    bool open = true;
    if (ImGui::Begin("Debug panel", &open, ImGuiWindowFlags_NoSavedSettings)) {
        if (ImGui::BeginTabBar("pages")) {
            auto tab = [&](const char* name, PanelPage page) {
                ImGuiTabItemFlags flags = 0;
                // Forces the requested tab for this frame; with no request Dear ImGui keeps its
                // own selection.
                if (state_->requestedPage == page) flags |= ImGuiTabItemFlags_SetSelected;
                const bool selected = ImGui::BeginTabItem(name, nullptr, flags);
                // Must directly follow BeginTabItem, while the tab is still the last item, and
                // runs for unselected tabs too so that they can be found.
                items_.NoteLastItem(std::string("tab:") + name);
                return selected;
            };
            if (tab("Options", PanelPage::Options)) {
                options_->Draw(items_);
                ImGui::EndTabItem();
            }
            if (tab("Inspector", PanelPage::Inspector)) {
                inspector_->Draw(engine_, items_);
                ImGui::EndTabItem();
            }
            if (tab("Stats", PanelPage::Stats)) {
                state_->statsPage.Draw(engine_, state_->stats, items_);
                ImGui::EndTabItem();
            }
            // Cleared after all the tabs have seen it. While the window is collapsed this is not
            // reached, so the request waits.
            state_->requestedPage.reset();
            ImGui::EndTabBar();
        }
    }
    // Needed whatever Begin returned, unlike the tab calls, which are closed only when they
    // opened.
    ImGui::End();
    // The close button clears `open`; the window is still finished for this frame and is gone from
    // the next.
    if (!open) SetVisible(false);
}

}  // namespace debugoverlay
