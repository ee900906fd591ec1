#include <gtest/gtest.h>

#include <thread>

#include "src/player/UserData.h"
#include "src/player/UserDataCopies.h"
#include "src/player/UserDataFile.h"

using namespace ropemaze;

namespace {

UserData Profile(int levels, int coinsPerLevel, int items, bool withId) {
    UserData d;
    if (withId) d.UserId = "player-" + std::to_string(levels);
    d.MaxLevel = levels;
    d.currentGold = levels * 10 + coinsPerLevel;
    for (int i = 0; i < items; ++i)
        d.ItemCollections.emplace_back(i, CollectionItemType::Dog, 0.5f,
                                       CollectionItemStatus::Unlocking);
    for (int level = 0; level < levels; ++level) {
        LevelSavedUserData record;
        record.LevelIndex = level;
        record.collectedMap.assign(static_cast<size_t>(coinsPerLevel), level % 2);
        d.LevelUserData.push_back(record);
    }
    d.TutorialLevelIndexPlayed.assign(static_cast<size_t>(levels % 7), 3);
    return d;
}

// Each copy is let go before the next is taken, so the next one is made in a copy kept from
// an earlier, differently sized profile; nothing of that one may show through.
TEST(UserDataCopiesTest, AKeptCopyRefilledHoldsExactlyTheNewProfile) {
    const UserData profiles[] = {
        Profile(200, 30, 500, true),  // the largest first, so later ones shrink into it
        Profile(3, 5, 2, false),      // fewer records, shorter maps, no id
        Profile(0, 0, 0, false),      // empty
        Profile(60, 40, 16, true),    // grows again, maps longer than any before
        Profile(60, 12, 16, true),    // the same records, each map shorter
    };
    for (const UserData& profile : profiles) {
        std::shared_ptr<const UserData> copy = UserDataCopies::Take(profile);
        EXPECT_EQ(UserDataFile::ToJson(*copy), UserDataFile::ToJson(profile))
            << "levels " << profile.LevelUserData.size();
    }
}

// The writer lets copies go on its own thread while the main thread takes new ones; every
// round's profile differs from the one before, so a stale copy shows.
TEST(UserDataCopiesTest, CopiesLetGoOnAnotherThreadAreTakenAgainIntact) {
    constexpr int kRounds = 40;
    bool intact[kRounds] = {};
    std::thread writer;
    for (int round = 0; round < kRounds; ++round) {
        const UserData profile = Profile(5 + round % 7 * 4, 1 + round % 5, round % 3, round % 2);
        std::shared_ptr<const UserData> copy = UserDataCopies::Take(profile);
        // The previous round's writer may still hold its copy while this one was taken.
        if (writer.joinable()) writer.join();
        writer = std::thread([&intact, round, expected = UserDataFile::ToJson(profile),
                              held = std::move(copy)]() mutable {
            intact[round] = UserDataFile::ToJson(*held) == expected;
            held.reset();
        });
    }
    writer.join();
    for (int round = 0; round < kRounds; ++round) EXPECT_TRUE(intact[round]) << round;
}

}  // namespace
