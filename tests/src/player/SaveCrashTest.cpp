// Kills a process that is saving, at random moments, and checks that the save file always
// holds one complete profile: the one before the interrupted save or the one after it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "src/player/UserDataFile.h"
#include "tests/src/player/PlayerTestSupport.h"

using namespace ropemaze;
namespace fs = std::filesystem;

namespace {

constexpr const char* kChildDirVariable = "ROPEMAZE_SAVE_CRASH_DIR";
// File descriptor on which the child reports that it is saving in its loop.
constexpr const char* kChildReadyVariable = "ROPEMAZE_SAVE_CRASH_READY_FD";

// Every profile the child writes satisfies these, so a mixed or truncated file cannot pass.
void ExpectConsistent(const UserData& d) {
    EXPECT_EQ(d.MaxLevel, d.currentGold);
    EXPECT_EQ(d.CurrentLevel, d.currentGold);
    ASSERT_EQ(d.TutorialLevelIndexPlayed.size(), static_cast<size_t>(d.currentGold % 97));
    for (size_t i = 0; i < d.TutorialLevelIndexPlayed.size(); ++i)
        EXPECT_EQ(d.TutorialLevelIndexPlayed[i], d.currentGold + static_cast<int>(i));
}

void MakeConsistent(UserData& d, int n) {
    d.currentGold = d.MaxLevel = d.CurrentLevel = n;
    d.TutorialLevelIndexPlayed.clear();
    for (int i = 0; i < n % 97; ++i) d.TutorialLevelIndexPlayed.push_back(n + i);
}

class SaveCrashChild : public player_test::PlayerTest {};

// Not a test of its own: the body of the child process that SaveCrashTest starts.
TEST_F(SaveCrashChild, SavesInALoop) {
    const char* dir = std::getenv(kChildDirVariable);
    if (!dir) GTEST_SKIP() << "runs only as the child process of SaveCrashTest";
    engine::Resources::SetPersistentDataPath(dir);
    InstallStandardCatalogue();
    UserData& d = UserData::Instance();
    int n = d.currentGold;
    UserData::WaitForSaves();  // the start-up saves are on disk before the parent may kill
    if (const char* fd = std::getenv(kChildReadyVariable)) {
        char ready = 'r';
        (void)!write(std::atoi(fd), &ready, 1);
    }
    for (;;) {
        // Several saves in flight at once, then wait: as after a level is won.
        for (int i = 0; i < 3; ++i) {
            MakeConsistent(d, ++n);
            d.Save(true);
        }
        UserData::WaitForSaves();
    }
}

std::vector<uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SaveCrashTest, FileSurvivesKillsAtRandomMoments) {
    fs::path dir = testing_support::MakeTempDir("ropemaze-crash");
    fs::path file = dir / "user_data.zorvo";
    // The children are killed, so they cannot remove the folders their fixtures make: they
    // make them in here instead, removed with the rest at the end.
    const fs::path childTemp = dir / "child-tmp";
    fs::create_directory(childTemp);
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delayMicros(0, 15'000);
    int lastGold = 0;
    int kills = 0, killsWhileSaving = 0;

    for (int round = 0; round < 220; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            close(ready[0]);
            setenv(kChildDirVariable, dir.c_str(), 1);
            setenv("TMPDIR", childTemp.c_str(), 1);
            setenv(kChildReadyVariable, std::to_string(ready[1]).c_str(), 1);
            execl("/proc/self/exe", "save-crash-child",
                  "--gtest_filter=SaveCrashChild.SavesInALoop", static_cast<char*>(nullptr));
            _exit(127);
        }
        // Wait until the child is in its save loop (however slow its start-up under a
        // sanitizer), then kill it at a random moment.
        close(ready[1]);
        char byte = 0;
        ssize_t got = read(ready[0], &byte, 1);
        close(ready[0]);
        if (got == 1) std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_EQ(got, 1) << "the child never started saving (status " << status << ")";
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself (status " << status << ")";
        ++kills;

        std::vector<uint8_t> bytes = ReadBytes(file);
        std::string error;
        std::optional<UserData> loaded = UserDataFile::Decode(bytes.data(), bytes.size(), error);
        ASSERT_TRUE(loaded) << "after kill " << kills << ": " << error;
        ExpectConsistent(*loaded);
        ASSERT_GE(loaded->currentGold, lastGold) << "an older save replaced a newer one";
        if (loaded->currentGold > lastGold) ++killsWhileSaving;
        lastGold = loaded->currentGold;
    }
    // Many kills must have come after new saves reached the disk, or the test proves little.
    EXPECT_GT(killsWhileSaving, kills / 4) << killsWhileSaving << " of " << kills;
    std::printf("%d of %d kills came after new saves\n", killsWhileSaving, kills);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
