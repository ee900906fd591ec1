#pragma once
// A fresh headless engine for one test, with its own temporary persistent-data folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"

namespace testing_support {

// A new empty folder under the system's temporary folder, removed with what it holds when
// the test program ends.
std::filesystem::path MakeTempDir(const std::string& prefix);
// The shipped content folder, found as the game finds it (ROPEMAZE_RESOURCES, else beside
// the test executable), so a test executable runs from any working folder.
std::filesystem::path ResourceRoot();

class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    // One frame of 1/60 s (or the given length).
    void Frame(float seconds = 1.0f / 60.0f) { engine.Step(seconds); }
    void Frames(int n, float seconds = 1.0f / 60.0f) { engine.StepFrames(n, seconds); }
    // Runs frames of 1/60 s until `done` holds, at most `seconds`; false when it never did.
    template <class F>
    bool RunUntil(F&& done, float seconds) {
        constexpr float kStep = 1.0f / 60.0f;
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    std::filesystem::path dataDir;
    engine::Engine engine;
};

}  // namespace testing_support

namespace testing_support {

// A resource root of the test's own in a temporary folder, for tests that write content
// files. Points the catalogue at it while alive (which empties the catalogue's cache) and
// restores the previous root afterwards.
class TempResources {
public:
    TempResources();
    ~TempResources();
    TempResources(const TempResources&) = delete;
    TempResources& operator=(const TempResources&) = delete;

    // Writes `text` to <root>/<relativePath>, creating folders.
    void Write(const std::string& relativePath, const std::string& text) const;
    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
    std::filesystem::path previous_;
};

}  // namespace testing_support
