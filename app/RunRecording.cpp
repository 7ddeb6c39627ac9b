/*
 * Turns a recording into text and back, one fact per line: a format line, five header lines, the
 * input, the reports and an end line with the fingerprint. Parse cuts the text into lines and
 * feeds them to a Reader, which keeps track of the section it is in and refuses lines that come
 * twice, too early or too late. Text and Reader describe the same format, so a change to one needs
 * the same change in the other. Load and Save apply the same size limit around them.
 */
#include "app/RunRecording.h"

#include <algorithm>
#include <optional>

#include "engine/core/ParseNumber.h"
#include "engine/io/FileRead.h"
#include "engine/io/FileWrite.h"
#include "engine/io/JsonDocument.h"

namespace app {

namespace {

constexpr std::string_view kMagic = "tollrace-recording";

// The first word of a line and the rest after one space.
std::pair<std::string_view, std::string_view> Split(std::string_view line) {
    // 'seed 42' gives 'seed' and '42'. Only one space is removed, so further spaces stay part of
    // the rest; a line without a space has an empty rest.
    const size_t space = line.find(' ');
    if (space == std::string_view::npos) return {line, {}};
    return {line.substr(0, space), line.substr(space + 1)};
}

// One word of printable ASCII: what a version and a fingerprint are, safe to print.
bool Word(std::string_view text) {
    // Bytes beyond ASCII fail on either kind of char: as negative values when it is signed, as 128
    // or more when it is not.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 127; });
}

// Needed because the reader takes the settings from a single line. A break at the end turns into a
// space too and is then trimmed off.
std::string OneLine(std::string text) {
    // The settings' format puts an entry on each line; its strings never hold a raw line break.
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Reads the lines in order; each method answers a problem or nothing.
class Reader {
public:
    explicit Reader(RunRecording& into) : into_(into), input_(into.input) {}

    // Takes the next line that is neither blank nor a comment. After a problem the reader must not
    // be used further: flags may already be set and values half read. Parse stops at the first
    // one.
    std::optional<std::string> Line(std::string_view line) {
        if (ended_) return std::string("a line after the end");
        // Named, not bound: lambdas below take `rest`, which a structured binding cannot give
        // the browser build's compiler.
        const auto split = Split(line);
        const auto& word = split.first;
        const auto& rest = split.second;
        // Until the format is accepted nothing else is looked at, so a file of another kind or
        // format gets that message and not a complaint about some later line.
        if (!format_) {
            if (word != kMagic)
                return "not a recording: the first line is not '" + std::string(kMagic) + " <format>'";
            auto format = engine::ParseNumber<int>(rest);
            if (!format) return std::string("the format is not a number");
            if (*format != RunRecording::kFormat)
                return "format " + std::to_string(*format) + "; this build reads format " +
                       std::to_string(RunRecording::kFormat);
            format_ = true;
            return std::nullopt;
        }
        // The five header lines may come in any order. Once makes sure that each appears a single
        // time and before the input.
        if (word == "version")
            return Once(version_, word, [&]() -> std::optional<std::string> {
                if (!Word(rest)) return std::string("version needs one word of printable characters");
                into_.version = rest;
                return std::nullopt;
            });
        if (word == "seed")
            return Once(seed_, word, [&]() -> std::optional<std::string> {
                auto seed = engine::ParseNumber<std::uint32_t>(rest);
                if (!seed) return std::string("seed needs a whole number from 0 to 4294967295");
                into_.seed = *seed;
                return std::nullopt;
            });
        if (word == "level")
            return Once(level_, word, [&]() -> std::optional<std::string> {
                auto level = engine::ParseNumber<int>(rest);
                if (!level || *level < 0 || *level > RunRecording::kMaxLevel)
                    return "level needs a whole number from 0 to " + std::to_string(RunRecording::kMaxLevel);
                into_.level = *level;
                return std::nullopt;
            });
        if (word == "arguments")
            return Once(arguments_, word, [&]() -> std::optional<std::string> {
                auto doc = engine::JsonDocument::Parse(rest, "arguments");
                if (!doc) return "arguments: " + doc.path + ": " + doc.reason;
                if (!doc.value.is_array()) return std::string("arguments needs a JSON array of texts");
                for (auto& a : doc.value) {
                    if (!a.is_string()) return std::string("arguments needs a JSON array of texts");
                    into_.arguments.push_back(a.get<std::string>());
                }
                return std::nullopt;
            });
        if (word == "settings")
            return Once(settings_, word, [&]() -> std::optional<std::string> {
                auto parsed = engine::PlayerPrefsFile::Parse(rest);
                if (!parsed.ok) return "settings: " + parsed.error;
                // An entry the settings parser would merely drop is an error here, since a run
                // started from incomplete settings could play differently.
                if (!parsed.dropped.empty()) return "settings: " + parsed.dropped.front();
                into_.settings = std::move(parsed.entries);
                return std::nullopt;
            });
        if (word == "report") {
            // The first report or end line closes the input and checks that it is whole; for later
            // ones InputDone has nothing left to do.
            if (auto missing = InputDone()) return missing;
            if (rest.empty()) return std::string("report needs the line the run wrote");
            into_.reports.emplace_back(rest);
            return std::nullopt;
        }
        if (word == "end") {
            if (auto missing = InputDone()) return missing;
            if (!Word(rest))
                return std::string("end needs the run's fingerprint, one word of printable characters");
            into_.fingerprint = rest;
            ended_ = true;
            return std::nullopt;
        }
        // Words not handled above are left to the input's reader, which gets the whole line. A
        // header still incomplete is reported first, quoting at most 40 characters of the word so
        // that a damaged file cannot flood the message.
        if (!HeaderWhole()) return "'" + std::string(word.substr(0, 40)) + "' before " + kHeader;
        if (inputDone_) return std::string("input after the reports");
        inputStarted_ = true;
        return input_.Line(line);
    }

    // Called after the last line to catch files that stop too soon. An input never closed by a
    // report or end line is checked first, so its own problem is named before the absent end line.
    std::optional<std::string> Finish() {
        if (!format_) return std::string("empty: not a recording");
        if (!inputDone_)
            if (auto missing = InputDone()) return missing;
        if (!ended_) return std::string("truncated: no end line");
        return std::nullopt;
    }

private:
    template <class Read>
    std::optional<std::string> Once(bool& seen, std::string_view word, Read read) {
        // A header line after the reports ends up here as well: the reports required a whole
        // header, so each of its words has been seen by then.
        if (seen) return std::string(word) + " comes once";
        if (inputStarted_) return std::string(word) + " after the input";
        seen = true;
        return read();
    }
    static constexpr const char* kHeader = "the header is whole (version, seed, level, arguments, settings)";
    bool HeaderWhole() const { return version_ && seed_ && level_ && arguments_ && settings_; }
    // The input ends where the reports begin: it must be whole by then.
    std::optional<std::string> InputDone() {
        if (inputDone_) return std::nullopt;
        // Marked before the checks, so the input is closed only once; a failed check ends the
        // parse anyway.
        inputDone_ = true;
        if (!HeaderWhole()) return std::string("the input ends before ") + kHeader;
        return input_.Finish();
    }

    RunRecording& into_;
    engine::InputRecording::Reader input_;
    bool format_ = false, version_ = false, seed_ = false, level_ = false, arguments_ = false,
         settings_ = false;
    bool inputStarted_ = false, inputDone_ = false, ended_ = false;
};

}  // namespace

// Reports and the fingerprint are written as they are. A report must hold no line break and must
// not be empty, and the version and fingerprint must each be one printable word, or Parse refuses
// the result.
std::string RunRecording::Text() const {
    const nlohmann::json args = arguments;
    std::string out = std::string(kMagic) + " " + std::to_string(kFormat) + "\n";
    out += "version " + version + "\n";
    out += "seed " + std::to_string(seed) + "\n";
    out += "level " + std::to_string(level) + "\n";
    // The compact form stays on one line, with breaks inside strings escaped. Invalid UTF-8 is
    // replaced, where the default handling would throw.
    out += "arguments " + args.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    out += "settings " + OneLine(engine::PlayerPrefsFile::Serialize(settings)) + "\n";
    out += input.Text();
    for (const std::string& line : reports) out += "report " + line + "\n";
    out += "end " + fingerprint + "\n";
    return out;
}

std::variant<RunRecording, std::string> RunRecording::Parse(std::string_view text,
                                                            const std::string& source) {
    RunRecording r;
    Reader reader(r);
    int number = 0;
    while (!text.empty()) {
        const size_t eol = text.find('\n');
        // Without a line break eol is npos, and substr then takes all that is left as the last
        // line.
        std::string_view line = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        // Blank lines and comments count too, so the number in a message matches what an editor
        // shows.
        ++number;
        // Accepts files whose line ends were converted to CR LF.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == '#') continue;
        if (auto problem = reader.Line(line)) {
            // Every line is written whole with its line break: one without is where the file was cut.
            if (eol == std::string_view::npos) *problem = "truncated: the last line stops half-way";
            return source + ": line " + std::to_string(number) + ": " + *problem;
        }
    }
    if (auto problem = reader.Finish()) return source + ": " + *problem;
    return r;
}

std::variant<RunRecording, std::string> RunRecording::Load(const std::string& path) {
    // The limit keeps an oversized file from being read into memory whole; Save refuses to write
    // more than this.
    engine::FileRead file = engine::ReadFileBounded(path, kMaxFileBytes);
    if (!file) return path + ": " + file.error;
    return Parse(file.bytes, path);
}

bool RunRecording::Save(const std::string& path, std::string* error) const {
    const std::string text = Text();
    // Checked when saving, so that a run too long to be replayed is reported now and leaves no
    // unusable file. The message turns bytes into MB by shifting: 3145728 >> 20 is 3. The error
    // pointer must not be null.
    if (text.size() > kMaxFileBytes || input.frameTimes.size() > engine::InputRecording::kMaxFrames) {
        *error = "the run is longer than a replay reads (" +
                 std::to_string(engine::InputRecording::kMaxFrames) + " frames, " +
                 std::to_string(kMaxFileBytes >> 20) + " MB)";
        return false;
    }
    if (engine::WriteWholeFile(path, text, error)) return true;
    *error = path + ": " + *error;
    return false;
}

}  // namespace app
