#include "engine/platform/InputScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"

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

InputScript InputScript::Parse(const std::string& text, const std::string& source) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first[0] == '#') continue;
        auto bad = [&](const std::string& why) {
            Debug::LogError(source + ":" + std::to_string(number) + ": " + why + " in '" + line +
                            "'; line skipped");
        };
        Event e;
        try {
            e.time = std::stod(first);
        } catch (...) {
            bad("the time is not a number");
            continue;
        }
        std::string kind;
        words >> kind;
        if (kind == "down" || kind == "move" || kind == "up") {
            e.kind = kind == "down"   ? Event::Kind::Down
                     : kind == "move" ? Event::Kind::Move
                                      : Event::Kind::Up;
            if (!(words >> e.finger >> e.position.x >> e.position.y)) {
                bad("expected: <finger> <x> <y>");
                continue;
            }
        } else if (kind == "cancel") {
            e.kind = Event::Kind::Cancel;
            if (!(words >> e.finger)) {
                bad("expected: <finger>");
                continue;
            }
        } else if (kind == "mouse") {
            std::string action;
            words >> action;
            e.kind = action == "down"   ? Event::Kind::MouseDown
                     : action == "move" ? Event::Kind::MouseMove
                                        : Event::Kind::MouseUp;
            if ((action != "down" && action != "move" && action != "up") ||
                !(words >> e.position.x >> e.position.y)) {
                bad("expected: mouse down|move|up <x> <y>");
                continue;
            }
        } else if (kind == "key") {
            std::string key, state;
            words >> key >> state;
            e.kind = Event::Kind::Key;
            e.key = KeyCodeFromName(key);
            if (e.key == KeyCode::None || (state != "down" && state != "up")) {
                bad("expected: key <KeyName> down|up");
                continue;
            }
            e.keyDown = state == "down";
        } else {
            bad("unknown event '" + kind + "' (down, move, up, cancel, mouse, key)");
            continue;
        }
        script.Add(e);
    }
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        Debug::LogError("Input script '" + path + "' cannot be read; running without scripted input");
        return {};
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return Parse(ss.str(), path);
}

void InputScript::Add(const Event& e) {
    // Stable: events at the same time keep their written order.
    auto at = std::upper_bound(events_.begin() + static_cast<long>(next_), events_.end(), e.time,
                               [](double t, const Event& x) { return t < x.time; });
    events_.insert(at, e);
}

void InputScript::FeedUntil(double now) {
    while (next_ < events_.size() && events_[next_].time <= now + 1e-9) {
        const Event& e = events_[next_++];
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
}

}  // namespace engine
