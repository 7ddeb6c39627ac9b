#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/io/PlayerPrefsFile.h"
#include "engine/platform/InputRecording.h"

namespace app {

// A recorded run: what --record writes and --replay plays. A text file of lines:
//   tollrace-recording 1            the format
//   version 0.1.0+c74172e831d6      the build that recorded it
//   seed 11
//   level 0                         the level played at the start
//   arguments ["--end-after","6","lose"]   the options that change play, as given (a JSON array)
//   settings {"CoinsCount": {"int": 25}}   the stored settings at the start (their file's format)
//   screen ... frames ... f ...     the input, frame by frame (engine/platform/InputRecording.h)
//   report {"level":0,...}          each --report line the run wrote, in order
//   end 3b78654d8c775799            the run's fingerprint after its last frame; the last line
// Blank lines and lines starting with '#' are skipped.
struct RunRecording {
    static constexpr int kFormat = 1;
    static constexpr std::size_t kMaxFileBytes = std::size_t{32} << 20;
    // The stored level counter's range: a level beyond it is refused.
    static constexpr int kMaxLevel = 999999;

    std::string version;
    std::uint32_t seed = 0;
    int level = 0;
    std::vector<std::string> arguments;
    engine::PlayerPrefsFile::Entries settings;
    engine::InputRecording input;
    std::vector<std::string> reports;
    std::string fingerprint;

    bool operator==(const RunRecording&) const = default;

    std::string Text() const;
    // The recording, or why the text is none: "<source>: line 12: <problem>".
    static std::variant<RunRecording, std::string> Parse(std::string_view text, const std::string& source);
    // The file at `path`, a regular file of at most kMaxFileBytes, through Parse.
    static std::variant<RunRecording, std::string> Load(const std::string& path);
    // Writes the file; false with the reason in `error`.
    bool Save(const std::string& path, std::string* error) const;
};

}  // namespace app
