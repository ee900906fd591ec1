/*
 * Draws one window from the SDK's current state: buttons and start-up status on top, then a table
 * of advert units, then the call history. The three drawing helpers only read; the two changes
 * made here, clearing the history and hiding the debugger, are calls from Draw to the SDK. Whether
 * the window is open is not stored in this class, so Draw ends by telling the SDK when the user
 * has closed it.
 */
#include "app/debugoverlay/MediationDebuggerWindow.h"

#include <imgui.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/debugoverlay/PanelItems.h"
#include "sdk/ads/AdMediation.h"

namespace debugoverlay {

namespace {

using sdk::ads::AdFormat;
using sdk::ads::UnitReport;

const ImVec4 kGood{0.45f, 0.85f, 0.45f, 1.0f};
const ImVec4 kBad{1.0f, 0.5f, 0.4f, 1.0f};
const ImVec4 kQuiet{0.65f, 0.65f, 0.65f, 1.0f};

const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::AppOpen:
            return "App open";
    }
    // Reached only by a value outside the listed formats, so callers still get text to print.
    return "?";
}

void DrawStatus(const sdk::ads::AdMediation& sdk) {
    const bool scripted = sdk.Settings().mode == sdk::ads::AdMediationMode::Scripted;
    if (sdk.IsInitialized())
        ImGui::TextColored(kGood, "SDK started");
    else if (sdk.IsInitializing())
        ImGui::TextColored(kQuiet, "SDK starting...");
    else
        ImGui::TextColored(kBad, sdk.HasValidSdkKey() ? "SDK not started"
                                                      : "SDK not started: the key is missing "
                                                        "or malformed");
    ImGui::TextDisabled("Test adverts, %s",
                        scripted ? "answered from a script" : "from the desktop's test networks");
}

void DrawUnits(const std::vector<UnitReport>& units) {
    if (units.empty()) {
        ImGui::TextDisabled("The game has not asked for any advert yet.");
        return;
    }
    // Three columns of two lines each, so a phone's width shows every figure.
    const ImGuiTableFlags flags =
        ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV | ImGuiTableFlags_SizingStretchProp;
    // EndTable may only follow a BeginTable that returned true, hence the plain return.
    if (!ImGui::BeginTable("units", 3, flags)) return;
    // Wide enough for a unit's 16-digit id.
    ImGui::TableSetupColumn("Unit", ImGuiTableColumnFlags_WidthFixed,
                            ImGui::CalcTextSize("0123456789abcdef").x);
    // The two stretch columns have equal weights, so they split what the fixed column leaves:
    // about 200 pixels each out of 400.
    ImGui::TableSetupColumn("State", ImGuiTableColumnFlags_WidthStretch, 1.3f);
    ImGui::TableSetupColumn("Fill and pay", ImGuiTableColumnFlags_WidthStretch, 1.3f);
    ImGui::TableHeadersRow();
    for (const UnitReport& u : units) {
        const sdk::ads::UnitTally& t = u.tally;
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(FormatName(t.format));
        ImGui::TextDisabled("%s", u.unitId.c_str());
        ImGui::TableNextColumn();
        // Readiness wins over failure: a unit with an advert ready is green even if its last load
        // failed. Grey is for units that are neither.
        ImGui::TextColored(u.ready            ? kGood
                           : t.lastLoadFailed ? kBad
                                              : kQuiet,
                           "%s", u.state.c_str());
        // The network, or what the last failed load reported, and the share set to fill.
        const bool failed = t.lastLoadFailed && !t.lastError.empty();
        // A failure that left no message falls back to the network's name in grey. A fillRate of
        // 0.25 prints as 25%.
        ImGui::TextColored(failed ? kBad : kQuiet, "%s, fills %.0f%%",
                           (failed ? t.lastError : u.network).c_str(), u.fillRate * 100.0f);
        ImGui::TableNextColumn();
        // The total adds up outcomes, not requests: 3 fills and 1 failure read 3/4, whatever
        // number was asked.
        ImGui::Text("filled %d/%d, %d asked", t.fills, t.fills + t.failures, u.loadRequests);
        // Banners are counted by impressions and the other formats by shows, with the word changed
        // to match. Four decimals keep small sums visible: 0.0023 would read 0.00 with two.
        ImGui::TextDisabled("%s %d, $%.4f", t.format == AdFormat::Banner ? "paid" : "shown",
                            t.format == AdFormat::Banner ? t.impressions : t.shows, t.revenue);
    }
    ImGui::EndTable();
}

void DrawHistory(const sdk::ads::AdMediation& sdk, float height) {
    const auto& history = sdk.Debugger().History();
    // Unlike a table, a child window needs its EndChild whatever BeginChild returned, so the early
    // return calls it too.
    if (!ImGui::BeginChild("history", ImVec2(0, height), true)) {
        ImGui::EndChild();
        return;
    }
    if (history.empty()) ImGui::TextDisabled("Nothing yet.");
    for (auto it = history.rbegin(); it != history.rend(); ++it) {
        // Failure is told from the wording alone: an entry whose text contains "failed" in lower
        // case turns red, so rewording the events changes the colouring.
        const bool failed = it->what.find("failed") != std::string::npos;
        // Fixed columns: the time, the format, then what happened.
        const float em = ImGui::GetFontSize();
        ImGui::TextDisabled("%8.2f s", it->time);
        // Column offsets scale with the font: at 16 pixels the format starts at 80 and the text at
        // 176.
        ImGui::SameLine(em * 5);
        ImGui::TextUnformatted(FormatName(it->format));
        ImGui::SameLine(em * 11);
        if (failed)
            ImGui::TextColored(kBad, "%s", it->what.c_str());
        else
            ImGui::TextUnformatted(it->what.c_str());
    }
    ImGui::EndChild();
}

}  // namespace

void MediationDebuggerWindow::Draw(sdk::ads::AdMediation& sdk, PanelItems& items, float frameX,
                                   float frameY, float frameW, float frameH) {
    // Over the lower part of the frame, so it and the panel's pages can be open together.
    ImGui::SetNextWindowPos(ImVec2(frameX, frameY + frameH * 0.45f), ImGuiCond_Appearing);
    // Position and size apply only when the window appears, so the user can move or resize it
    // afterwards. In a frame 1000 pixels high it starts 450 down and takes the other 550.
    ImGui::SetNextWindowSize(ImVec2(frameW, frameH * 0.55f), ImGuiCond_Appearing);
    bool open = true;
    if (ImGui::Begin("Mediation debugger", &open, ImGuiWindowFlags_NoSavedSettings)) {
        // The buttons first, so they stay in reach however long the lists grow.
        if (ImGui::Button("Close")) open = false;
        items.NoteLastItem("mediation:close");
        ImGui::SameLine();
        // Cleared before DrawHistory walks the list, so no entry vanishes in the middle of its
        // loop.
        if (ImGui::Button("Clear history")) sdk.ClearDebuggerHistory();
        items.NoteLastItem("mediation:clear");
        ImGui::SameLine();
        DrawStatus(sdk);
        ImGui::Separator();
        DrawUnits(sdk.DebuggerUnits());
        ImGui::Spacing();
        ImGui::TextUnformatted("Latest calls and events, newest first");
        const float lines = ImGui::GetTextLineHeightWithSpacing() * 4;
        // At least four lines high, even when the table has used up the space. BeginChild would
        // read a height of zero or less as relative to the room left, not as a size.
        DrawHistory(sdk, std::max(lines, ImGui::GetContentRegionAvail().y));
    }
    ImGui::End();
    // Done after End, so the window is complete before the SDK changes state. The Close button and
    // the title bar's cross both arrive here through open.
    if (!open) sdk.HideMediationDebugger();
}

}  // namespace debugoverlay
