#include "tests/support/TestEngine.h"

#include <random>

#include "engine/core/Resources.h"

namespace testing_support {

std::filesystem::path MakeTempDir(const std::string& prefix) {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto dir = base / (prefix + "-" + std::to_string(rd()));
        if (std::filesystem::create_directory(dir)) return dir;
    }
}

std::filesystem::path ResourceRoot() {
    return engine::Resources::DefaultRoot();
}

namespace {
engine::EngineOptions OptionsFor(const std::filesystem::path& dataDir) {
    engine::EngineOptions o;
    o.resourceRoot = ResourceRoot();
    o.persistentDataPath = dataDir;
    return o;
}
}  // namespace

EngineTest::EngineTest() : dataDir(MakeTempDir("ropemaze-test")), engine(OptionsFor(dataDir)) {}

EngineTest::~EngineTest() {
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

}  // namespace testing_support

#include <fstream>

namespace testing_support {

TempResources::TempResources()
    : root_(MakeTempDir("ropemaze-resources")), previous_(engine::Resources::Root()) {
    engine::Resources::SetRoot(root_);
}

TempResources::~TempResources() {
    engine::Resources::SetRoot(previous_);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void TempResources::Write(const std::string& relativePath, const std::string& text) const {
    auto file = root_ / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace testing_support
