/*
 * Passes reports on to the crash reporter, each after a line in the engine log. The operations do
 * not check serviceInitialized, so they work the same before InitializeService has run. The
 * deliberate crash goes through two helpers: one throws, and the other is noexcept, which turns
 * the throw into a terminate.
 */
#include "src/services/ZorvoCrashReporter.h"

#include <exception>
#include <stdexcept>
#include <typeinfo>

#include "engine/core/Log.h"
#include "sdk/crash/CrashReporter.h"

namespace ropemaze {

using sdk::crash::CrashReporter;

namespace {

void ThrowFromUi() {
    throw std::logic_error("Uncaught exception created from UI.");
}

// An exception leaving a noexcept function ends the process through the terminate
// handler, wherever the caller sits (even inside a frame loop that catches errors).
void CrashThroughTerminate() noexcept {
    ThrowFromUi();
}

}  // namespace

void ZorvoCrashReporter::InitializeService() {
    DebugLog("Crash reporting ready.");
    serviceInitialized = true;
}

void ZorvoCrashReporter::ThrowUncaughtException() {
    DebugLog("Causing a platform crash.");
    CrashThroughTerminate();
    // CrashThroughTerminate is not declared noreturn, so this call is what shows the compiler that
    // the function cannot return.
    std::terminate();  // not reached
}

void ZorvoCrashReporter::LogCaughtException() {
    DebugLog("Catching and logging an exception.");
    try {
        throw std::logic_error("This exception should be caught");
    } catch (const std::exception& e) {
        // The type name is passed as written text, not taken from the exception, so it has to
        // change along with the throw above.
        CrashReporter::RecordException("std::logic_error", e.what());
    }
}

void ZorvoCrashReporter::WriteCustomLog(const std::string& s) {
    DebugLog("Writing to the crash reporter's log: " + s);
    CrashReporter::Log(s);
}

void ZorvoCrashReporter::SetCustomKey(const std::string& key, const std::string& value) {
    DebugLog("Setting crash reporter key " + key + " = " + value);
    CrashReporter::SetCustomKey(key, value);
}

void ZorvoCrashReporter::SetUserID(const std::string& id) {
    DebugLog("Setting crash reporter user id " + id);
    CrashReporter::SetUserId(id);
}

void ZorvoCrashReporter::DebugLog(const std::string& s) {
    engine::Log::Info(s);
}

}  // namespace ropemaze
