/*
 * Reads timed input from text and hands it to InputFeed when the caller's clock reaches it. Load
 * reads the file, Parse turns each line into an event and sorts them by time, and FeedUntil
 * applies those that are due. The index next_ splits the list into a fed part and a waiting part;
 * only the waiting part has to stay in time order, and Add inserts nowhere else. The key names
 * here also serve the recording format, so renaming one changes what both kinds of text accept.
 */
#include "engine/platform/InputScript.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>
#include <variant>

#include "engine/core/Debug.h"
#include "engine/core/ParseNumber.h"
#include "engine/io/FileRead.h"
#include "engine/platform/InputFeed.h"
#include "engine/platform/TextWords.h"

namespace engine {

std::string KeyCodeName(KeyCode key) {
    // Indexed by the enum's value, so the order must match KeyCode's first eleven values. A key
    // inserted among those would shift the names after it.
    static const char* names[] = {"None",      "Space",   "Return",    "Escape",    "Backspace", "Tab",
                                  "BackQuote", "UpArrow", "DownArrow", "LeftArrow", "RightArrow"};
    const int k = static_cast<int>(key);
    if (k >= 0 && k < static_cast<int>(std::size(names))) return names[k];
    if (key >= KeyCode::A && key <= KeyCode::Z)
        return std::string(1, static_cast<char>('A' + k - static_cast<int>(KeyCode::A)));
    // Appended, not "text" + number: GCC 12 at -O3 reports overlaps in that which are not there.
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
        return std::string("Alpha").append(std::to_string(k - static_cast<int>(KeyCode::Alpha0)));
    // Function keys count from 1, unlike the digits above: F1 has offset 0 and gives "F1", F12 has
    // offset 11 and gives "F12".
    if (key >= KeyCode::F1 && key <= KeyCode::F12)
        return std::string("F").append(std::to_string(k - static_cast<int>(KeyCode::F1) + 1));
    switch (key) {
        case KeyCode::LeftShift:
            return "LeftShift";
        case KeyCode::RightShift:
            return "RightShift";
        case KeyCode::LeftControl:
            return "LeftControl";
        case KeyCode::RightControl:
            return "RightControl";
        default:
            return "None";
    }
}

// Searches by calling KeyCodeName on one code after another, so a key named there can be read back
// with no second table to maintain. Case matters: "space" does not match "Space".
KeyCode KeyCodeFromName(const std::string& name) {
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k)
        if (KeyCodeName(static_cast<KeyCode>(k)) == name) return static_cast<KeyCode>(k);
    return KeyCode::None;
}

namespace {

// One line as an event, or why it is not one.
std::variant<InputScript::Event, std::string> ParseLine(const std::vector<std::string_view>& w) {
    using Event = InputScript::Event;
    Event e;
    // w[0] exists because Parse skips lines without words.
    auto time = ParseNumber<double>(w[0]);
    if (!time) return std::string("the time is not a finite number");
    e.time = *time;
    const std::string_view kind = w.size() > 1 ? w[1] : std::string_view();
    if (kind == "down" || kind == "move" || kind == "up") {
        e.kind = kind == "down" ? Event::Kind::Down : kind == "move" ? Event::Kind::Move : Event::Kind::Up;
        auto finger = w.size() == 5 ? ParseNumber<int>(w[2]) : std::nullopt;
        auto x = w.size() == 5 ? ParseNumber<float>(w[3]) : std::nullopt;
        auto y = w.size() == 5 ? ParseNumber<float>(w[4]) : std::nullopt;
        if (!finger || !x || !y) return std::string("expected: <finger> <x> <y>, finite numbers");
        e.finger = *finger;
        e.position = Vector2(*x, *y);
    } else if (kind == "cancel") {
        e.kind = Event::Kind::Cancel;
        auto finger = w.size() == 3 ? ParseNumber<int>(w[2]) : std::nullopt;
        if (!finger) return std::string("expected: <finger>");
        e.finger = *finger;
    } else if (kind == "mouse") {
        const std::string_view action = w.size() > 2 ? w[2] : std::string_view();
        // Any other action, even a missing one, falls through to MouseUp for the moment; the check
        // below rejects it before the event is returned.
        e.kind = action == "down"   ? Event::Kind::MouseDown
                 : action == "move" ? Event::Kind::MouseMove
                                    : Event::Kind::MouseUp;
        auto x = w.size() == 5 ? ParseNumber<float>(w[3]) : std::nullopt;
        auto y = w.size() == 5 ? ParseNumber<float>(w[4]) : std::nullopt;
        if ((action != "down" && action != "move" && action != "up") || !x || !y)
            return std::string("expected: mouse down|move|up <x> <y>, finite numbers");
        e.position = Vector2(*x, *y);
    } else if (kind == "key") {
        e.kind = Event::Kind::Key;
        // A wrong word count gives None, and the test below then stops before it reads w[3].
        e.key = w.size() == 4 ? KeyCodeFromName(std::string(w[2])) : KeyCode::None;
        if (e.key == KeyCode::None || (w[3] != "down" && w[3] != "up"))
            return std::string("expected: key <KeyName> down|up");
        e.keyDown = w[3] == "down";
    } else {
        return "unknown event '" + std::string(kind) + "' (down, move, up, cancel, mouse, key)";
    }
    return e;
}

}  // namespace

InputScript InputScript::Parse(const std::string& text, const std::string& source) {
    InputScript script;
    std::string_view rest(text);
    int number = 0;
    while (!rest.empty()) {
        const size_t eol = rest.find('\n');
        // On a last line without a newline eol is npos, and substr(0, npos) takes all that
        // remains. The next statement then empties rest, which ends the loop.
        std::string_view line = rest.substr(0, eol);
        rest = eol == std::string_view::npos ? std::string_view() : rest.substr(eol + 1);
        // Counted before blank lines and comments are skipped, so the number in an error matches
        // the line in an editor.
        ++number;
        const auto words = TextWords(line);
        if (words.empty() || words[0][0] == '#') continue;
        auto event = ParseLine(words);
        if (auto* why = std::get_if<std::string>(&event)) {
            constexpr size_t kShown = 80;
            Debug::LogError(source + ":" + std::to_string(number) + ": " + *why + " in '" +
                            std::string(line.substr(0, kShown)) + (line.size() > kShown ? "..." : "") +
                            "'; line skipped");
            continue;
        }
        script.events_.push_back(std::get<Event>(event));
    }
    // Lines may be written in any order. The sort is stable so that a "down" and an "up" at the
    // same time keep their written order and are not fed the wrong way round.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    FileRead file = ReadFileBounded(path, kContentFileMaxBytes);
    // A file that cannot be read gives an empty script, whose finished() is true from the start,
    // so the run goes on.
    if (!file) {
        Debug::LogError("Input script " + path + ": " + file.error + "; running without scripted input");
        return {};
    }
    return Parse(file.bytes, path);
}

void InputScript::Add(const Event& e) {
    // A NaN compares false with every time, which would break the order that the search below and
    // FeedUntil rely on.
    if (!std::isfinite(e.time)) {
        Debug::LogError("InputScript: an event at a time that is not finite is refused");
        return;
    }
    if (events_.empty() || e.time >= events_.back().time) {
        events_.push_back(e);
        return;
    }
    // The search starts at next_, so a late event still lands among the waiting ones. With times
    // 1, 2, 3 and the first two fed, an event at 1.5 goes in before 3 and is fed by the next
    // FeedUntil that reaches its time. Inserted before next_, it would be passed over and an event
    // already fed would be fed again.
    auto at = std::upper_bound(events_.begin() + static_cast<long>(next_), events_.end(), e.time,
                               [](double t, const Event& x) { return t < x.time; });
    events_.insert(at, e);
}

// The small tolerance absorbs rounding in a clock that is summed up frame by frame: ten steps of
// 0.1 add up to 0.9999999999999999, and an event at 1.0 should still fire on that frame.
void InputScript::FeedUntil(double now) {
    while (next_ < events_.size() && events_[next_].time <= now + 1e-9) Apply(events_[next_++]);
}

void InputScript::Apply(const Event& e) {
    switch (e.kind) {
        case Event::Kind::Down:
            InputFeed::TouchDown(e.finger, e.position);
            break;
        case Event::Kind::Move:
            InputFeed::TouchMove(e.finger, e.position);
            break;
        case Event::Kind::Up:
            InputFeed::TouchUp(e.finger, e.position);
            break;
        case Event::Kind::Cancel:
            InputFeed::TouchCancel(e.finger);
            break;
        case Event::Kind::Key:
            InputFeed::Key(e.key, e.keyDown);
            break;
        case Event::Kind::MouseDown:
        case Event::Kind::MouseMove:
        case Event::Kind::MouseUp:
            // The pointer moves first, so a press or release happens at the event's own position
            // and not where the pointer was before. Button 0 is the primary one, and no touch is
            // fed along with it.
            InputFeed::MouseMove(e.position);
            if (e.kind != Event::Kind::MouseMove) InputFeed::MouseButton(0, e.kind == Event::Kind::MouseDown);
            break;
    }
}

}  // namespace engine
