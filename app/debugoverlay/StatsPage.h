#pragma once
// The panel's page of figures: the frame-time graph and what the frame holds.

namespace engine {
class Engine;
}

namespace debugoverlay {

class FrameStats;
class PanelItems;

class StatsPage {
public:
    void Draw(engine::Engine& engine, const FrameStats& stats, PanelItems& items);
};

}  // namespace debugoverlay
