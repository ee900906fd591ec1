#pragma once
// Paces the bot finger along a route the way a player drags: the finger slides along the
// route at a steady speed but never runs more than `lead` ahead of the last route point the
// hand has reached, so the hand (a body that the walls stop) is led from cell centre to cell
// centre instead of being pulled straight into a wall at a corner.

#include <vector>

#include "engine/core/Vector.h"

namespace ropemaze_app {

struct FingerPace {
    float speed = 3.0f;         // world units per second along the route (about 3 cells/s)
    float lead = 1.0f;          // furthest the finger runs ahead of the last point reached
    float reach = 0.3f;         // the hand has reached a point when this close (x and y)
    float stallSeconds = 4.0f;  // no new point reached for this long: the hand is stuck
};

class BotFinger {
public:
    // `route`: world points, the hand's position at the press first.
    BotFinger(std::vector<engine::Vector3> route, FingerPace pace = {});

    // Where the finger goes this frame, from where the hand is now and the frame's length.
    engine::Vector3 Step(engine::Vector3 hand, float dt);

    // The finger stands on the last point of the route.
    bool AtEnd() const { return along_ >= arc_.back(); }
    // The hand is within reach of the last point.
    bool Arrived() const { return reached_ + 1 == static_cast<int>(route_.size()); }
    // No route point reached for `stallSeconds`.
    bool Stalled() const { return sinceProgress_ > pace_.stallSeconds; }
    // Index of the last route point the hand has reached.
    int Reached() const { return reached_; }
    const std::vector<engine::Vector3>& Route() const { return route_; }

private:
    engine::Vector3 PointAt(float along) const;

    std::vector<engine::Vector3> route_;
    std::vector<float> arc_;  // distance along the route to each point
    FingerPace pace_;
    float along_ = 0;
    int reached_ = 0;
    float sinceProgress_ = 0;
};

}  // namespace ropemaze_app
