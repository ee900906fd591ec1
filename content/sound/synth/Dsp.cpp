/*
 * Implements the filters, mixing, reverb, loop upsampling and fades on float buffers, with the
 * arithmetic done in double. The Biquad factories only work out coefficients; the signal's history
 * lives in the object, so one instance must serve one signal, fed in order. The whole-buffer
 * filters therefore build a new instance per call and start from silence. Reverb and Mix can
 * lengthen the buffer they are given, while the filters and fades keep its length.
 */
#include "Dsp.h"

#include <algorithm>
#include <array>

namespace synth {

// Changes the size, unlike vector::reserve, and never shrinks the buffer.
void Reserve(Buffer& b, int64_t n) {
    if (static_cast<int64_t>(b.size()) < n) b.resize(static_cast<size_t>(n), 0.0f);
}

// `at` must not be negative, and `src` must be a different buffer from `dst`, which may be resized
// here. 50 samples mixed at 80 into a buffer of 100 make it 130 long, with 80 to 99 summed.
void Mix(Buffer& dst, const Buffer& src, int64_t at, double gain) {
    Reserve(dst, at + static_cast<int64_t>(src.size()));
    for (size_t i = 0; i < src.size(); ++i)
        dst[static_cast<size_t>(at) + i] += static_cast<float>(src[i] * gain);
}

// Coefficients are worked out on every call, so the cutoff can sweep from sample to sample while
// the two integrator states carry on. The clamp keeps the tangent away from its pole at half the
// sample rate. The outputs satisfy low + k * band + high = x.
Svf::Out Svf::Step(double x, double cutoffHz, double q) {
    cutoffHz = std::clamp(cutoffHz, 10.0, kRate * 0.49);
    const double g = std::tan(kPi * cutoffHz / kRate);
    const double k = 1.0 / std::max(q, 0.05);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = x - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    return {v2, v1, x - k * v1 - v2};
}

namespace {
struct Terms {
    double w, c, s, alpha;
};
// `q` must be above zero: it is a divisor here and, unlike in Svf::Step, has no floor.
Terms TermsFor(double hz, double q) {
    const double w = 2 * kPi * std::clamp(hz, 1.0, kRate * 0.49) / kRate;
    return {w, std::cos(w), std::sin(w), std::sin(w) / (2 * q)};
}
}  // namespace

// The three b coefficients sum to zero, so a constant offset is removed entirely.
Biquad Biquad::HighPass(double hz, double q) {
    const Terms t = TermsFor(hz, q);
    const double a0 = 1 + t.alpha;
    Biquad f;
    f.b0_ = (1 + t.c) / 2 / a0;
    f.b1_ = -(1 + t.c) / a0;
    f.b2_ = (1 + t.c) / 2 / a0;
    f.a1_ = -2 * t.c / a0;
    f.a2_ = (1 - t.alpha) / a0;
    return f;
}

Biquad Biquad::LowPass(double hz, double q) {
    const Terms t = TermsFor(hz, q);
    const double a0 = 1 + t.alpha;
    Biquad f;
    f.b0_ = (1 - t.c) / 2 / a0;
    f.b1_ = (1 - t.c) / a0;
    f.b2_ = (1 - t.c) / 2 / a0;
    f.a1_ = -2 * t.c / a0;
    f.a2_ = (1 - t.alpha) / a0;
    return f;
}

// A is the square root of the shelf's gain: the top of the band is raised by A * A and the bottom
// is left at 1. For 4 dB, A is about 1.259 and A * A about 1.585.
Biquad Biquad::HighShelf(double hz, double q, double gainDb) {
    const Terms t = TermsFor(hz, q);
    const double A = std::pow(10.0, gainDb / 40.0);
    const double sq = 2 * std::sqrt(A) * t.alpha;
    const double a0 = (A + 1) - (A - 1) * t.c + sq;
    Biquad f;
    f.b0_ = A * ((A + 1) + (A - 1) * t.c + sq) / a0;
    f.b1_ = -2 * A * ((A - 1) + (A + 1) * t.c) / a0;
    f.b2_ = A * ((A + 1) + (A - 1) * t.c - sq) / a0;
    f.a1_ = 2 * ((A - 1) - (A + 1) * t.c) / a0;
    f.a2_ = ((A + 1) - (A - 1) * t.c - sq) / a0;
    return f;
}

double Biquad::Step(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older values must move first, or both slots would hold the newest sample.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

void LowPass(Buffer& b, double hz, double q) {
    Biquad f = Biquad::LowPass(hz, q);
    for (float& s : b) s = static_cast<float>(f.Step(s));
}

void HighPass(Buffer& b, double hz, double q) {
    Biquad f = Biquad::HighPass(hz, q);
    for (float& s : b) s = static_cast<float>(f.Step(s));
}

void Reverb(Buffer& b, double wet, double size, double damping, double tailSeconds) {
    Reserve(b, static_cast<int64_t>(b.size()) + Samples(tailSeconds));
    // Delay lengths (in samples at 22050 Hz) chosen mutually prime so the echoes do not pile
    // up into a pitch.
    constexpr std::array<int, 4> kCombs = {1116 / 2, 1277 / 2, 1422 / 2, 1557 / 2};
    constexpr std::array<int, 2> kAllPasses = {556 / 2, 341 / 2};
    // Runs from 0.7 to 0.98; staying below 1 is what makes the echoes die away. The default size
    // of 0.5 gives 0.84.
    const double feedback = 0.7 + 0.28 * std::clamp(size, 0.0, 1.0);
    struct Comb {
        std::vector<double> line;
        size_t at = 0;
        double low = 0;
    };
    std::vector<Comb> combs;
    for (int n : kCombs) combs.push_back({std::vector<double>(static_cast<size_t>(n), 0.0)});
    std::vector<std::vector<double>> passes;
    std::vector<size_t> passAt(kAllPasses.size(), 0);
    for (int n : kAllPasses) passes.emplace_back(static_cast<size_t>(n), 0.0);

    for (float& sample : b) {
        const double x = sample;
        double room = 0;
        for (Comb& c : combs) {
            // The slot is read before it is overwritten, so it holds what went in one full line
            // ago: 558 samples, about 25 ms, for the first comb.
            const double out = c.line[c.at];
            c.low = out * (1 - damping) + c.low * damping;  // darker with every echo
            c.line[c.at] = x + c.low * feedback;
            c.at = (c.at + 1) % c.line.size();
            room += out;
        }
        room *= 0.25;
        // Each stage smears the echoes further. A single 1 going in comes out as -0.5 at once,
        // then as 1, 0.5, 0.25 and so on, one line length apart.
        for (size_t i = 0; i < passes.size(); ++i) {
            auto& line = passes[i];
            const double delayed = line[passAt[i]];
            const double out = delayed - 0.5 * room;
            line[passAt[i]] = room + 0.5 * delayed;
            passAt[i] = (passAt[i] + 1) % line.size();
            room = out;
        }
        sample = static_cast<float>(x + wet * room);
    }
}

Buffer UpsampleLoop2x(const Buffer& period) {
    constexpr int kTaps = 32;  // each side of the new sample
    std::array<double, 2 * kTaps> h{};
    double sum = 0;
    for (int k = 0; k < 2 * kTaps; ++k) {
        // Always ends in .5, from -31.5 to 31.5, so the division by t below never meets zero.
        const double t = k - kTaps + 0.5;  // distance from the new sample, in old samples
        const double window =
            0.42 + 0.5 * std::cos(kPi * t / kTaps) + 0.08 * std::cos(2 * kPi * t / kTaps);
        h[static_cast<size_t>(k)] = std::sin(kPi * t) / (kPi * t) * window;
        sum += h[static_cast<size_t>(k)];
    }
    const int64_t n = static_cast<int64_t>(period.size());
    Buffer out(period.size() * 2);
    for (int64_t i = 0; i < n; ++i) {
        out[static_cast<size_t>(2 * i)] = period[static_cast<size_t>(i)];
        double v = 0;
        for (int k = 0; k < 2 * kTaps; ++k) {
            // Taps 31 and 32 land on samples i and i + 1, either side of the new one. Adding n
            // before the second remainder brings negative positions back into the loop: with n =
            // 100, -31 becomes 69.
            const int64_t at = ((i + k - kTaps + 1) % n + n) % n;
            v += h[static_cast<size_t>(k)] * period[static_cast<size_t>(at)];
        }
        // Dividing by the sum of the taps keeps a constant signal at its own level.
        out[static_cast<size_t>(2 * i + 1)] = static_cast<float>(v / sum);
    }
    return out;
}

void Declick(Buffer& b, double fadeInSeconds, double fadeOutSeconds) {
    const int64_t n = static_cast<int64_t>(b.size());
    // Fades are cut to the clip's length and may overlap, in which case both gains apply. A
    // zero-length fade skips its loop, so nothing is divided by zero. Otherwise the outermost
    // sample becomes 0, and in a 44-sample fade the sample 22 further in is halved.
    const int64_t in = std::min(n, Samples(fadeInSeconds));
    const int64_t out = std::min(n, Samples(fadeOutSeconds));
    for (int64_t i = 0; i < in; ++i)
        b[static_cast<size_t>(i)] *= static_cast<float>(double(i) / in);
    for (int64_t i = 0; i < out; ++i)
        b[static_cast<size_t>(n - 1 - i)] *= static_cast<float>(double(i) / out);
}

}  // namespace synth
