/*
 * Turns a recording into text and text back into a recording. Writing walks the frame times and
 * puts after each frame's line the events stamped with that frame. Reading takes one line at a
 * time: the screen and the frame count must have been seen before frames are accepted, and each
 * event is stamped with the newest frame. FormatInputEvent and ParseInputEvent are two halves of
 * one grammar, so a change to one needs the matching change in the other. Errors come back as
 * text, and Finish has to be asked after the last line, because a recording cut short need not
 * contain a bad line.
 */
#include "engine/platform/InputRecording.h"

#include <array>
#include <bit>
#include <cctype>
#include <charconv>

#include "engine/core/ParseNumber.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/TextWords.h"

namespace engine {

namespace {

using Kind = InputEvent::Kind;

// The shortest text that reads back to the same value.
template <class T>
std::string Number(T value) {
    std::array<char, 64> buffer{};
    // Without a precision, to_chars picks the shortest form that round-trips and ignores the
    // locale: 0.1f gives "0.1" and 270.0f gives "270". That form of an int, float or double fits
    // well within 64 characters, so the error code can be dropped.
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    (void)ec;
    return std::string(buffer.data(), end);
}

std::string Position(const InputEvent& e) {
    return Number(e.value.x) + " " + Number(e.value.y);
}

struct TouchWord {
    const char* word;
    Kind kind;
};
// Searched by kind when writing and by word when reading, so the two directions cannot disagree on
// a touch's spelling.
constexpr std::array<TouchWord, 3> kTouches{
    {{"down", Kind::TouchDown}, {"move", Kind::TouchMove}, {"up", Kind::TouchUp}}};

// The empty result is separate from false, so a misspelt word is refused instead of being read as
// "up".
std::optional<bool> DownOrUp(std::string_view w) {
    if (w == "down") return true;
    if (w == "up") return false;
    return std::nullopt;
}

}  // namespace

// The line comes back without its newline, which Text adds. Only the fields that the kind uses are
// written: a TouchUp whose down is true reads back with down false.
std::string FormatInputEvent(const InputEvent& e) {
    switch (e.kind) {
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp:
            for (const TouchWord& t : kTouches)
                if (t.kind == e.kind)
                    return std::string(t.word) + " " + std::to_string(e.id) + " " + Position(e);
            break;
        case Kind::TouchCancel:
            return "cancel " + std::to_string(e.id);
        case Kind::MouseMove:
            return "mouse " + Position(e);
        case Kind::MouseButton:
            return "button " + std::to_string(e.id) + (e.down ? " down" : " up");
        case Kind::Key:
            return "key " + KeyCodeName(static_cast<KeyCode>(e.id)) + (e.down ? " down" : " up");
        case Kind::ReleaseAll:
            return "release-all";
        case Kind::Acceleration:
            return "accel " + Position(e) + " " + Number(e.value.z);
        case Kind::Screen:
            // The sides travel as floats in value but are written as whole numbers, since the
            // parser reads them as int. Whole numbers up to kMaxScreenSide are exact in a float,
            // so nothing is lost on the way.
            return "screen " + Number(static_cast<int>(e.value.x)) + " " +
                   Number(static_cast<int>(e.value.y)) + " " + Number(e.value.z);
        case Kind::Background:
            return std::string("background ") + (e.down ? "on" : "off");
    }
    return {};
}

// Each branch checks the number of words before it indexes past the first one, so a line with
// words missing or left over gets that kind's message.
std::variant<InputEvent, std::string> ParseInputEvent(std::string_view line) {
    const auto w = TextWords(line);
    const std::string_view kind = w.empty() ? std::string_view() : w[0];
    InputEvent e;
    // Reads the two words from `at` on and changes e only when both parse. The caller must already
    // know that w[at + 1] exists.
    auto position = [&](size_t at) {
        auto x = ParseNumber<float>(w[at]);
        auto y = ParseNumber<float>(w[at + 1]);
        if (x && y) e.value = Vector3(*x, *y, 0.0f);
        return x && y;
    };
    for (const TouchWord& t : kTouches)
        if (kind == t.word) {
            // A wrong word count leaves finger empty, and the || below then stops before
            // position(2) touches words that may not exist.
            auto finger = w.size() == 4 ? ParseNumber<int>(w[1]) : std::nullopt;
            if (!finger || !position(2))
                return std::string(t.word) + " needs <finger> <x> <y>, finite numbers";
            e.kind = t.kind;
            e.id = *finger;
            return e;
        }
    if (kind == "cancel") {
        auto finger = w.size() == 2 ? ParseNumber<int>(w[1]) : std::nullopt;
        if (!finger) return std::string("cancel needs <finger>");
        e.kind = Kind::TouchCancel;
        e.id = *finger;
        return e;
    }
    if (kind == "mouse") {
        if (w.size() != 3 || !position(1)) return std::string("mouse needs <x> <y>, finite numbers");
        e.kind = Kind::MouseMove;
        return e;
    }
    if (kind == "button") {
        auto button = w.size() == 3 ? ParseNumber<int>(w[1]) : std::nullopt;
        auto down = w.size() == 3 ? DownOrUp(w[2]) : std::nullopt;
        if (!button || *button < 0 || *button > 2 || !down) return std::string("button needs 0|1|2 down|up");
        e.kind = Kind::MouseButton;
        e.id = *button;
        e.down = *down;
        return e;
    }
    if (kind == "key") {
        // A wrong word count and an unknown name both end as KeyCode::None, so one test below
        // covers the two.
        KeyCode key = w.size() == 3 ? KeyCodeFromName(std::string(w[1])) : KeyCode::None;
        auto down = w.size() == 3 ? DownOrUp(w[2]) : std::nullopt;
        if (key == KeyCode::None || !down) return std::string("key needs <KeyName> down|up");
        e.kind = Kind::Key;
        e.id = static_cast<int>(key);
        e.down = *down;
        return e;
    }
    if (kind == "release-all") {
        if (w.size() != 1) return std::string("release-all takes nothing");
        e.kind = Kind::ReleaseAll;
        return e;
    }
    if (kind == "accel") {
        auto z = w.size() == 4 ? ParseNumber<float>(w[3]) : std::nullopt;
        if (!z || !position(1)) return std::string("accel needs <x> <y> <z>, finite numbers");
        e.kind = Kind::Acceleration;
        // Has to follow position(), which sets z to 0.
        e.value.z = *z;
        return e;
    }
    if (kind == "screen") {
        auto width = w.size() == 4 ? ParseNumber<int>(w[1]) : std::nullopt;
        auto height = w.size() == 4 ? ParseNumber<int>(w[2]) : std::nullopt;
        auto dpi = w.size() == 4 ? ParseNumber<float>(w[3]) : std::nullopt;
        // An empty optional counts as out of range, so a word that is no number and a side of 0
        // get the same message.
        auto side = [](std::optional<int> v) { return v && *v >= 1 && *v <= InputRecording::kMaxScreenSide; };
        if (!side(width) || !side(height) || !dpi || *dpi < 0.0f)
            return "screen needs <width> <height> from 1 to " +
                   std::to_string(InputRecording::kMaxScreenSide) + " and <dpi> >= 0";
        e.kind = Kind::Screen;
        e.value = Vector3(static_cast<float>(*width), static_cast<float>(*height), *dpi);
        return e;
    }
    if (kind == "background") {
        if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) return std::string("background needs on|off");
        e.kind = Kind::Background;
        e.down = w[1] == "on";
        return e;
    }
    // Only the first 40 characters of the word are quoted, which keeps the message short when the
    // input is not a recording at all.
    return "unknown line '" + std::string(kind.substr(0, 40)) + "'";
}

std::string InputRecording::Text() const {
    std::string out = "screen " + Number(width) + " " + Number(height) + " " + Number(dpi) + "\n";
    out += "frames " + std::to_string(frameTimes.size()) + "\n";
    // One cursor passes through events once, so they must be in frame order. An event stamped with
    // an earlier frame than the one before it would hold the cursor there, and it and all later
    // events would be left out.
    size_t next = 0;
    for (size_t frame = 0; frame < frameTimes.size(); ++frame) {
        const double dt = frameTimes[frame];
        // Lengths 0.02, 0.02, 0.01 become "f 0.02", "f", "f 0.01". The bits are compared because
        // == takes 0.0 and -0.0 as equal, and the reader would then repeat the wrong one.
        const bool same = frame > 0 && std::bit_cast<std::uint64_t>(dt) ==
                                           std::bit_cast<std::uint64_t>(frameTimes[frame - 1]);
        out += same ? "f\n" : "f " + Number(dt) + "\n";
        for (; next < events.size() && events[next].frame == frame; ++next)
            out += FormatInputEvent(events[next].event) + "\n";
    }
    return out;
}

// An empty result means the line was accepted. The steps go one way: the screen, the count, then
// frames, and a refused line leaves the recording as it was.
std::optional<std::string> InputRecording::Reader::Line(std::string_view line) {
    const auto w = TextWords(line);
    if (w.empty()) return std::string("an empty line");
    if (w[0] == "frames") {
        if (!screen_ || frames_) return std::string("frames comes once, after the screen");
        auto n = w.size() == 2 ? ParseNumber<std::size_t>(w[1]) : std::nullopt;
        // The count is limited before the reserve below, so a wrong number cannot ask for more
        // than a million doubles, about 8 MB.
        if (!n || *n > kMaxFrames) return "frames needs a count from 0 to " + std::to_string(kMaxFrames);
        frames_ = *n;
        into_.frameTimes.reserve(*n);
        return std::nullopt;
    }
    if (w[0] == "f") {
        if (!frames_) return std::string("a frame before the frame count");
        if (into_.frameTimes.size() >= *frames_)
            return "more frames than the " + std::to_string(*frames_) + " announced";
        if (w.size() == 1) {
            if (into_.frameTimes.empty()) return std::string("the first frame needs its length");
            into_.frameTimes.push_back(into_.frameTimes.back());
            return std::nullopt;
        }
        auto dt = w.size() == 2 ? ParseNumber<double>(w[1]) : std::nullopt;
        if (!dt || *dt < 0.0) return std::string("f needs a frame length in seconds, a finite number >= 0");
        into_.frameTimes.push_back(*dt);
        return std::nullopt;
    }
    auto parsed = ParseInputEvent(line);
    if (auto* why = std::get_if<std::string>(&parsed)) return *why;
    const InputEvent& e = std::get<InputEvent>(parsed);
    // The first screen line becomes the recording's starting size and is not stored as an event.
    // Once a frame has been read, a further screen line is an ordinary event of its frame.
    if (!screen_) {
        if (e.kind != Kind::Screen) return std::string("the screen comes first");
        into_.width = static_cast<int>(e.value.x);
        into_.height = static_cast<int>(e.value.y);
        into_.dpi = e.value.z;
        screen_ = true;
        return std::nullopt;
    }
    if (into_.frameTimes.empty()) return std::string("an event before the first frame");
    // The frame is the one whose line was read last: after three "f" lines, events get frame 2.
    // The check above keeps size() - 1 from wrapping round on an empty list.
    into_.events.push_back({static_cast<std::uint32_t>(into_.frameTimes.size() - 1), e});
    return std::nullopt;
}

std::optional<std::string> InputRecording::Reader::Finish() const {
    if (!screen_) return std::string("no screen line");
    if (!frames_) return std::string("no frame count");
    // Line already refuses surplus frames, so a difference here means that some are missing.
    if (into_.frameTimes.size() != *frames_)
        return "truncated: " + std::to_string(into_.frameTimes.size()) + " of " + std::to_string(*frames_) +
               " frames";
    return std::nullopt;
}

}  // namespace engine
