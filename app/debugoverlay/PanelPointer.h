#pragma once
// The pointer as the panel sees it, in the panel's pixels (the render output, y down), and
// who owns the press in progress: a press that begins on the panel belongs to it until its
// release, so the game never sees half of it, and a press that begins on the game stays the
// game's even when it slides over the panel.

#include <cfloat>

namespace debugoverlay {

class PanelPointer {
public:
    enum class Owner { None, Panel, Game };

    // A press at (x, y); `onPanel` says whether the panel is under it.
    void Press(float x, float y, bool onPanel);
    void Move(float x, float y);
    // Ends the press; returns who owned it.
    Owner Release(float x, float y);
    Owner PressOwner() const { return owner_; }

    // This frame's position and button. A press and its release between two frames still
    // read as down for one frame, so a quick tap is not lost.
    void Latch(float& x, float& y, bool& down);

private:
    float x_ = -FLT_MAX, y_ = -FLT_MAX;
    bool held_ = false;
    bool pressedSinceLatch_ = false;
    Owner owner_ = Owner::None;
};

// Tells a tap of several fingers together: they go down, and all are lifted again within a
// short time.
class MultiFingerTap {
public:
    explicit MultiFingerTap(int fingers = 4, double maxSeconds = 0.6)
        : fingers_(fingers), maxSeconds_(maxSeconds) {}
    void Down(long long finger, double seconds);
    // True when this lift ends such a tap.
    bool Up(long long finger, double seconds);

private:
    static constexpr int kMaxTracked = 10;
    int fingers_;
    double maxSeconds_;
    long long down_[kMaxTracked] = {};
    int downCount_ = 0;
    int mostAtOnce_ = 0;
    double firstDownAt_ = 0;
};

}  // namespace debugoverlay
