// The audio manager over the silent recording output: the shipped manager template, a game
// configuration of the test's own and generated clips.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "src/audio/AudioManager.h"
#include "src/audio/GameAudioTypes.h"
#include "src/foundation/ObjectPoolManager.h"
#include "src/game/model/GameResouces.h"
#include "src/game/model/ModelTypes.h"
#include "src/player/UserData.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::AudioClip;
using engine::AudioEvent;
using engine::AudioSource;
using engine::Ref;
using engine::SceneObject;
using ropemaze::AudioManager;
using ropemaze::ObjectPoolManager;
using ropemaze::SFXId;
using ropemaze::UserData;

// Reads the whole file as bytes, so line ends are copied unchanged. A file that cannot be opened
// gives an empty string, not an error.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Music volumes chosen apart from the asset defaults, so the test shows they are read.
constexpr float kMusicOffDb = -70;
// Both levels have to match musicVolumeDb in the configuration written below, where the first
// entry is the level for off and the second the level for on.
constexpr float kMusicOnDb = -6;

// Runs the real manager template against content made for the test. The template and its mixer are
// copied from the shipped resources into a temporary root, next to a small configuration and
// generated clips. Tests then drive the manager frame by frame and read the result from the
// mixer's levels, the players and the output's recorded events and live voices.
class AudioManagerTest : public testing_support::EngineTest {
protected:
    AudioManagerTest() {
        // Saved settings and loaded game resources outlive a test, so both are dropped before this
        // test's content is written and again when it ends.
        UserData::DestroyInstance();
        ropemaze::GameResouces::Reset();
        // Content names its types as text, such as "GameConfig" below, so the types have to be
        // registered before the first load.
        engine::RegisterAudioTypes();
        ropemaze::RegisterModelTypes();      // the configuration asset
        ropemaze::RegisterGameAudioTypes();  // everything else the shipped template holds
        for (const char* file : {"AudioManager.json", "Audio/MainMixer.json"})
            resources.Write(file, ReadText(shipped / file));
        resources.Write("GameConfig.json", R"({ "type": "GameConfig", "fields": {
            "music_home": "Sounds/home", "music_battle": "Sounds/battle",
            "musicVolumeDb": [-70, -6],
            "SFXList": [ { "Id": 1, "Clip": "Sounds/click" }, { "Id": 1003, "Clip": "Sounds/coin" },
                         { "Id": 1001, "Clip": "Sounds/win" }, { "Id": 1002, "Clip": "Sounds/lose" },
                         { "Id": 2000, "Clip": "Sounds/popup_win" },
                         { "Id": 2001, "Clip": "Sounds/popup_lose" },
                         { "Id": 1, "Clip": "Sounds/coin" } ] } })");
        for (const char* name :
             {"home", "battle", "click", "coin", "win", "lose", "popup_win", "popup_lose"})
            audio_test::WriteFile(resources.Root() / "Sounds" / (std::string(name) + ".wav"),
                                  audio_test::MakeWav({}));  // 1 s each
        // 2000 frames in 0.25 s means 8000 frames a second. The length matters to the pooled sound
        // test, which waits for this clip to end.
        audio_test::WriteFile(resources.Root() / "Sounds/short.wav",
                              audio_test::MakeWav({.frames = 2000}));  // 0.25 s
        engine.AddSystem<engine::TweenSystem>();
        // The audio system owns the output; this pointer borrows it to read events and voices. The
        // cast holds because a NullAudioOutput is what is passed in on the next line.
        output = &static_cast<engine::NullAudioOutput&>(
            engine.AddSystem<engine::AudioSystem>(std::make_unique<engine::NullAudioOutput>())
                .Output());
    }
    ~AudioManagerTest() override {
        // One test stops time, so the scale is put back here, where it happens even if that test
        // gives up early.
        engine::Time::SetTimeScale(1);
        UserData::DestroyInstance();
        ropemaze::GameResouces::Reset();
    }

    // A manager from the shipped template, started (its first frame run) with these switches.
    AudioManager& StartManager(bool music, bool sfx) {
        // The switches are set before the manager exists because it reads them when it starts, in
        // the frame below.
        UserData::Instance().settings_Music = music;
        UserData::Instance().settings_SFX = sfx;
        AudioManager& manager = MakeManager();
        Frame();
        return manager;
    }
    // Makes a manager but runs no frame, so a test can look at it, or take references to it,
    // before it has started.
    AudioManager& MakeManager() {
        auto* prefab = engine::Resources::Load<engine::Template>("AudioManager");
        EXPECT_NE(prefab, nullptr);
        SceneObject* copy = engine::Instantiate(*prefab);
        return *copy->GetComponent<AudioManager>();
    }
    AudioClip* Clip(const char* path) { return engine::Resources::Load<AudioClip>(path); }
    // Reads a level by its exposed name. The starting value 1234 is far from the levels expected
    // here, so a parameter that was not found cannot pass for one.
    float Mixer(AudioManager& m, const char* parameter) {
        float db = 1234;
        EXPECT_TRUE(m.mixerOutput->GetFloat(parameter, db)) << parameter;
        return db;
    }
    // Frames of 1/8 s: exact in binary, so fades end on known frames.
    void Eighths(int n) { Frames(n, 0.125f); }
    // Counts starts of every kind, music and effects alike; compare it before and after an action.
    int Starts() const {
        int n = 0;
        for (const auto& e : output->Events()) n += e.kind == AudioEvent::Kind::Start;
        return n;
    }
    // The clips of one-shot starts in the order they were recorded; music, which is not played as
    // a one-shot, stays out.
    std::vector<std::string> OneShotClips() const {
        std::vector<std::string> clips;
        for (const auto& e : output->Events())
            if (e.kind == AudioEvent::Kind::Start && e.oneShot) clips.push_back(e.clip);
        return clips;
    }
    // Finds the pool that was made for this source's object and returns the manager's own entry,
    // not a copy, so later changes to its lists are seen through it.
    ropemaze::Pool& PoolOf(AudioSource& templateSource) {
        ObjectPoolManager* pools = ObjectPoolManager::Instance();
        int id = pools->GetPoolID(&templateSource.Owner());
        // A missing pool fails the test here instead of indexing the list with -1.
        if (id < 0) throw std::runtime_error("no pool for " + templateSource.Owner().Name());
        return pools->poolList[static_cast<size_t>(id)];
    }
    static bool Holds(const std::vector<Ref<SceneObject>>& list, const SceneObject* o) {
        for (const auto& r : list)
            if (r.Get() == o) return true;
        return false;
    }

    // Members are initialised in the order they are declared, so the shipped root is noted here
    // before the temporary resources below take its place. Swapped, the fixture would look for the
    // shipped files in its own temporary folder.
    std::filesystem::path shipped = engine::Resources::Root();
    testing_support::TempResources resources;
    engine::NullAudioOutput* output = nullptr;
};

TEST_F(AudioManagerTest, StartAppliesTheSavedSwitchesThroughTheMixer) {
    struct Case {
        bool music, sfx;
        float musicDb, sfxDb;
    };
    // The third case sets the switches differently, which shows that each one drives its own mixer
    // level.
    const Case cases[] = {{true, true, kMusicOnDb, 0},
                          {false, false, kMusicOffDb, -80},
                          {true, false, kMusicOnDb, -80}};
    for (const auto& c : cases) {
        AudioManager& m = StartManager(c.music, c.sfx);
        EXPECT_EQ(AudioManager::Instance(), &m);
        EXPECT_EQ(m.currentSourceMusic.Get(), nullptr);  // no player yet, the level is set anyway
        EXPECT_FLOAT_EQ(Mixer(m, "VolumeMusic"), c.musicDb) << c.music;
        EXPECT_FLOAT_EQ(Mixer(m, "VolumeSFX"), c.sfxDb) << c.sfx;
        EXPECT_EQ(m.sfxIsOn, c.sfx);
        // The old manager has to be gone before the next case: while one lives, a later one is
        // destroyed without applying its switches.
        m.Owner().Destroy();
        Frame();
    }
}

TEST_F(AudioManagerTest, MusicOffMutesAndPausesOnResumesWhereItStopped) {
    AudioManager& m = StartManager(true, true);
    m.FadeMusic(Clip("Sounds/home"), 1);
    // Four frames of 1/8 s put the player at 0.5 s, the position it has to keep through the pause.
    Eighths(4);
    AudioSource* player = m.currentSourceMusic.Get();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(output->FindLive(player->Handle(), "Sounds/home"), nullptr);
    const double at = player->Time();
    EXPECT_NEAR(at, 0.5, 1e-6);

    m.OnToggleSettingMusic(false);
    EXPECT_FLOAT_EQ(Mixer(m, "VolumeMusic"), kMusicOffDb);
    EXPECT_TRUE(player->IsPaused());
    // 0.375 s pass while paused. The position is compared exactly because it must not move at all.
    Eighths(3);
    EXPECT_DOUBLE_EQ(player->Time(), at);
    EXPECT_TRUE(output->FindLive(player->Handle(), "Sounds/home")->paused);

    m.OnToggleSettingMusic(true);
    EXPECT_FLOAT_EQ(Mixer(m, "VolumeMusic"), kMusicOnDb);
    EXPECT_FALSE(player->IsPaused());
    EXPECT_TRUE(player->IsPlaying());
    Eighths(1);
    // One more frame leads from 0.5 s to 0.625 s: the music goes on from where it stopped, without
    // a restart and without the paused time.
    EXPECT_NEAR(player->Time(), at + 0.125, 1e-6);
    EXPECT_FALSE(output->FindLive(player->Handle(), "Sounds/home")->paused);
}

TEST_F(AudioManagerTest, SoundsOffPlayNothingAndLeaveTheEffectSourceAlone) {
    AudioManager& m = StartManager(true, false);
    AudioSource& shared = *m.source_SFX;
    shared.SetSpatialBlend(0.7f);  // any change PlayUISFX would make shows up here
    // The count is compared with itself after the calls, so starts made before this point do not
    // matter.
    const int startsBefore = Starts();

    m.PlayUISFX(SFXId::ButtonGenericClick);
    m.PlayUISFX(Clip("Sounds/click"), 0.1f);
    // With sounds on, this call would take a copy from a pool made for the shared source; the
    // missing pool at the end shows it returned before that.
    m.PlaySFX(Clip("Sounds/click"), {1, 2, 0}, 0.9f, 1.1f);
    m.EndGame(true);
    Eighths(2);

    EXPECT_EQ(Starts(), startsBefore);
    EXPECT_FALSE(shared.IsPlaying());
    EXPECT_FLOAT_EQ(shared.SpatialBlend(), 0.7f);
    EXPECT_EQ(ObjectPoolManager::Instance()->GetPoolID(&shared.Owner()), -1);  // no copy taken
}

TEST_F(AudioManagerTest, EachEffectIdPlaysItsFirstConfiguredClipAndMissingOnesAreSilent) {
    AudioManager& m = StartManager(true, true);
    struct Case {
        const char* what;
        std::function<void()> play;
        std::vector<std::string> clips;
    };
    // Each case names the one-shot clips it should start, and an empty list means silence. The
    // lambdas share one manager, so the cases also show that one sound does not hinder the next.
    const Case cases[] = {
        // The list holds Id 1 twice: the first entry counts.
        {"click", [&] { m.PlayUISFX(SFXId::ButtonGenericClick); }, {"Sounds/click"}},
        {"coin", [&] { m.PlayUISFX(SFXId::SFXCoin); }, {"Sounds/coin"}},
        {"no entry", [&] { m.PlayUISFX(SFXId::SFXItemCounter); }, {}},
        {"no clip", [&] { m.PlayUISFX(static_cast<AudioClip*>(nullptr)); }, {}},
        {"win", [&] { m.EndGame(true); }, {"Sounds/win"}},
        {"lose", [&] { m.EndGame(false); }, {"Sounds/lose"}},
        {"popup win", [&] { m.EndGamePopup(true); }, {"Sounds/popup_win"}},
        {"popup lose", [&] { m.EndGamePopup(false); }, {"Sounds/popup_lose"}},
    };
    for (const auto& c : cases) {
        // Events add up across calls, so they are cleared before each case to leave just its own.
        output->ClearEvents();
        c.play();
        Frame();
        EXPECT_EQ(OneShotClips(), c.clips) << c.what;
        for (const auto& e : output->Events())
            if (e.kind == AudioEvent::Kind::Start) {
                // Checked for each start, not just the last: interface and end-of-game sounds come
                // from the shared source, not from pooled copies.
                EXPECT_EQ(e.source, m.source_SFX->Handle()) << c.what;
            }
    }
}

// Timeline: home fades in from 0 s, battle takes over at 1 s and home's clip on a third player at
// 1.5 s. The first player is parked at 2 s and battle's at 2.5 s, each one second after it was
// replaced.
TEST_F(AudioManagerTest, OverlappingFadesReturnEveryOlderPlayerToThePool) {
    AudioManager& m = StartManager(true, true);
    m.FadeMusic(Clip("Sounds/home"), 1);
    Eighths(8);
    AudioSource* home = m.currentSourceMusic.Get();
    ASSERT_NE(home, nullptr);
    EXPECT_FLOAT_EQ(home->Volume(), AudioManager::kMusicVolume);
    EXPECT_TRUE(home->Loop());

    // The old player keeps sounding while it fades out, so the new music needs a player of its
    // own.
    m.OnGameStart();  // to the level's music over 1 s
    AudioSource* battle = m.currentSourceMusic.Get();
    ASSERT_NE(battle, nullptr);
    EXPECT_NE(battle, home);
    EXPECT_EQ(battle->Clip(), Clip("Sounds/battle"));
    // Half of the one-second fade, so battle's volume is between silence and full when it is
    // replaced in turn.
    Eighths(4);
    const float reached = battle->Volume();  // where its fade-in had got to
    EXPECT_GT(reached, 0);
    EXPECT_LT(reached, AudioManager::kMusicVolume);

    m.FadeMusic(Clip("Sounds/home"), 1);  // 0.5 s later
    AudioSource* last = m.currentSourceMusic.Get();
    ASSERT_NE(last, nullptr);
    EXPECT_NE(last, battle);
    // One frame is enough to tell: if the fade-in were still running as well, the volume could
    // rise above the level it had reached.
    Eighths(1);
    EXPECT_LT(battle->Volume(), reached);  // fading out from there, not fighting its fade-in
    const Ref<SceneObject> homeObject(&home->Owner()), battleObject(&battle->Owner());

    Eighths(3);  // 1 s after the first call: the first player's fade-out ends
    EXPECT_FALSE(homeObject->ActiveSelf());
    EXPECT_FALSE(home->IsPlaying());
    EXPECT_TRUE(battleObject->ActiveSelf());
    EXPECT_GT(battle->Volume(), 0);
    // Battle is 0.5 s into its own fade-out, so it is quieter than before but still heard and not
    // yet parked.
    EXPECT_LT(battle->Volume(), reached);

    Eighths(4);  // 1 s after the second call
    EXPECT_FALSE(battleObject->ActiveSelf());
    ropemaze::Pool& pool = PoolOf(*m.source_Music);
    EXPECT_TRUE(Holds(pool.inactiveList, homeObject.Get()));
    EXPECT_TRUE(Holds(pool.inactiveList, battleObject.Get()));
    // Parked players hang below the pool manager's object, which keeps them out of the way until
    // they are taken again.
    EXPECT_EQ(homeObject->Parent(), &ObjectPoolManager::Instance()->Owner());
    EXPECT_EQ(m.currentSourceMusic.Get(), last);
    EXPECT_FLOAT_EQ(last->Volume(), AudioManager::kMusicVolume);
    EXPECT_EQ(output->LiveVoices().size(), 1u);  // only the last player is heard

    // The next cross-fade reuses a parked player.
    m.FadeMusic(Clip("Sounds/battle"), 1);
    // Both earlier players are parked by now, and the test leaves open which of them the pool
    // gives out.
    EXPECT_TRUE(m.currentSourceMusic.Get() == home || m.currentSourceMusic.Get() == battle);
}

TEST_F(AudioManagerTest, StopAndResumeMusicFadeTheCurrentPlayerOnly) {
    AudioManager& m = StartManager(true, true);
    m.StopMusic();  // no player: nothing to do
    m.FadeMusic(Clip("Sounds/home"), 0.5f);
    // Only 0.125 s of the 0.5 s fade-in have passed, so it is still running when the music is
    // stopped.
    Eighths(1);
    AudioSource* player = m.currentSourceMusic.Get();
    m.StopMusic();  // replaces the fade-in that is still running
    Eighths(2);
    EXPECT_FLOAT_EQ(player->Volume(), 0);
    // Runs past the moment the first fade-in would have ended, 0.5 s after its start. A volume
    // still at 0 shows that the fade-in was dropped and not just overruled for a while.
    Eighths(4);
    EXPECT_FLOAT_EQ(player->Volume(), 0);
    // Stopping fades the volume but leaves the player running and current, so a resume needs no
    // new player.
    EXPECT_TRUE(player->IsPlaying());
    // A revive brings the music back as ResumeMusic does further down: full volume again within
    // 0.25 s.
    m.ReviveSuccess();
    Eighths(2);
    EXPECT_FLOAT_EQ(player->Volume(), AudioManager::kMusicVolume);
    m.StopMusic();
    Eighths(2);
    m.ResumeMusic();
    Eighths(2);
    EXPECT_FLOAT_EQ(player->Volume(), AudioManager::kMusicVolume);
}

TEST_F(AudioManagerTest, ALengthCutsTheSharedSourceOnUnscaledTime) {
    AudioManager& m = StartManager(true, true);
    m.PlayUISFX(SFXId::ButtonGenericClick);  // 1 s, still playing when the cut comes
    // The cut stops the source and not a single sound, so the click started just before ends with
    // the coin, long before its own second is over.
    m.PlayUISFX(SFXId::SFXCoin, 0.3f);       // 1 s, cut after 0.3 s
    engine::Time::SetTimeScale(0);           // a paused game still cuts its sounds
    // 0.25 s is still short of 0.3 s, so both sounds play; the next frame reaches 0.375 s and
    // passes the limit.
    Frames(2, 0.125f);
    EXPECT_TRUE(m.source_SFX->IsPlaying());
    EXPECT_EQ(output->LiveVoices().size(), 2u);
    Frames(1, 0.125f);  // 0.375 s
    EXPECT_FALSE(m.source_SFX->IsPlaying());
    EXPECT_TRUE(output->LiveVoices().empty());
    EXPECT_FLOAT_EQ(m.source_SFX->SpatialBlend(), 0);
}

TEST_F(AudioManagerTest, PositionalSoundsPlayOnPooledCopiesThatComeBackAfterTheClip) {
    AudioManager& m = StartManager(true, true);
    // The pitch is drawn at random between the two bounds, so a fixed seed gives the same pitch in
    // each run.
    engine::Random::Seed(7);
    m.PlaySFX(Clip("Sounds/short"), {3, 4, 0}, 1.2f, 1.6f);
    ropemaze::Pool& pool = PoolOf(*m.source_SFX);
    ASSERT_EQ(pool.activeList.size(), 1u);
    SceneObject* copy = pool.activeList[0].Get();
    AudioSource* player = copy->GetComponent<AudioSource>();
    // The sound plays on a copy because place, blend and pitch belong to a source; set on the
    // shared one, they would change interface sounds too.
    EXPECT_NE(player, m.source_SFX.Get());
    EXPECT_EQ(copy->GetTransform().Position(), (engine::Vector3{3, 4, 0}));
    EXPECT_FLOAT_EQ(player->SpatialBlend(), 1);
    EXPECT_GE(player->Pitch(), 1.2f);
    EXPECT_LE(player->Pitch(), 1.6f);
    Frame(0.125f);
    ASSERT_EQ(OneShotClips(), (std::vector<std::string>{"Sounds/short"}));
    EXPECT_EQ(output->Events().back().source, player->Handle());
    EXPECT_FLOAT_EQ(m.source_SFX->SpatialBlend(), 0);  // the shared source stays 2D
    Frames(2, 0.125f);                                 // the clip's 0.25 s of game time
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_TRUE(Holds(pool.inactiveList, copy));
}

TEST_F(AudioManagerTest, ALaterManagerIsDestroyedAndTheFirstKeepsPlaying) {
    AudioManager& first = StartManager(true, true);
    first.FadeMusic(Clip("Sounds/home"), 0.5f);
    Eighths(2);
    AudioSource* music = first.currentSourceMusic.Get();
    ASSERT_NE(music, nullptr);

    engine.Scenes().CreateScene("next");  // a scene change
    // A Ref turns false when its object is destroyed, so it can be tested after a scene change
    // where a plain pointer could not.
    const Ref<AudioManager> firstRef(&first);
    ASSERT_TRUE(firstRef);
    ASSERT_TRUE(music->IsPlaying());  // the player was kept with its manager

    // Makes the live level differ from the switch set at the start, which was on. If the newcomer
    // applied its settings, the level would go back to 0 instead of staying at -80.
    first.OnToggleSettingSFX(false);
    // The next scene's own manager; had it started, it would have put the saved switches back.
    AudioManager& second = MakeManager();
    // Taken before the frame because the frame destroys the second manager, after which its
    // reference must not be used.
    const Ref<SceneObject> secondObject(&second.Owner());
    Frame();
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(AudioManager::Instance(), firstRef.Get());
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(first.currentSourceMusic.Get(), music);
    // The newcomer did not apply the switches on its way out.
    EXPECT_FLOAT_EQ(Mixer(first, "VolumeSFX"), -80);
    EXPECT_FLOAT_EQ(Mixer(first, "VolumeMusic"), kMusicOnDb);
}

}  // namespace
