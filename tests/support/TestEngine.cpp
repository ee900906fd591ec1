#include "tests/support/TestEngine.h"

#include <unistd.h>

#include <mutex>
#include <random>
#include <vector>

#include "engine/core/Resources.h"

namespace testing_support {

namespace {

// Every folder MakeTempDir made is removed when the test program ends: tests that keep their
// folder for the whole test (a data folder handed to the game, a report path) need not
// remove it themselves, and a folder an engine's shutdown writes into again after its test
// removed it does not stay behind. A death test's child that exits removes nothing of its
// parent's: only folders made by the ending process itself go.
class FoldersRemovedAtExit {
public:
    void Add(const std::filesystem::path& dir) {
        std::lock_guard lock(mutex_);
        folders_.push_back({dir, getpid()});
    }
    ~FoldersRemovedAtExit() {
        for (const Made& m : folders_) {
            std::error_code ec;
            if (m.by == getpid()) std::filesystem::remove_all(m.dir, ec);
        }
    }

private:
    struct Made {
        std::filesystem::path dir;
        pid_t by;
    };
    std::mutex mutex_;
    std::vector<Made> folders_;
};

FoldersRemovedAtExit& MadeFolders() {
    static FoldersRemovedAtExit folders;
    return folders;
}

}  // namespace

std::filesystem::path MakeTempDir(const std::string& prefix) {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto dir = base / (prefix + "-" + std::to_string(rd()));
        if (std::filesystem::create_directory(dir)) {
            MadeFolders().Add(dir);
            return dir;
        }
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
