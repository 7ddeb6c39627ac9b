#include "engine/platform/InputScript.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>
#include <variant>

#include "engine/core/Debug.h"
#include "engine/core/ParseNumber.h"
#include "engine/io/FileRead.h"

namespace engine {

KeyCode KeyCodeFromName(const std::string& name) {
    static const char* names[] = {"None",      "Space",   "Return",    "Escape",    "Backspace", "Tab",
                                  "BackQuote", "UpArrow", "DownArrow", "LeftArrow", "RightArrow"};
    for (int i = 0; i < static_cast<int>(std::size(names)); ++i)
        if (name == names[i]) return static_cast<KeyCode>(i);
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (name[0] - 'A'));
    if (name.size() == 6 && name.starts_with("Alpha") && name[5] >= '0' && name[5] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[5] - '0'));
    if (name.size() >= 2 && name[0] == 'F') {
        int n = std::atoi(name.c_str() + 1);
        if (n >= 1 && n <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
    }
    if (name == "LeftShift") return KeyCode::LeftShift;
    if (name == "RightShift") return KeyCode::RightShift;
    if (name == "LeftControl") return KeyCode::LeftControl;
    if (name == "RightControl") return KeyCode::RightControl;
    return KeyCode::None;
}

namespace {

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// One line as an event, or why it is not one.
std::variant<InputScript::Event, std::string> ParseLine(const std::vector<std::string_view>& w) {
    using Event = InputScript::Event;
    Event e;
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
        std::string_view line = rest.substr(0, eol);
        rest = eol == std::string_view::npos ? std::string_view() : rest.substr(eol + 1);
        ++number;
        const auto words = Words(line);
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
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    FileRead file = ReadFileBounded(path, kContentFileMaxBytes);
    if (!file) {
        Debug::LogError("Input script " + path + ": " + file.error + "; running without scripted input");
        return {};
    }
    return Parse(file.bytes, path);
}

void InputScript::Add(const Event& e) {
    if (!std::isfinite(e.time)) {
        Debug::LogError("InputScript: an event at a time that is not finite is refused");
        return;
    }
    if (events_.empty() || e.time >= events_.back().time) {
        events_.push_back(e);
        return;
    }
    auto at = std::upper_bound(events_.begin() + static_cast<long>(next_), events_.end(), e.time,
                               [](double t, const Event& x) { return t < x.time; });
    events_.insert(at, e);
}

void InputScript::FeedUntil(double now) {
    while (next_ < events_.size() && events_[next_].time <= now + 1e-9) Apply(events_[next_++]);
}

void InputScript::Apply(const Event& e) {
    switch (e.kind) {
        case Event::Kind::Down:
            Input::TouchDown(e.finger, e.position);
            break;
        case Event::Kind::Move:
            Input::TouchMove(e.finger, e.position);
            break;
        case Event::Kind::Up:
            Input::TouchUp(e.finger, e.position);
            break;
        case Event::Kind::Cancel:
            Input::TouchCancel(e.finger);
            break;
        case Event::Kind::Key:
            Input::Key(e.key, e.keyDown);
            break;
        case Event::Kind::MouseDown:
        case Event::Kind::MouseMove:
        case Event::Kind::MouseUp:
            Input::MouseMove(e.position);
            if (e.kind != Event::Kind::MouseMove) Input::MouseButton(0, e.kind == Event::Kind::MouseDown);
            break;
    }
}

}  // namespace engine
