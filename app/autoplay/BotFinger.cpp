/*
 * Leads the hand along a route measured by distance in x and y. Each Step first notes how far the
 * hand has come, then moves the finger on, held back by that progress.
 */
#include "app/autoplay/BotFinger.h"

#include <algorithm>

namespace ropemaze_app {

namespace {

float Flat(engine::Vector3 a, engine::Vector3 b) {
    return engine::Vector2::Distance({a.x, a.y}, {b.x, b.y});
}

}  // namespace

BotFinger::BotFinger(std::vector<engine::Vector3> route, FingerPace pace)
    : route_(std::move(route)), pace_(pace) {
    // At least one point must exist, as the calls to back() and the index reached_ rely on it.
    if (route_.empty()) route_.push_back({});
    arc_.push_back(0);
    for (size_t i = 1; i < route_.size(); ++i)
        arc_.push_back(arc_.back() + Flat(route_[i - 1], route_[i]));
}

engine::Vector3 BotFinger::Step(engine::Vector3 hand, float dt) {
    sinceProgress_ += dt;
    // A hand that cuts a corner may pass a point without touching it: look two points on.
    const int last = static_cast<int>(route_.size()) - 1;
    // The further point is tried first, so cutting a corner counts as passing both.
    for (int k = std::min(reached_ + 2, last); k > reached_; --k) {
        if (Flat(hand, route_[static_cast<size_t>(k)]) <= pace_.reach) {
            reached_ = k;
            sinceProgress_ = 0;
            break;
        }
    }
    // With points 1 apart and a lead of 1, a hand that last reached point 2 holds the finger at
    // point 3.
    const float limit = std::min(arc_[static_cast<size_t>(reached_)] + pace_.lead, arc_.back());
    along_ = std::min(along_ + pace_.speed * dt, std::max(limit, along_));
    return PointAt(along_);
}

engine::Vector3 BotFinger::PointAt(float along) const {
    for (size_t i = 1; i < route_.size(); ++i) {
        if (along <= arc_[i]) {
            const float span = arc_[i] - arc_[i - 1];
            // Two points at the same place have no span to divide by.
            const float t = span > 0 ? (along - arc_[i - 1]) / span : 1.0f;
            return route_[i - 1] + (route_[i] - route_[i - 1]) * t;
        }
    }
    return route_.back();
}

}  // namespace ropemaze_app
