/*
 * Builds the run's report as one line of JSON by appending to a string, then writes it to disk.
 * The win and loss totals are counted from the level list when asked for, so they cannot drift
 * from it.
 */
#include "app/autoplay/AutoplayReport.h"

#include <cstdio>
#include <fstream>

namespace ropemaze_app {

namespace {

void AppendString(std::string& out, const std::string& s) {
    out += '"';
    for (char c : s) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters in the test below.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    out += '"';
}

int Count(const std::vector<LevelOutcome>& levels, const char* result) {
    int n = 0;
    for (const auto& l : levels) n += l.result == result;
    return n;
}

}  // namespace

int AutoplayReport::Wins() const {
    return Count(levels, "win");
}
int AutoplayReport::Losses() const {
    return Count(levels, "lose");
}

std::string AutoplayReport::ToJson() const {
    std::string out = "{\"levels\":[";
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelOutcome& l = levels[i];
        if (i) out += ',';
        out += "{\"level\":" + std::to_string(l.level);
        out += ",\"realIndex\":" + std::to_string(l.realIndex);
        out += ",\"mode\":";
        AppendString(out, l.mode);
        out += ",\"result\":";
        AppendString(out, l.result);
        out += ",\"coins\":" + std::to_string(l.coins);
        out += ",\"frames\":" + std::to_string(l.frames);
        char secs[32];
        std::snprintf(secs, sizeof secs, "%.2f", static_cast<double>(l.seconds));
        out += ",\"seconds\":";
        out += secs;
        // An empty route, claim or note leaves its key out, so a reader must treat these three as
        // optional.
        if (!l.route.empty()) {
            out += ",\"route\":";
            AppendString(out, l.route);
        }
        if (!l.claimed.empty()) {
            out += ",\"claimed\":";
            AppendString(out, l.claimed);
        }
        if (!l.note.empty()) {
            out += ",\"note\":";
            AppendString(out, l.note);
        }
        out += '}';
    }
    out += "],\"wins\":" + std::to_string(Wins());
    out += ",\"losses\":" + std::to_string(Losses()) + "}\n";
    return out;
}

bool AutoplayReport::Write(const std::filesystem::path& file) const {
    // The folder error is not looked at: if the folder is missing, the file does not open and the
    // stream's state reports it.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << ToJson();
    // Flushing first lets a failed write of buffered text show in the result.
    return static_cast<bool>(out.flush());
}

}  // namespace ropemaze_app
