// The shipped sounds: every sound id has its own clip that the engine loads and the sound
// device decodes; effects are short and neither clip nor whisper; the music loops join
// their own start without a click.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/core/Log.h"
#include "src/game/GameTypes.h"
#include "src/game/model/GameConfig.h"
#include "src/game/model/GameEnums.h"
#include "src/game/model/GameResouces.h"
#include "tests/support/TestEngine.h"

using namespace ropemaze;

namespace {

// Every member of SFXId but None, found by name so a new id is checked without editing here.
std::vector<SFXId> AllSoundIds() {
    std::vector<SFXId> ids;
    for (int32_t v = 1; v < 10000; ++v)
        if (!EnumName(static_cast<SFXId>(v)).empty()) ids.push_back(static_cast<SFXId>(v));
    return ids;
}

uint32_t Le32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}

// 16-bit PCM mono WAV samples in [-1, 1); empty when the file is anything else.
std::vector<float> DecodeWav(const std::vector<uint8_t>& bytes) {
    std::vector<float> out;
    bool pcm16mono = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = Le32(&bytes[at + 4]);
        const uint8_t* body = &bytes[at + 8];
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && size >= 16)
            pcm16mono = body[0] == 1 && body[2] == 1 && body[14] == 16;
        if (std::memcmp(&bytes[at], "data", 4) == 0 && pcm16mono) {
            const size_t n = std::min<size_t>(size, bytes.size() - at - 8) / 2;
            for (size_t i = 0; i < n; ++i)
                out.push_back(static_cast<int16_t>(body[2 * i] | body[2 * i + 1] << 8) / 32768.0f);
        }
        at += 8 + size + (size & 1);
    }
    return out;
}

// Ogg Vorbis from memory, first channel.
std::vector<float> DecodeOgg(const std::vector<uint8_t>& bytes) {
    struct Reader {
        const std::vector<uint8_t>* bytes;
        size_t at = 0;
    } reader{&bytes};
    ov_callbacks io{};
    io.read_func = [](void* dst, size_t size, size_t count, void* src) -> size_t {
        auto* r = static_cast<Reader*>(src);
        const size_t n = std::min(size * count, r->bytes->size() - r->at);
        std::memcpy(dst, r->bytes->data() + r->at, n);
        r->at += n;
        return size ? n / size : 0;
    };
    std::vector<float> out;
    OggVorbis_File file;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, io) != 0) return out;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long n = ov_read_float(&file, &pcm, 4096, &section);
        if (n <= 0) break;
        out.insert(out.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&file);
    return out;
}

std::vector<float> Decode(const engine::AudioClip& clip) {
    return clip.GetFormat() == engine::AudioClip::Format::Wav ? DecodeWav(clip.Bytes())
                                                              : DecodeOgg(clip.Bytes());
}

// The clip as the sound device loops it: decoded and converted to the device's rate and
// format by SDL_mixer (the mixer must be open), first channel; empty when it cannot be.
std::vector<float> DecodeOnDevice(const engine::AudioClip& clip) {
    std::vector<float> out;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS) return out;
    const auto& bytes = clip.Bytes();
    Mix_Chunk* chunk =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!chunk) return out;
    const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
    const size_t frames = chunk->alen / (2 * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i)
        out.push_back(s[i * static_cast<size_t>(channels)] / 32768.0f);
    Mix_FreeChunk(chunk);
    return out;
}

// How rough the join from the last sample back to the first is, against the loop's own
// roughness around it. Each sample is predicted on the straight line through the two before
// it; steady tones and sweeps predict well, a break does not. The join's miss is divided by
// the 99th percentile of the misses in the `window` samples either side of it (the loop's
// end followed by its start), so a drum hit near the join does not hide a step in the tune.
// Above 1 the join is rougher than nearly anything the music does there: a click.
constexpr double kSmoothJoin = 1.0;
double SeamRoughness(const std::vector<float>& x, size_t window) {
    std::vector<float> piece(x.end() - static_cast<std::ptrdiff_t>(window), x.end());
    piece.insert(piece.end(), x.begin(), x.begin() + static_cast<std::ptrdiff_t>(window));
    std::vector<float> misses;
    for (size_t i = 2; i < piece.size(); ++i)
        misses.push_back(std::abs(piece[i] - 2 * piece[i - 1] + piece[i - 2]));
    // Sample `window` is the loop's first; it and the next are predicted across the join.
    const float join = std::max(misses[window - 2], misses[window - 1]);
    std::vector<float> sorted = misses;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() * 99 / 100, sorted.end());
    return join / std::max(sorted[sorted.size() * 99 / 100], 1e-9f);
}

double Db(double gain) {
    return 20 * std::log10(std::max(gain, 1e-9));
}

// A coarse picture of how a clip sounds: its level in half-octave bands from 150 Hz, in 23 ms
// frames over its first 0.4 s, in dB against its loudest cell and floored 60 dB below it.
// Dither, a gain change or a little noise hardly change it; another sound does.
std::vector<double> SoundPicture(const std::vector<float>& x, int rate) {
    constexpr size_t kFrame = 512, kFrames = 18, kBands = 12;
    std::vector<double> window(kFrame), cosine(kFrame), sine(kFrame);
    for (size_t i = 0; i < kFrame; ++i) {
        const double turn = 2 * std::numbers::pi * double(i) / kFrame;
        window[i] = 0.5 - 0.5 * std::cos(turn);
        cosine[i] = std::cos(turn);
        sine[i] = std::sin(turn);
    }
    std::vector<double> cells(kFrames * kBands, 0.0);
    std::vector<double> frame(kFrame);
    for (size_t f = 0; f < kFrames; ++f) {
        for (size_t i = 0; i < kFrame; ++i) {
            const size_t at = f * kFrame + i;
            frame[i] = at < x.size() ? window[i] * x[at] : 0.0;
        }
        for (size_t k = 1; k < kFrame / 2; ++k) {
            const double band = 2 * std::log2(double(k) * rate / kFrame / 150.0);
            if (band < 0 || band >= kBands) continue;
            double re = 0, im = 0;
            for (size_t i = 0; i < kFrame; ++i) {
                re += frame[i] * cosine[(k * i) % kFrame];
                im -= frame[i] * sine[(k * i) % kFrame];
            }
            cells[f * kBands + static_cast<size_t>(band)] += re * re + im * im;
        }
    }
    const double loudest = *std::max_element(cells.begin(), cells.end());
    for (double& c : cells) c = std::max(-60.0, 10 * std::log10(std::max(c, 1e-30) / loudest));
    return cells;
}

// Root mean square difference of two pictures, in dB. Re-exports of one sound differ by a
// small fraction of a decibel; sounds the player would tell apart by several.
constexpr double kAlikeDb = 3.0;
double SoundDifference(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(sum / double(a.size()));
}

class SoundContentTest : public testing_support::EngineTest {
protected:
    SoundContentTest() {
        RegisterGameTypes();
        engine::RegisterAudioTypes();
        GameResouces::Reset();
        config = GameConfig::Instance();
    }
    ~SoundContentTest() override { GameResouces::Reset(); }

    GameConfig* config = nullptr;
};

TEST_F(SoundContentTest, EverySoundIdHasItsOwnClipThatLoads) {
    engine::LogCapture log;
    ASSERT_NE(config, nullptr);
    const std::vector<SFXId> ids = AllSoundIds();
    ASSERT_EQ(ids.front(), SFXId::ButtonGenericClick);
    ASSERT_EQ(ids.back(), SFXId::PopupLose);
    std::set<std::string> paths;
    std::set<std::vector<uint8_t>> contents;
    for (SFXId id : ids) {
        SCOPED_TRACE(std::string(EnumName(id)));
        const auto entries = std::count_if(config->SFXList.begin(), config->SFXList.end(),
                                           [&](const SoundClipConfig& s) { return s.Id == id; });
        ASSERT_EQ(entries, 1);
        const auto& entry = *std::find_if(config->SFXList.begin(), config->SFXList.end(),
                                          [&](const SoundClipConfig& s) { return s.Id == id; });
        const engine::AudioClip* clip = entry.Clip.Get();
        ASSERT_NE(clip, nullptr) << entry.Clip.Path();
        EXPECT_GT(clip->Length(), 0.02);
        paths.insert(entry.Clip.Path());
        contents.insert(clip->Bytes());
    }
    EXPECT_EQ(paths.size(), ids.size()) << "no two ids share a file";
    EXPECT_EQ(contents.size(), ids.size()) << "no two ids share one file's bytes";
    EXPECT_EQ(config->SFXList.size(), ids.size()) << "no entry for an id that does not exist";
    EXPECT_FALSE(log.Contains("error"));
}

TEST_F(SoundContentTest, NoTwoEffectsSoundAlike) {
    ASSERT_NE(config, nullptr);
    std::vector<std::pair<SFXId, std::vector<double>>> pictures;
    for (const SoundClipConfig& s : config->SFXList) {
        ASSERT_NE(s.Clip.Get(), nullptr);
        const std::vector<float> x = Decode(*s.Clip.Get());
        ASSERT_FALSE(x.empty()) << EnumName(s.Id);
        pictures.emplace_back(s.Id, SoundPicture(x, s.Clip.Get()->Frequency()));
        // The measure itself: the same clip quieter and with a faint hiss counts as alike.
        std::vector<float> y = x;
        uint32_t seed = 1;
        for (float& v : y) {
            seed = seed * 1664525u + 1013904223u;
            v = 0.6f * v + 1e-4f * (float(seed >> 8) / float(1 << 24) - 0.5f);
        }
        EXPECT_LT(
            SoundDifference(pictures.back().second, SoundPicture(y, s.Clip.Get()->Frequency())),
            kAlikeDb)
            << EnumName(s.Id);
    }
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = i + 1; j < pictures.size(); ++j) {
            const double d = SoundDifference(pictures[i].second, pictures[j].second);
            EXPECT_GT(d, kAlikeDb)
                << EnumName(pictures[i].first) << " and " << EnumName(pictures[j].first);
        }
}

TEST_F(SoundContentTest, EffectsAreShortAndNeitherClipNorWhisper) {
    ASSERT_NE(config, nullptr);
    const std::set<SFXId> jingles = {SFXId::SFXWin, SFXId::SFXLose, SFXId::PopupWin,
                                     SFXId::PopupLose};
    std::map<SFXId, double> rms;
    for (const SoundClipConfig& s : config->SFXList) {
        SCOPED_TRACE(std::string(EnumName(s.Id)));
        ASSERT_NE(s.Clip.Get(), nullptr);
        const engine::AudioClip& clip = *s.Clip.Get();
        EXPECT_LT(clip.Length(), jingles.count(s.Id) ? 3.0 : 1.0);
        const std::vector<float> x = Decode(clip);
        ASSERT_EQ(static_cast<int64_t>(x.size()), clip.Samples()) << "16-bit mono PCM";
        double peak = 0, sum = 0;
        for (float v : x) {
            peak = std::max(peak, double(std::abs(v)));
            sum += double(v) * v;
        }
        EXPECT_LT(Db(peak), -0.5) << "headroom: no sample at full scale";
        EXPECT_GT(Db(peak), -16.0) << "loud enough to hear over the music";
        EXPECT_LT(std::abs(x.front()) + std::abs(x.back()), 0.01) << "starts and ends quietly";
        rms[s.Id] = Db(std::sqrt(sum / double(x.size())));
    }
    // Brought to one loudness: the whole-clip levels stay within a narrow band.
    const auto [lo, hi] = std::minmax_element(rms.begin(), rms.end(),
                                              [](auto& a, auto& b) { return a.second < b.second; });
    EXPECT_LT(hi->second - lo->second, 14.0) << EnumName(lo->first) << " " << lo->second << " dB, "
                                             << EnumName(hi->first) << " " << hi->second << " dB";
}

TEST_F(SoundContentTest, EveryClipDecodesOnTheSoundDevice) {
    ASSERT_NE(config, nullptr);
    std::string error;
    auto output = engine::SdlAudioOutput::Open(error);
    ASSERT_NE(output, nullptr) << error;
    std::vector<const engine::AudioClip*> clips = {config->music_home.Get(),
                                                   config->music_battle.Get()};
    for (const SoundClipConfig& s : config->SFXList) clips.push_back(s.Clip.Get());
    for (const engine::AudioClip* clip : clips) {
        ASSERT_NE(clip, nullptr);
        engine::VoiceStart start;
        start.clip = clip;
        start.sourceName = "content check";
        const engine::VoiceId voice = output->Start(start);
        EXPECT_NE(voice, 0u) << clip->Path();
        output->Stop(voice);
    }
}

TEST_F(SoundContentTest, MusicLoopsJoinWithoutAClick) {
    ASSERT_NE(config, nullptr);
    std::string error;
    auto output = engine::SdlAudioOutput::Open(error);  // opens the mixer the device decodes with
    ASSERT_NE(output, nullptr) << error;
    for (const engine::AudioClip* clip : {config->music_home.Get(), config->music_battle.Get()}) {
        ASSERT_NE(clip, nullptr);
        SCOPED_TRACE(clip->Path());
        EXPECT_EQ(clip->GetFormat(), engine::AudioClip::Format::OggVorbis);
        EXPECT_GE(clip->Length(), 15.0);
        EXPECT_LE(clip->Length(), 30.0);
        const std::vector<float> x = Decode(*clip);
        ASSERT_EQ(static_cast<int64_t>(x.size()), clip->Samples()) << "decodes to its length";
        EXPECT_LT(SeamRoughness(x, static_cast<size_t>(clip->Frequency() / 10)), kSmoothJoin);
        // What is heard: the device converts the clip to its own rate and format before
        // looping it, and a conversion that treats the clip's ends as bordered by silence
        // would dent the join even when the file itself joins cleanly.
        const std::vector<float> heard = DecodeOnDevice(*clip);
        ASSERT_GT(heard.size(), 44100u);
        EXPECT_LT(SeamRoughness(heard, 4410), kSmoothJoin) << "as the device loops it";
        // Not a loop of silence (the join would be smooth for a trivial reason), not clipping.
        double sum = 0, peak = 0;
        for (float v : x) {
            sum += double(v) * v;
            peak = std::max(peak, double(std::abs(v)));
        }
        EXPECT_GT(Db(std::sqrt(sum / double(x.size()))), -30.0);
        EXPECT_LT(Db(peak), -0.5);
    }
    EXPECT_NE(config->music_home.Path(), config->music_battle.Path());
}

// The join measure itself: a tone cut mid-wave clicks, one cut on a whole cycle does not.
TEST(SoundSeamTest, ToneCutMidWaveIsRoughAndWholeCyclesAreSmooth) {
    const struct {
        double hz;
        bool clicks;
    } cases[] = {
        {440, false},   // whole cycles in the second: the join is the wave's own next step
        {882, false},   // and exactly 25 samples a cycle
        {440.3, true},  // cut mid-wave: a step
        {220.5, true},  // cut on a zero crossing, but heading the wrong way: a kink
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hz);
        std::vector<float> x(22050);  // one second
        for (size_t i = 0; i < x.size(); ++i)
            x[i] = static_cast<float>(0.5 *
                                      std::sin(2 * std::numbers::pi * c.hz * double(i) / 22050.0));
        const double roughness = SeamRoughness(x, 2205);
        if (c.clicks)
            EXPECT_GT(roughness, 5.0);
        else
            EXPECT_LT(roughness, kSmoothJoin);
    }
}

}  // namespace
