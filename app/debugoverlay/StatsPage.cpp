#include "app/debugoverlay/StatsPage.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>

#include "app/debugoverlay/FrameStats.h"
#include "app/debugoverlay/PanelItems.h"

namespace debugoverlay {

namespace {

void Row(const char* name, size_t value) {
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ImGui::TextUnformatted(name);
    ImGui::TableNextColumn();
    ImGui::Text("%zu", value);
}

}  // namespace

void StatsPage::Draw(engine::Engine& engine, const FrameStats& stats, PanelItems& items) {
    const float average = stats.AverageIntervalMs();
    // Two short lines, wrapped only on a panel narrower still: as one line the figures run
    // off a phone-wide panel, and that line wrapped breaks inside a number.
    ImGui::TextWrapped("Frame %.2f ms (%.0f per second), worst %.2f ms", average,
                       average > 0 ? 1000.0f / average : 0.0f, stats.WorstIntervalMs());
    items.NoteLastItem("stats:frame");
    ImGui::TextWrapped("Engine work %.2f ms a frame", stats.AverageWorkMs());
    items.NoteLastItem("stats:work");
    // A fixed scale up to two 60 Hz frames keeps the graph readable as it scrolls; a spike
    // beyond it is clipped at the top, and the worst frame is printed above anyway.
    const float width = ImGui::GetContentRegionAvail().x;
    const float height = ImGui::GetTextLineHeight() * 5;
    char overlay[48];
    std::snprintf(overlay, sizeof overlay, "frame to frame, 0-%d ms", 33);
    ImGui::PlotLines("##intervals", stats.IntervalsMs(), static_cast<int>(stats.Count()), 0,
                     overlay, 0.0f, 33.4f, ImVec2(width, height));
    items.NoteLastItem("stats:intervals");
    ImGui::PlotHistogram("##work", stats.WorkMs(), static_cast<int>(stats.Count()), 0,
                         "engine work per frame", 0.0f, 33.4f, ImVec2(width, height));

    const SceneCounts c = FrameStats::Count(engine);
    if (ImGui::BeginTable("counts", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV)) {
        Row("scenes", c.scenes);
        Row("objects", c.objects);
        Row("objects active", c.activeObjects);
        Row("components", c.components);
        Row("physics bodies", c.bodies);
        Row("colliders", c.colliders);
        Row("colliders awake", c.awakeColliders);
        Row("draw calls", static_cast<size_t>(std::max(c.drawCalls, 0)));
        Row("draw commands", c.drawCommands);
        Row("triangles", c.triangles);
        ImGui::EndTable();
    }
}

}  // namespace debugoverlay
