#pragma once
// The game's side of the crash reporter. The reporter starts with the process and collects
// the log by itself; this wrapper only marks when the services are known to be usable and
// offers the operations a tester or a later feature calls: a deliberate crash, a handled
// exception, a log line, a custom key and the user's identifier. Each logs what it does.

#include <string>

#include "sdk/dependencies/DependencyCheck.h"
#include "src/foundation/Singleton.h"

namespace ropemaze {

class ZorvoCrashReporter : public Singleton<ZorvoCrashReporter> {
    ENGINE_TYPE(ZorvoCrashReporter)
public:
    // What the check reported when this wrapper was made; the bootstrap keeps the live one.
    sdk::dependencies::DependencyStatus dependencyStatus =
        sdk::dependencies::DependencyStatus::UnavailableOther;
    bool serviceInitialized = false;

    void InitializeService();
    // Raises an exception nothing catches: the process dies and the report is its last act.
    [[noreturn]] void ThrowUncaughtException();
    void LogCaughtException();
    void WriteCustomLog(const std::string& s);
    void SetCustomKey(const std::string& key, const std::string& value);
    void SetUserID(const std::string& id);
    static void DebugLog(const std::string& s);
};

}  // namespace ropemaze
