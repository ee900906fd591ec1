#pragma once
// A fresh headless engine for one test, with its own temporary persistent-data folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"

namespace testing_support {

std::filesystem::path MakeTempDir(const std::string& prefix);
std::filesystem::path ResourceRoot();

class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    // One frame of 1/60 s (or the given length).
    void Frame(float seconds = 1.0f / 60.0f) { engine.Step(seconds); }
    void Frames(int n, float seconds = 1.0f / 60.0f) { engine.StepFrames(n, seconds); }

    std::filesystem::path dataDir;
    engine::Engine engine;
};

}  // namespace testing_support
