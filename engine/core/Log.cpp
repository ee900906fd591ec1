#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
LogCapture* gCapture = nullptr;
LogLevel gPrintLevel = LogLevel::Info;
}  // namespace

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

void Log::Write(LogLevel level, std::string_view text) {
    for (LogCapture* c = gCapture; c; c = c->previous_)
        c->lines_.push_back({level, std::string(text)});
    if (level < gPrintLevel) return;
    static constexpr const char* kPrefix[] = {"", "warning: ", "error: "};
    std::fprintf(stderr, "%s%.*s\n", kPrefix[static_cast<int>(level)],
                 static_cast<int>(text.size()), text.data());
}

LogCapture::LogCapture() : previous_(gCapture) {
    gCapture = this;
}
LogCapture::~LogCapture() {
    gCapture = previous_;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
