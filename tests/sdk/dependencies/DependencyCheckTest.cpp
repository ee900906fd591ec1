// The services' dependency check: the desktop check of the data folder, and the scripted
// status tests set.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "engine/core/Resources.h"
#include "sdk/dependencies/DependencyCheck.h"
#include "tests/support/TestEngine.h"

using namespace sdk::dependencies;

namespace {

class DependencyCheckTest : public testing_support::EngineTest {
protected:
    // The scripted status is static and outlives the fixture, so it is cleared here; otherwise one
    // test's status would answer the next test's check.
    ~DependencyCheckTest() override { DependencyCheck::SetScriptedStatus(std::nullopt); }
    // Starts a check and blocks until it is answered. The callback writes this function's locals
    // by reference, so WaitIdle has to come before they are read or go out of scope. The starting
    // value UnavailableOther is a status no test here expects.
    DependencyStatus Check() {
        DependencyStatus status = DependencyStatus::UnavailableOther;
        std::thread::id on;
        DependencyCheck::CheckAndFixAsync([&](DependencyStatus s) {
            status = s;
            on = std::this_thread::get_id();
        });
        DependencyCheck::WaitIdle();
        EXPECT_NE(on, std::this_thread::get_id()) << "answers on its own thread";
        return status;
    }
};

TEST_F(DependencyCheckTest, AWritableDataFolderIsAvailableAndAMissingOneIsMadeFirst) {
    EXPECT_EQ(Check(), DependencyStatus::Available);
    // Both "not" and "not/yet" are missing, so the check has to make the parent folder too.
    engine::Resources::SetPersistentDataPath(dataDir / "not" / "yet");
    EXPECT_EQ(Check(), DependencyStatus::Available);
    EXPECT_TRUE(std::filesystem::is_directory(dataDir / "not" / "yet"));
}

TEST_F(DependencyCheckTest, ADataFolderThatCannotExistIsMissing) {
    // A regular file stands where a parent folder would be needed, so no folder can be made below
    // it, whatever the user's rights.
    std::ofstream(dataDir / "file") << "x";
    engine::Resources::SetPersistentDataPath(dataDir / "file" / "below");
    EXPECT_EQ(Check(), DependencyStatus::UnavailableMissing);
}

TEST_F(DependencyCheckTest, AScriptedStatusIsReportedUntilCleared) {
    DependencyCheck::SetScriptedStatus(DependencyStatus::UnavailableUpdateRequired);
    EXPECT_EQ(Check(), DependencyStatus::UnavailableUpdateRequired);
    DependencyCheck::SetScriptedStatus(std::nullopt);
    EXPECT_EQ(Check(), DependencyStatus::Available);
}

}  // namespace
