#pragma once
// The engine's log: info, warning and error lines, written to stderr and to any capture
// that tests install. Captures keep the colour markup ("<color=green>...</color>") as written;
// stderr shows it as terminal colours when it is a terminal, and as plain text otherwise.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// `Off` is only a print level: nothing is printed (fuzz targets feed millions of bad inputs).
enum class LogLevel { Info, Warning, Error, Off };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lines below this level are not printed (they still reach captures). Default: Info.
    static void SetPrintLevel(LogLevel level);
    static LogLevel PrintLevel();

    // A line as printed: the markup's colours as 24-bit terminal colour codes, or just the
    // text without its tags.
    static std::string ForTerminal(std::string_view markup, bool colours);

    // Every line, printed or not, is also handed to each listener (a crash reporter keeping
    // the last lines). Main thread; a listener must not write to the log itself.
    using Listener = std::function<void(LogLevel, std::string_view)>;
    static int AddListener(Listener listener);  // returns the id RemoveListener takes
    static void RemoveListener(int id);
};

// Records every log line while alive (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<LogLine> lines_;
    LogCapture* previous_;
};

}  // namespace engine
