/*
 * Keeps what a dying process needs in globals that Install fills before it registers the handlers.
 * A fatal signal enters OnFatalSignal and an uncaught exception enters OnTerminate; both go
 * through WriteDeath, where the first arrival wins, and then hand over to the saved predecessor.
 * An uncaught exception usually takes both paths, since the abort that ends OnTerminate raises
 * SIGABRT.
 */
#include "sdk/crash/CrashHandlers.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <exception>
#include <string>
#include <typeinfo>

#include "sdk/crash/CrashContext.h"

namespace sdk::crash {

namespace {

// One index links this array, kSignalNames and gPrevious, so a signal added or moved here needs
// the same change in the names.
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
constexpr const char* kSignalNames[] = {"SIGSEGV", "SIGABRT", "SIGFPE", "SIGILL", "SIGBUS"};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];

std::atomic<int> gFd{-1};
std::atomic<const CrashContext*> gContext{nullptr};
std::atomic<bool> gWritten{false};  // the death is reported once, whoever sees it first
struct sigaction gPrevious[kSignalCount];
std::terminate_handler gPreviousTerminate = nullptr;
bool gInstalled = false;

// write may take only part of the data: if 60 of 100 bytes go out, the loop sends the remaining
// 40. An interrupted call is retried; another error drops the rest.
void WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        size -= static_cast<size_t>(n);
    }
}

void WriteText(int fd, const char* text) {
    WriteAll(fd, text, std::strlen(text));
}

// Async-signal-safe: only write(2) on memory prepared beforehand.
void WriteDeath(const char* header1, const char* header2) {
    // exchange returns the old value, so of two threads dying together just one gets past.
    if (gWritten.exchange(true)) return;
    const int fd = gFd.load();
    const CrashContext* context = gContext.load();
    if (fd < 0) return;
    WriteText(fd, "=== fatal: ");
    WriteText(fd, header1);
    WriteText(fd, header2);
    WriteText(fd, " ===\n");
    if (context) WriteAll(fd, context->PublishedData(), context->PublishedSize());
    WriteText(fd, "\n");
}

void OnFatalSignal(int signal, siginfo_t* info, void* ucontext) {
    int index = 0;
    while (index < kSignalCount && kSignals[index] != signal) ++index;
    if (index == kSignalCount) return;
    WriteDeath(kSignalNames[index], "");
    const struct sigaction& previous = gPrevious[index];
    // The flag tells which of the two handler members was stored, and so which signature to call.
    if ((previous.sa_flags & SA_SIGINFO) && previous.sa_sigaction) {
        previous.sa_sigaction(signal, info, ucontext);
        return;
    }
    if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signal);
        return;
    }
    // The default action: die of the same signal, so the exit status says what happened.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void OnTerminate() {
    // Not a signal handler: the exception's text may be formatted normally.
    std::string what = "std::terminate";
    // Null when terminate was called with no exception being handled; the default text then
    // stands.
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            what = std::string("uncaught exception: ") + e.what();
        } catch (...) {
            what = "uncaught exception of an unknown type";
        }
    }
    WriteDeath(what.c_str(), "");
    if (gPreviousTerminate) gPreviousTerminate();
    std::abort();
}

}  // namespace

void CrashHandlers::Install(int fd, const CrashContext& context) {
    gFd = fd;
    gContext = &context;
    gWritten = false;
    // A second Install swaps only the file and the context. Registering again would save
    // OnFatalSignal as its own predecessor, and it would then call itself without end.
    if (gInstalled) return;
    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    // SA_ONSTACK: a stack overflow can still be reported when an alternate stack exists.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &action, &gPrevious[i]);
    gPreviousTerminate = std::set_terminate(OnTerminate);
    gInstalled = true;
}

void CrashHandlers::Uninstall() {
    if (!gInstalled) return;
    // The earlier handlers go back first, so a signal arriving midway still finds the file and the
    // context.
    for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &gPrevious[i], nullptr);
    std::set_terminate(gPreviousTerminate);
    gInstalled = false;
    gContext = nullptr;
    gFd = -1;
}

bool CrashHandlers::Installed() {
    return gInstalled;
}

}  // namespace sdk::crash
