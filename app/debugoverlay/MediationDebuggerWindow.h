#pragma once
// The mediation SDK's debugger as a window of its own over the game: whether the SDK has
// started, each advert unit the game uses with its state, readiness, fill and impressions,
// and the latest calls and events, newest first. It shows while the SDK says its debugger is
// open, whether or not the rest of the panel does, and its close button closes it there.

namespace sdk::ads {
class AdMediation;
}

namespace debugoverlay {

class PanelItems;

class MediationDebuggerWindow {
public:
    // Draws the window inside the frame rectangle (the output's pixels, y down).
    void Draw(sdk::ads::AdMediation& sdk, PanelItems& items, float frameX, float frameY,
              float frameW, float frameH);
};

}  // namespace debugoverlay
