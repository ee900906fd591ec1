/*
 * Saves small records, a picture and config text, then reads them back and compares. Records are
 * written either at once or through a queue that a physics step empties. A read names the type it
 * expects and gives null for another type, a missing file or bytes that hold no record.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "src/player/DataPersistent.h"
#include "src/player/DataPersistentSaveSchedule.h"
#include "src/player/JSonData.h"
#include "tests/support/TestEngine.h"

using namespace ropemaze;

namespace {

struct Score : PersistentObject {
    int32_t points = 0;
    std::string name;
    std::string_view TypeName() const override { return "Score"; }
    void Fields(engine::FieldVisitor& v) override {
        v("points", points);
        v("name", name);
    }
};

// Shares the points field with Score, so a read that matched on that field alone could wrongly
// succeed.
struct Other : PersistentObject {
    int32_t points = 0;
    std::string_view TypeName() const override { return "Other"; }
    void Fields(engine::FieldVisitor& v) override { v("points", points); }
};

class DataPersistentTest : public testing_support::EngineTest {};

TEST_F(DataPersistentTest, ObjectFileReadsBackOnlyAsItsOwnType) {
    engine::LogCapture log;
    Score score;
    score.points = 42;
    score.name = "rex";
    DataPersistent::SaveDataNoWait("score.dat", &score, true);
    EXPECT_TRUE(log.Contains("Saving score.dat success!"));
    EXPECT_TRUE(std::filesystem::exists(dataDir / "score.dat"));

    auto back = DataPersistent::ReadDataExist<Score>("score.dat", true);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->points, 42);
    EXPECT_EQ(back->name, "rex");
    EXPECT_EQ(DataPersistent::ReadDataExist<Other>("score.dat", true), nullptr);

    // Clearing first means the file name found below can only come from the failed read.
    log.Clear();
    EXPECT_EQ(DataPersistent::ReadDataExist<Score>("missing.dat", true), nullptr);
    EXPECT_TRUE(log.Contains("missing.dat"));
    // Starts like a JSON object but is cut short, so the reader must give null for bytes it cannot
    // parse.
    const uint8_t junk[] = {'{', 'x'};
    EXPECT_EQ(DataPersistent::ReadDataExist<Score>(std::span<const uint8_t>(junk)), nullptr);

    DataPersistent::ClearData("score.dat", true);
    EXPECT_FALSE(std::filesystem::exists(dataDir / "score.dat"));
}

TEST_F(DataPersistentTest, QueuedSavesAreWrittenOnceAtTheNextPhysicsStep) {
    auto score = std::make_shared<Score>();
    score->points = 7;
    DataPersistent::SaveData("queued.dat", score, true);
    DataPersistent::SaveData("queued.dat", score, true);  // the same data: not queued again
    EXPECT_EQ(DataPersistentSaveSchedule::Instance().QueuedCount(), 1u);
    // The file must still be absent here, or the save was written at once instead of being queued.
    EXPECT_FALSE(std::filesystem::exists(dataDir / "queued.dat"));

    Frame(0.02f);  // one physics step
    EXPECT_EQ(DataPersistentSaveSchedule::Instance().QueuedCount(), 0u);
    auto back = DataPersistent::ReadDataExist<Score>("queued.dat", true);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->points, 7);
}

TEST_F(DataPersistentTest, PictureSurvivesARoundTrip) {
    // Four pixels of four bytes each. The last has alpha 128, so partial transparency must survive
    // as well.
    const uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 128};
    auto texture = engine::Texture::FromPixels(2, 2, rgba);
    DataPersistent::SaveTexture2D("shot.png", texture.get(), true);
    // The 1 x 1 passed here does not limit the result: the picture comes back with its stored
    // width of 2.
    auto back = DataPersistent::ReadTexture2D("shot.png", 1, 1, true);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Width(), 2);
    EXPECT_EQ(back->Pixels(), texture->Pixels());
}

TEST_F(DataPersistentTest, ConfigTextReadsBackIntoARecord) {
    // Config files are written below the resource root, so it points at the test's data directory
    // for a while.
    engine::Resources::SetRoot(dataDir);
    engine::LogCapture log;
    Score score;
    score.points = 3;
    JSonData::SavingData("scores", score);
    EXPECT_TRUE(log.Contains("done!"));
    auto back = JSonData::ReadData<Score>((dataDir / "ConfigFile" / "scores.json").string());
    // The root is put back before the assertion, because a failed ASSERT leaves the test at once
    // and would skip this step.
    engine::Resources::SetRoot(testing_support::ResourceRoot());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->points, 3);
}

}  // namespace
