#pragma once
// The desktop crash reporter's last words: a terminate handler and handlers for the fatal
// signals (SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS) that append a report of the death and
// the context's published block to an already open file with write(2), once, then let the
// process die as it would have: through the handler that was there before (a sanitizer's,
// say) or the default action.

namespace sdk::crash {

class CrashContext;

class CrashHandlers {
public:
    CrashHandlers() = delete;

    // `fd` stays open for the life of the process; `context` must outlive the handlers.
    static void Install(int fd, const CrashContext& context);
    // Puts the earlier handlers back.
    static void Uninstall();
    static bool Installed();
};

}  // namespace sdk::crash
