/*
 * Log::Write is the one path for a line: it stores the raw text in each live capture, hands it to
 * each listener, and only then applies the print level, so stderr may show less than the others
 * receive. Live captures form a linked stack headed by gCapture. Colour tags are turned into
 * terminal codes only for the printed copy.
 */
#include "engine/core/Log.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/ColourMarkup.h"

namespace engine {

namespace {

bool StderrTakesColours() {
    if (std::getenv("NO_COLOR")) return false;
    const char* term = std::getenv("TERM");
    if (term && std::strcmp(term, "dumb") == 0) return false;
    return isatty(STDERR_FILENO) == 1;
}

LogCapture* gCapture = nullptr;
LogLevel gPrintLevel = LogLevel::Info;
// Terminal colours on stderr: when it is a terminal that takes them (not TERM=dumb) and
// NO_COLOR is not set.
const bool gPrintColours = StderrTakesColours();

// Clamps to 0..255 and rounds to nearest: 0.5 gives 127.5 + 0.5, so 128.
int Byte(float channel) {
    return channel <= 0 ? 0 : channel >= 1 ? 255 : static_cast<int>(channel * 255 + 0.5f);
}

struct ListenerSlot {
    int id;
    Log::Listener listener;
};
// A function-local static is built on first use, so a listener can be added while another file's
// globals are still being initialised.
std::vector<ListenerSlot>& Listeners() {
    static std::vector<ListenerSlot> listeners;
    return listeners;
}
int gNextListener = 0;
}  // namespace

int Log::AddListener(Listener listener) {
    Listeners().push_back({++gNextListener, std::move(listener)});
    return gNextListener;
}

void Log::RemoveListener(int id) {
    std::erase_if(Listeners(), [id](const ListenerSlot& s) { return s.id == id; });
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::SetPrintLevel(LogLevel level) {
    gPrintLevel = level;
}

LogLevel Log::PrintLevel() {
    return gPrintLevel;
}

std::string Log::ForTerminal(std::string_view markup, bool colours) {
    std::string out;
    bool coloured = false;  // a colour code is in force
    ForEachMarkupRun(
        markup, Color::White(), [&](std::string_view text, const Color& c, bool tagged) {
            // A tagged run sets its colour even straight after another one; a reset is written
            // only when plain text follows colour.
            if (colours && tagged) {
                out += "\x1b[38;2;" + std::to_string(Byte(c.r)) + ";" + std::to_string(Byte(c.g)) +
                       ";" + std::to_string(Byte(c.b)) + "m";
                coloured = true;
            } else if (coloured) {
                out += "\x1b[39m";
                coloured = false;
            }
            out.append(text);
        });
    // Without this, markup ending in a coloured run would tint whatever the terminal shows next.
    if (coloured) out += "\x1b[39m";
    return out;
}

void Log::Write(LogLevel level, std::string_view text) {
    for (LogCapture* c = gCapture; c; c = c->previous_)
        c->lines_.push_back({level, std::string(text)});
    // A listener must not add or remove listeners from here, since that changes the vector being
    // walked.
    for (const ListenerSlot& s : Listeners()) s.listener(level, text);
    if (level < gPrintLevel) return;
    static constexpr const char* kPrefix[] = {"", "warning: ", "error: "};
    const std::string line = ForTerminal(text, gPrintColours);
    std::fprintf(stderr, "%s%s\n", kPrefix[static_cast<int>(level)], line.c_str());
}

LogCapture::LogCapture() : previous_(gCapture) {
    gCapture = this;
}
// Puts back the capture that was current at construction, so captures must end in the reverse
// order of their creation.
LogCapture::~LogCapture() {
    gCapture = previous_;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
