/*
 * Holds one shared State behind static methods: the context gathers log lines, keys and the user
 * id, and RecordException copies them into a report. The same context is lent to CrashHandlers,
 * whose handlers print its published block at death. An open descriptor marks a working desktop
 * mode; StartDesktop, UseMemory and Reset each begin with CloseFile, so the mode can be switched
 * repeatedly.
 */
#include "sdk/crash/CrashReporter.h"

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "sdk/crash/CrashContext.h"
#include "sdk/crash/CrashHandlers.h"

namespace sdk::crash {

namespace {

struct State {
    CrashContext context;
    std::vector<CrashReport> reports;
    int fd = -1;  // desktop mode's file
    int logListener = 0;
};

State& Shared() {
    // Never destroyed: the handlers may read the context while static objects are going.
    static State* state = new State;
    return *state;
}

const char* LevelName(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Warning:
            return "warning: ";
        case engine::LogLevel::Error:
            return "error: ";
        default:
            return "";
    }
}

void ListenToEngineLog(State& s) {
    // Zero means not yet listening. The listener survives a switch of mode, and a second one would
    // enter each engine line twice.
    if (s.logListener) return;
    s.logListener = engine::Log::AddListener([](engine::LogLevel level, std::string_view text) {
        // The report is plain text: the log's colour markup is left out.
        Shared().context.AddLine(LevelName(level) + engine::Log::ForTerminal(text, false));
    });
}

void CloseFile(State& s) {
    // The handlers come off before the close: otherwise a crash could write to a closed
    // descriptor, or to another file that has since received the same number.
    CrashHandlers::Uninstall();
    if (s.fd >= 0) ::close(s.fd);
    s.fd = -1;
}

std::string UtcText(std::chrono::system_clock::time_point time) {
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&t, &utc);
    // The text takes 20 characters with a four-digit year, so it fits together with its
    // terminator.
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buffer;
}

}  // namespace

void CrashReporter::StartDesktop(const std::filesystem::path& file) {
    State& s = Shared();
    CloseFile(s);
    std::error_code ec;
    // The error code is not looked at: if the folder could not be made, the open below fails and
    // leads to the warning.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // O_APPEND keeps the reports of earlier runs, and O_CLOEXEC keeps the descriptor out of
    // programs started by exec.
    s.fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    // Comes before the check of the descriptor, so engine lines are collected for the in-memory
    // reports even when the file cannot be opened.
    ListenToEngineLog(s);
    if (s.fd < 0) {
        engine::Log::Warning("crash reports: cannot open " + file.string());
        return;
    }
    CrashHandlers::Install(s.fd, s.context);
}

void CrashReporter::UseMemory() {
    State& s = Shared();
    CloseFile(s);
    ListenToEngineLog(s);
}

void CrashReporter::RecordException(std::string_view type, std::string_view message) {
    State& s = Shared();
    CrashReport report;
    report.type = type;
    report.message = message;
    report.userId = s.context.UserId();
    report.keys = s.context.Keys();
    report.lastLines.assign(s.context.Lines().begin(), s.context.Lines().end());
    report.time = std::chrono::system_clock::now();
    if (s.fd >= 0) {
        const std::string text = "=== non-fatal: " + report.type + ": " + report.message + " | " +
                                 UtcText(report.time) + " ===\n" + s.context.Text() + "\n";
        // One short append, rare enough to take on the main thread. A report the disk
        // refuses is lost: there is no one left to tell.
        [[maybe_unused]] ssize_t written = ::write(s.fd, text.data(), text.size());
    }
    // The move comes last, since the text above still reads the report's fields.
    s.reports.push_back(std::move(report));
}

void CrashReporter::Log(std::string_view line) {
    Shared().context.AddLine(line);
}

void CrashReporter::SetCustomKey(std::string key, std::string value) {
    Shared().context.SetCustomKey(std::move(key), std::move(value));
}

void CrashReporter::SetUserId(std::string id) {
    Shared().context.SetUserId(std::move(id));
}

const std::vector<CrashReport>& CrashReporter::Reports() {
    return Shared().reports;
}

std::vector<std::string> CrashReporter::LastLines() {
    const auto& lines = Shared().context.Lines();
    return {lines.begin(), lines.end()};
}

void CrashReporter::Reset() {
    State& s = Shared();
    // With the handlers gone first, none of them can read the context while it is being cleared
    // below.
    CloseFile(s);
    if (s.logListener) engine::Log::RemoveListener(s.logListener);
    s.logListener = 0;
    s.context.Clear();
    s.reports.clear();
}

}  // namespace sdk::crash
