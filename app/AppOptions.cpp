/*
 * Turns the command line into an AppOptions value by way of one table of flags, which also
 * supplies the help text. ParseOptions walks the arguments, finds the row for each flag, gathers
 * the values that row asks for and hands them to the row's apply function, which checks them and
 * writes the options. The first problem ends parsing and is returned as the error. PlayArguments
 * goes the other way and turns options back into arguments that ParseOptions accepts.
 */
#include "app/AppOptions.h"

#include <array>
#include <charconv>
#include <functional>
#include <string_view>

#include "engine/core/ParseNumber.h"
#include "game/pilot/PilotPolicy.h"

namespace app {
namespace {

// A row serves both the parser and the help text. The value pattern is therefore more than a hint
// for the reader: a space or a leading '[' in it changes how ParseOptions gathers arguments.
struct Flag {
    const char* name;
    const char* value;  // nullptr: takes no value; "A B": takes two, given to apply as "a b";
                        // "[A]": takes one if the next argument is not a flag
    const char* help;
    // Gets the gathered value, or an empty string when there is none, and returns the error
    // message, or nullopt when the value was accepted.
    std::function<std::optional<std::string>(AppOptions&, const std::string&)> apply;
};

using engine::ParseNumber;

// The table is built on the first call and stays unchanged, so ParseOptions can hold pointers to
// its rows. Usage prints the rows in the order they have here.
const std::vector<Flag>& Flags() {
    static const std::vector<Flag> flags = {
        {"--headless", nullptr, "run without a window, with a fixed frame time of 1/60 s",
         [](AppOptions& o, const std::string&) -> std::optional<std::string> {
             o.headless = true;
             return std::nullopt;
         }},
        {"--frames", "N", "stop after N frames",
         [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
             auto n = ParseNumber<int>(v);
             // Zero passes, so "--frames 0" is accepted. Negative numbers are refused, which keeps
             // the default of -1, meaning no limit, from being given by hand.
             if (!n || *n < 0) return "--frames needs a whole number >= 0, got '" + v + "'";
             o.frames = *n;
             return std::nullopt;
         }},
        {"--levels", "N",
         "stop once N levels have ended and their scenes were left (their report lines written)",
         [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
             auto n = ParseNumber<int>(v);
             // Zero is refused here, unlike for --frames: PlayArguments takes a number below 1 as
             // no limit asked for and would drop it.
             if (!n || *n < 1) return "--levels needs a whole number >= 1, got '" + v + "'";
             o.levels = *n;
             return std::nullopt;
         }},
        {"--seed", "S", "seed of the random generator (runs with the same seed repeat)",
         [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
             auto n = ParseNumber<std::uint32_t>(v);
             if (!n) return "--seed needs a whole number from 0 to 4294967295, got '" + v + "'";
             o.seed = *n;
             // The default seed of 0 is also one that can be asked for, so this is what tells
             // "--seed 0" from no --seed at all.
             o.seedGiven = true;
             return std::nullopt;
         }},
        {"--input", "FILE", "feed timed touches and keys from FILE (headless)",
         [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
             if (v.empty()) return std::string("--input needs a file name");
             o.inputScript = v;
             return std::nullopt;
         }},
        {"--size", "WxH", "window size in pixels (default 540x960)",
         [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
             // Splits at the first lower-case 'x': "540x960" gives 540 and 960. Without an 'x'
             // both numbers stay empty, so the one check below refuses "540" together with sides
             // that are out of range.
             size_t x = v.find('x');
             auto w = x == std::string::npos ? std::nullopt : ParseNumber<int>(v.substr(0, x));
             auto h = x == std::string::npos ? std::nullopt : ParseNumber<int>(v.substr(x + 1));
             if (!w || !h || *w < 16 || *h < 16 || *w > 8192 || *h > 8192)
                 return "--size needs WIDTHxHEIGHT, each from 16 to 8192, got '" + v + "'";
             o.width = *w;
             o.height = *h;
             return std::nullopt;
         }},
        {"--screenshot", "FILE", "write the last frame as PNG (offscreen without a display)",
         [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
             if (v.empty()) return std::string("--screenshot needs a file name");
             o.screenshot = v;
             return std::nullopt;
         }},
        {"--prefs", "PATH", "keep the stored settings in the file PATH",
         [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
             if (v.empty()) return std::string("--prefs needs a file name");
             o.prefsPath = v;
             return std::nullopt;
         }},
        {"--autoplay", nullptr, "play by itself: a pilot taps the menus and steers with a synthetic finger",
         [](AppOptions& o, const std::string&) -> std::optional<std::string> {
             o.autoplay = true;
             return std::nullopt;
         }},
        {"--pilot", "NAME",
         "the autoplay pilot's way of steering: greedy (default), car, boat, flyer (take that vehicle at "
         "every gate that offers it), cautious (never leaves the road) or center (never steers)",
         [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
             // The policy is made only to learn whether the name is known, and is dropped again.
             // The names in the message come from PilotPolicy itself, while those in the help text
             // above are written by hand and need upkeep.
             if (!game::PilotPolicy::Make(v)) {
                 std::string names;
                 for (auto& n : game::PilotPolicy::Names()) names += (names.empty() ? "" : ", ") + n;
                 return "--pilot needs one of " + names + ", got '" + v + "'";
             }
             o.pilot = v;
             return std::nullopt;
         }},
        {"--report", "FILE", "append one JSON line per level played to FILE when its scene is left",
         [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
             if (v.empty()) return std::string("--report needs a file name");
             o.report = v;
             return std::nullopt;
         }},
        {"--stats", "FILE",
         "write the run's figures to FILE at exit (JSON: seconds from start to the first and the last "
         "frame, frames, processor seconds, peak resident bytes, most draw calls in a frame)",
         [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
             if (v.empty()) return std::string("--stats needs a file name");
             o.stats = v;
             return std::nullopt;
         }},
        {"--end-after", "SECONDS win|lose", "end each level that long after its start, as a win or a loss",
         [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
             // ParseOptions has joined the two arguments with a space, so "12.5 win" is parted
             // into "12.5" and "win" again.
             auto space = v.find(' ');
             auto seconds = ParseNumber<float>(v.substr(0, space));
             std::string result = v.substr(space + 1);
             if (!seconds || *seconds < 0.0f || (result != "win" && result != "lose"))
                 return "--end-after needs a finite number of seconds >= 0 and win or lose, got '" + v + "'";
             o.endAfter = *seconds;
             o.endWin = result == "win";
             return std::nullopt;
         }},
        {"--check-level", "FILE", "check a level file: print what is wrong (exit 1) or a summary (exit 0)",
         [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
             if (v.empty()) return std::string("--check-level needs a file name");
             o.checkLevel = v;
             return std::nullopt;
         }},
        {"--capture-models", "[DIR]",
         "write PNG pictures of the character and the vehicles into DIR (default: Data/Render in the data "
         "folder)",
         [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
             // The switch is kept apart from the folder because v is empty when no folder follows,
             // and an empty folder alone could not be told from the flag not being given.
             o.captureModels = true;
             o.captureFolder = v;
             return std::nullopt;
         }},
        {"--preview-level", "FILE PNG", "draw the level FILE from above into the picture PNG and exit",
         [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
             auto space = v.find(' ');
             o.previewLevel = v.substr(0, space);
             o.previewPicture = v.substr(space + 1);
             if (o.previewLevel.empty() || o.previewPicture.empty())
                 return std::string("--preview-level needs a level file and a picture file");
             return std::nullopt;
         }},
        {"--record", "FILE", "write the run's input, seed, starting settings and report lines to FILE",
         [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
             if (v.empty()) return std::string("--record needs a file name");
             o.record = v;
             return std::nullopt;
         }},
        {"--replay", "FILE",
         "play the recording FILE back headless and check that it ends as recorded (exit 1 if not)",
         [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
             if (v.empty()) return std::string("--replay needs a file name");
             o.replay = v;
             return std::nullopt;
         }},
        {"--version", nullptr, "print the build's version",
         [](AppOptions& o, const std::string&) -> std::optional<std::string> {
             o.version = true;
             return std::nullopt;
         }},
        {"--help", nullptr, "show this text",
         [](AppOptions& o, const std::string&) -> std::optional<std::string> {
             o.help = true;
             return std::nullopt;
         }},
    };
    return flags;
}

}  // namespace

// Expects the arguments without the program's name, since args[0] is already looked up as a flag.
// A repeated flag overwrites its earlier value and is listed twice in given. On an error the
// options set so far stay in the result, so callers must look at error first.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    for (size_t i = 0; i < args.size(); ++i) {
        const Flag* flag = nullptr;
        // Names have to match in full: "--seed=5" is an unknown option, as the value must be an
        // argument of its own.
        for (const Flag& f : Flags())
            if (args[i] == f.name) flag = &f;
        if (!flag) {
            r.error = "unknown option '" + args[i] + "'";
            return r;
        }
        std::string value;
        if (flag->value && flag->value[0] == '[') {
            // With "--capture-models --headless" the value stays empty and --headless is read as
            // the next flag. At the end of the arguments the value stays empty too.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) value = args[++i];
        } else if (flag->value) {
            // "WxH" has no space and takes one value, "FILE PNG" takes two.
            size_t count = std::string_view(flag->value).find(' ') == std::string_view::npos ? 1 : 2;
            // The index i is still on the flag, so its last value sits at i + count. For a flag at
            // 0 that takes two values, three arguments are enough (0 + 2 < 3) and two are not.
            if (i + count >= args.size()) {
                r.error = std::string(flag->name) + " needs " + (count == 1 ? "a value" : "two values") +
                          " (" + flag->value + ")";
                return r;
            }
            // A required value is taken whatever it looks like, even with leading dashes, so "-5"
            // reaches apply and is judged there.
            value = args[++i];
            if (count == 2) value += " " + args[++i];
        }
        if (auto err = flag->apply(r.options, value)) {
            r.error = *err;
            return r;
        }
        r.given.push_back(flag->name);
    }
    // Done after the loop so that the order of the flags makes no difference. It goes through the
    // flags given and not the options, because an option set to its own default would not show
    // there.
    if (!r.options.replay.empty())
        for (const std::string& name : r.given)
            if (name != "--replay" && name != "--report" && name != "--help") {
                r.error =
                    "--replay plays the recorded run as it was: " + name + " cannot be added (only --report)";
                return r;
            }
    return r;
}

// Must name the same flags that PlayArguments writes; a flag added to one belongs in the other as
// well.
bool ChangesPlay(const std::string& flag) {
    return flag == "--end-after" || flag == "--levels";
}

// Leaves out what was not asked for, told by endAfter below 0 and levels below 1. With 12.5, a win
// and 3 levels it returns --end-after, 12.5, win, --levels, 3, each as its own element.
std::vector<std::string> PlayArguments(const AppOptions& o) {
    std::vector<std::string> args;
    if (o.endAfter >= 0.0f) {
        std::array<char, 32> seconds{};
        // Without a format to_chars writes the shortest text from which the same float can be read
        // back, whatever the locale, so no precision is lost on the way. Such text is well under
        // 32 characters for a float, so the error code isn't looked at.
        auto end = std::to_chars(seconds.data(), seconds.data() + seconds.size(), o.endAfter).ptr;
        args.insert(args.end(), {"--end-after", std::string(seconds.data(), end), o.endWin ? "win" : "lose"});
    }
    if (o.levels >= 1) args.insert(args.end(), {"--levels", std::to_string(o.levels)});
    return args;
}

std::string Usage() {
    std::string out = "usage: tollrace [options]\n";
    for (const Flag& f : Flags()) {
        std::string left = std::string("  ") + f.name + (f.value ? std::string(" ") + f.value : "");
        // Lines the help texts up at one column. "  --frames N" has 12 characters and gets 12
        // spaces, while "  --end-after SECONDS win|lose" is longer than 24, keeps its length and
        // pushes its help text to the right.
        if (left.size() < 24) left.resize(24, ' ');
        out += left + " " + f.help + "\n";
    }
    return out;
}

}  // namespace app
