/*
 * Turns mono sample buffers into WAV and Ogg Vorbis files, decodes Ogg files back into samples,
 * and rates how loud a buffer is. Both writers hold the target in an owning handle, so every
 * return path closes it. The WAV writer lays out its header by hand with little-endian helpers,
 * while the Ogg writer passes samples through libvorbis into libogg pages. Loudness is read from a
 * running sum of weighted squares and takes the samples to be at kRate.
 */
#include "AudioFiles.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace synth {

namespace {

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

// Creates the file, or empties an existing one. On failure the handle is null and its closer does
// not run.
File Open(const std::string& path) {
    return File(std::fopen(path.c_str(), "wb"), &std::fclose);
}

// Low byte first whatever the host's byte order, as WAV needs: 0x1234 is written as 34 12.
void Put16(FILE* f, uint16_t v) {
    const unsigned char b[2] = {uint8_t(v & 0xff), uint8_t(v >> 8)};
    std::fwrite(b, 1, 2, f);
}
void Put32(FILE* f, uint32_t v) {
    Put16(f, uint16_t(v & 0xffff));
    Put16(f, uint16_t(v >> 16));
}

bool WritePage(FILE* f, const ogg_page& page) {
    return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), f) ==
               static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), f) ==
               static_cast<size_t>(page.body_len);
}

}  // namespace

bool WriteWav(const std::string& path, const Buffer& b, uint32_t ditherSeed) {
    File f = Open(path);
    if (!f) return false;
    const uint32_t dataBytes = static_cast<uint32_t>(b.size() * 2);
    std::fwrite("RIFF", 1, 4, f.get());
    // The RIFF size leaves out the 8 bytes before it: 4 for WAVE, 24 for the format chunk and 8
    // for the data chunk's head make 36, then the samples follow.
    Put32(f.get(), 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f.get());
    Put32(f.get(), 16);
    Put16(f.get(), 1);  // PCM
    Put16(f.get(), 1);  // mono
    Put32(f.get(), kRate);
    Put32(f.get(), kRate * 2);
    Put16(f.get(), 2);
    Put16(f.get(), 16);
    std::fwrite("data", 1, 4, f.get());
    Put32(f.get(), dataBytes);
    Rng rng(ditherSeed);
    for (float s : b) {
        const double dither = (rng.Uniform() - rng.Uniform()) / 32768.0;
        // The upper bound is one step short of 1.0, because 1.0 * 32768 would not fit in int16_t,
        // while -1.0 gives exactly -32768.
        const double v = std::clamp(double(s) + dither, -1.0, 32767.0 / 32768.0);
        Put16(f.get(), static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32768.0))));
    }
    return std::ferror(f.get()) == 0;
}

bool WriteOgg(const std::string& path, const Buffer& b, int rate, float quality, uint32_t serial) {
    File f = Open(path);
    if (!f) return false;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, rate, quality) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // The mask keeps the serial non-negative as an int: 0x80000005 becomes 5.
    ogg_stream_init(&stream, static_cast<int>(serial & 0x7fffffff));

    bool ok = true;
    ogg_packet id, comm, code;
    // A decoder needs these three packets before any audio, in this order.
    vorbis_analysis_headerout(&dsp, &comment, &id, &comm, &code);
    ogg_stream_packetin(&stream, &id);
    ogg_stream_packetin(&stream, &comm);
    ogg_stream_packetin(&stream, &code);
    ogg_page page;
    // The headers end on a page of their own, so audio starts on a fresh page.
    while (ogg_stream_flush(&stream, &page) != 0) ok = ok && WritePage(f.get(), page);

    constexpr size_t kChunk = 1024;
    size_t fed = 0;
    bool ended = false;
    // Each turn feeds up to 1024 samples, then drains the finished blocks into packets and pages.
    // 2500 samples go in as 1024, 1024 and 452, and the next turn signals the end. Only the page
    // marked as last stops the loop, so audio still held by the encoder gets out.
    while (!ended) {
        const size_t count = std::min(kChunk, b.size() - fed);
        if (count == 0) {
            vorbis_analysis_wrote(&dsp, 0);  // end of stream
        } else {
            float** in = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            std::copy_n(b.begin() + static_cast<std::ptrdiff_t>(fed), count, in[0]);
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            fed += count;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    // After a failed write no further page is written, but the end mark is still
                    // looked for, since the loop relies on it to finish.
                    ok = ok && WritePage(f.get(), page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return ok && std::ferror(f.get()) == 0;
}

Buffer ReadOgg(const std::string& path) {
    Buffer out;
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return out;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long n = ov_read_float(&file, &pcm, 4096, &section);
        // Zero is the end of the file and a negative value a decoding error; either way the
        // samples decoded so far are returned.
        if (n <= 0) break;
        out.insert(out.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&file);
    return out;
}

// An empty buffer keeps the -200 defaults, while a silent one gives -180 throughout, from the
// floors that keep the logarithms finite.
Levels Measure(const Buffer& b) {
    Levels l;
    if (b.empty()) return l;
    double peak = 0, sum = 0;
    for (float s : b) {
        peak = std::max(peak, double(std::abs(s)));
        sum += double(s) * s;
    }
    l.peakDb = GainToDb(peak);
    l.rmsDb = 10 * std::log10(std::max(sum / b.size(), 1e-18));

    // Weighting: a shelf lifting the presence region and a high-pass for the rumble the ear
    // hardly hears, then the mean square over 400 ms windows (a clip shorter than that counts
    // as padded with silence, as a short blip sounds quieter than a held tone).
    Biquad shelf = Biquad::HighShelf(1682, 0.707, 4.0);
    Biquad rumble = Biquad::HighPass(38, 0.5);
    std::vector<double> prefix(b.size() + 1, 0.0);  // running sum of weighted squares
    for (size_t i = 0; i < b.size(); ++i) {
        const double w = rumble.Step(shelf.Step(b[i]));
        prefix[i + 1] = prefix[i] + w * w;
    }
    const size_t window = static_cast<size_t>(Samples(0.4));
    const size_t hop = static_cast<size_t>(Samples(0.01));
    double best = 0;
    // Subtracting two prefix entries gives a window's energy without summing it again. The divisor
    // is the full 8820 samples even for a shorter stretch, so a steady 2205-sample blip rates
    // about 6 dB below the same tone held for 400 ms. The window that touches the end is the last.
    for (size_t begin = 0;; begin += hop) {
        const size_t end = std::min(b.size(), begin + window);
        best = std::max(best, (prefix[end] - prefix[begin]) / window);
        if (end == b.size()) break;
    }
    const double total = prefix.back();
    l.loudnessDb = 10 * std::log10(std::max(best, 1e-18));
    l.averageDb = 10 * std::log10(std::max(total / b.size(), 1e-18));
    return l;
}

}  // namespace synth
