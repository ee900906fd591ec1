#pragma once
// The in-game debug panel: a Dear ImGui window drawn over the game's frame with three pages,
// the registered options, a live inspector of the scene tree and the frame's figures; and,
// while the mediation SDK's debugger is open, that debugger's window, shown or not the panel.
//
// It is an engine system (added last, so it sees the frame's start before the game and
// draws after it) and a device overlay of the render system. It is present in every build
// and hidden until asked for: F1, a tap of four fingers together, SetVisible (the game's
// --debug-panel). While it shows, a press that lands on it is the panel's, from press to
// release, and the game does not see it.
//
// Over a window it draws at the window's full pixel size and takes its keyboard through
// the SDL2 platform backend. Without one (headless runs, tests) it draws into the offscreen
// frame just the same; the pointer is then fed through FeedPointer, since an offscreen window
// never has the focus a platform backend waits for.

#include <memory>
#include <optional>
#include <string_view>

#include "app/debugoverlay/PanelItems.h"
#include "engine/core/Engine.h"
#include "engine/core/Vector.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"

struct ImGuiContext;
union SDL_Event;

namespace sdk::ads {
class AdMediation;
}

namespace engine {
class Application;
class RenderDevice;
}  // namespace engine

namespace debugoverlay {

class ObjectTreePage;
class OptionsPage;

enum class PanelPage { Options, Inspector, Stats };

class DebugOverlay final : public engine::EngineSystem, public engine::DeviceOverlay {
public:
    // Installs the panel on a started application: over its window with the window's events,
    // or over the headless frame. A second call returns the panel already there.
    static DebugOverlay& Install(engine::Application& app);
    // Installs the panel on an engine with a render system and no window (tests, tools).
    static DebugOverlay& Install(engine::Engine& engine);
    // The current engine's panel, or null.
    static DebugOverlay* Find();

    explicit DebugOverlay(engine::Engine& engine);
    ~DebugOverlay() override;

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    void Toggle() { SetVisible(!visible_); }
    // Opens the panel on a page (it takes effect at the next drawn frame).
    void ShowPage(PanelPage page);

    // The pointer in the engine's screen pixels (origin bottom-left, y up), for runs without
    // a window and for tests. Returns true when the panel keeps the event from the game.
    bool FeedPointer(engine::PointerPhase phase, engine::Vector2 screenPoint);
    // True while the panel shows and a panel window lies under the point.
    bool Covers(engine::Vector2 screenPoint) const;
    // Where the panel drew an item in the last frame, in screen pixels (see PanelItems).
    std::optional<engine::Vector2> ItemCenter(std::string_view key) const;

    ObjectTreePage& Inspector() { return *inspector_; }
    OptionsPage& Options() { return *options_; }

    // Windowed: one SDL event before the game sees it; true keeps it from the game.
    bool HandleEvent(const SDL_Event& event);

    void OnFrameBegin() override;
    void DrawOverlay(engine::RenderDevice& device) override;

private:
    struct State;
    // Screen pixels (y up, origin at the frame's lower-left) to the panel's (output, y down).
    void ToPanel(engine::Vector2 screen, float& x, float& y) const;
    engine::Vector2 ToScreen(float x, float y) const;
    bool CoversPanelPoint(float x, float y) const;
    // The mediation SDK when its debugger is open, else null.
    sdk::ads::AdMediation* OpenMediationDebugger() const;
    // The panel or the mediation debugger shows.
    bool Drawing() const;
    void InitContext(engine::RenderDevice& device);
    // Draws through `device`'s frame from now on (see PanelCanvas).
    void BindRenderer(engine::RenderDevice& device);
    void DrawPanel();

    engine::Engine& engine_;
    engine::RenderSystem* render_ = nullptr;
    engine::Application* app_ = nullptr;
    ImGuiContext* context_ = nullptr;
    std::unique_ptr<State> state_;
    std::unique_ptr<OptionsPage> options_;
    std::unique_ptr<ObjectTreePage> inspector_;
    PanelItems items_;
    bool visible_ = false;
};

}  // namespace debugoverlay
