/*
 * Turns the command line into one AutoplayOptions. A single pass reads each option with its value
 * and stops at the first bad one; rules that tie options together are tested after the pass, so
 * the order of the options does not matter. A mistake leaves its text in the caller's error string
 * and gives back no options.
 */
#include "app/autoplay/AutoplayOptions.h"

#include <string_view>

#include "engine/core/WholeNumberText.h"

namespace ropemaze_app {

namespace {

using engine::ParseWholeNumber;

// "A-B" or a single "A"; both non-negative, A <= B.
bool ParseRange(std::string_view text, int& first, int& last) {
    // The first dash splits the text: "3-7" gives 3 and 7, and "5" without a dash gives 5 and 5.
    const size_t dash = text.find('-');
    if (dash == std::string_view::npos) {
        if (!ParseWholeNumber(text, first)) return false;
        last = first;
    } else if (!ParseWholeNumber(text.substr(0, dash), first) ||
               !ParseWholeNumber(text.substr(dash + 1), last)) {
        return false;
    }
    // "7-3" parses as two numbers and is turned down only here.
    return first >= 0 && last >= first;
}

}  // namespace

const char* AutoplayUsage() {
    return "usage: ropemaze-autoplay --data DIR --levels A-B [--play win|lose] "
           "[--screenshots DIR --every N] [--report FILE] [--resources DIR] "
           "[--memory-bound MB]\n"
           "       ropemaze-autoplay --data DIR --tour DIR [--resources DIR]";
}

std::optional<AutoplayOptions> ParseAutoplayArgs(std::span<const std::string> args,
                                                 std::string& error) {
    AutoplayOptions o;
    bool haveLevels = false, haveEvery = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Names are tested before the value is looked for, so a misspelt last option is reported
        // as unknown, not as lacking a value. This test also lets the final else below stand for
        // --resources alone; a new option needs a branch there as well as a name here.
        if (a != "--data" && a != "--levels" && a != "--play" && a != "--screenshots" &&
            a != "--every" && a != "--report" && a != "--resources" && a != "--tour" &&
            a != "--memory-bound") {
            error = "unknown option " + a;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        // Stepping i here uses up the value, so the loop's own increment lands on the next option.
        const std::string& v = args[++i];
        if (a == "--data") {
            o.dataDir = v;
        } else if (a == "--levels") {
            if (!ParseRange(v, o.firstLevel, o.lastLevel)) {
                error = "--levels wants A-B with 0 <= A <= B, not " + v;
                return std::nullopt;
            }
            haveLevels = true;
        } else if (a == "--play") {
            if (v == "win")
                o.play = PlayGoal::Win;
            else if (v == "lose")
                o.play = PlayGoal::Lose;
            else {
                error = "--play wants win or lose, not " + v;
                return std::nullopt;
            }
        } else if (a == "--screenshots") {
            o.screenshotDir = v;
        } else if (a == "--every") {
            if (!ParseWholeNumber(v, o.every) || o.every <= 0) {
                error = "--every wants a whole number of frames above 0, not " + v;
                return std::nullopt;
            }
            haveEvery = true;
        } else if (a == "--memory-bound") {
            if (!ParseWholeNumber(v, o.memoryBoundMb) || o.memoryBoundMb <= 0) {
                error = "--memory-bound wants a whole number of MB above 0, not " + v;
                return std::nullopt;
            }
        } else if (a == "--report") {
            o.reportFile = v;
        } else if (a == "--tour") {
            o.tourDir = v;
        } else {
            o.resources = v;
        }
    }
    // The first rule broken gives the message. --tour with --screenshots but no --every gets past
    // the tour rule, which looks at --every, and is stopped by the last one: a folder is set while
    // haveEvery is false.
    if (o.dataDir.empty())
        error = "--data is required";
    else if (!o.tourDir.empty() && (haveLevels || haveEvery || o.memoryBoundMb > 0))
        error =
            "--tour plays no levels: it goes without --levels, --screenshots and --memory-bound";
    else if (!haveLevels && o.tourDir.empty())
        error = "--levels is required";
    else if (o.screenshotDir.empty() != !haveEvery)
        error = "--screenshots and --every go together";
    // The string doubles as the failure flag and is not cleared on entry, so the caller must pass
    // it in empty.
    if (!error.empty()) return std::nullopt;
    return o;
}

}  // namespace ropemaze_app
