#pragma once
// The figures a developer watches while the game runs: the last few seconds of frame times
// (the time from one frame to the next, and the part of it the engine spent working), and
// what the current frame holds (objects, components, physics bodies, draw calls).

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {
class Engine;
}

namespace debugoverlay {

struct SceneCounts {
    size_t scenes = 0;
    size_t objects = 0, activeObjects = 0;
    size_t components = 0;
    size_t bodies = 0, colliders = 0, awakeColliders = 0;
    int drawCalls = 0;
    size_t drawCommands = 0, triangles = 0;
};

class FrameStats {
public:
    static constexpr size_t kSamples = 240;

    // The engine's frame starts; `now` is a steady clock reading in seconds.
    void FrameBegin(double now);
    // The game's part of the frame is drawn (the panel's own work is not counted).
    void FrameDrawn(double now);

    // Samples in milliseconds, oldest first; Count() of them are filled.
    const float* IntervalsMs() const { return intervals_.data(); }
    const float* WorkMs() const { return work_.data(); }
    size_t Count() const { return count_; }
    float AverageIntervalMs() const;
    float WorstIntervalMs() const;
    float AverageWorkMs() const;

    static SceneCounts Count(engine::Engine& engine);

private:
    static void Push(std::array<float, kSamples>& ring, size_t count, float value);

    std::array<float, kSamples> intervals_{}, work_{};
    size_t count_ = 0;
    double lastBegin_ = -1, begin_ = -1;
};

}  // namespace debugoverlay
