/*
 * Shows the program's log in a window on screen. The engine's log listener puts entries into
 * queuedLogs from whichever thread is logging; Update drains that queue each frame into `logs`,
 * joining repeats, and OnGUI draws the entries the filters let through. The queue, with its lock,
 * is the only thing the listener touches, so `logs` itself has no lock and must be left to Update
 * and OnGUI.
 */
#include "game/device/Console.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Utf8.h"

namespace game {
namespace {

Color ColorOf(Console::LogType type) {
    switch (type) {
        case Console::LogType::Error:
        case Console::LogType::Exception:
            return Color(1.0f, 0.3f, 0.3f);
        case Console::LogType::Warning:
            return Color(1.0f, 0.92f, 0.2f);
        default:
            return Color::white;
    }
}

// The table is indexed by the enum's value, so its order must follow LogType; a type added there
// needs a name here.
const char* NameOf(Console::LogType type) {
    static const char* const names[] = {"Error", "Assert", "Warning", "Log", "Exception"};
    return names[static_cast<int>(type)];
}

Console::LogType FromEngine(engine::LogType type) {
    switch (type) {
        case engine::LogType::Warning:
            return Console::LogType::Warning;
        case engine::LogType::Error:
            return Console::LogType::Error;
        case engine::LogType::Exception:
            return Console::LogType::Exception;
        default:
            return Console::LogType::Log;
    }
}

}  // namespace

// The cut is made at the byte count PrefixBytes returns, since a plain cut after maxMessageLength
// bytes could split a UTF-8 character.
std::string Console::Log::GetTruncatedMessage() const {
    return message.substr(0, engine::Utf8::PrefixBytes(message, maxMessageLength));
}

void Console::HandleLogThreaded(const std::string& message, const std::string& stackTrace, LogType type) {
    queuedLogs->Enqueue(Log{1, message, stackTrace, type});
}

void Console::ProcessLogItem(Log log) {
    // Only the newest entry is compared: A, A, B, A is kept as A twice, B, A.
    if (!logs.empty() && logs.back() == log) {
        ++logs.back().count;
        return;
    }
    logs.push_back(std::move(log));
    if (!restrictLogCount) return;
    // At least 1, so a zero or negative maxLogCount still keeps the newest entry and never turns
    // into a huge size_t.
    size_t limit = static_cast<size_t>(std::max(1, maxLogCount));
    if (logs.size() > limit)
        logs.erase(logs.begin(), logs.begin() + static_cast<std::ptrdiff_t>(logs.size() - limit));
}

std::vector<const Console::Log*> Console::VisibleLogs() const {
    std::vector<const Log*> out;
    for (auto& log : logs)
        if (logTypeFilters.at(log.type)) out.push_back(&log);
    // Applied after the type filters, so it keeps the last visible entry, not the last one logged.
    if (onlyLastMessage && !out.empty()) out.erase(out.begin(), out.end() - 1);
    return out;
}

void Console::Start() {
    if (openOnStart) isVisible = true;
    if (_uiButton)
        _uiButton->onClick
            .AddListener([self = Ref(this)] {
                if (self) self->OpenConsoleOnButtonUI();
            })
            .Detach();
}

void Console::OnEnable() {
    Gui::Use();
    // The listener holds the queue, not the console: it may run on any thread, even after the
    // console is gone.
    listener_ = Debug::AddListener(
        [queue = queuedLogs](engine::LogType type, const std::string& message, const std::string& context) {
            queue->Enqueue(Log{1, message, context, FromEngine(type)});
        });
}

void Console::OnDisable() {
    // Entries already queued stay there for the next Update.
    listener_ = {};
}

void Console::Update() {
    for (auto& log : queuedLogs->TakeAll()) ProcessLogItem(std::move(log));
    if (Input::GetKeyDown(toggleKey)) isVisible = !isVisible;
    Vector3 a = Input::acceleration();
    float now = static_cast<float>(Time::realtimeSinceStartup());
    // The squared length is compared, so a shakeAcceleration of 9 asks for a length above 3. The
    // pause since the last toggle keeps one long shake from flipping the window every frame.
    if (shakeToOpen && Vec3::SqrMagnitude(a) > shakeAcceleration &&
        now - lastToggleTime >= toggleThresholdSeconds && (!shakeRequiresTouch || Input::touchCount() > 2)) {
        lastToggleTime = now;
        isVisible = !isVisible;
    }
}

void Console::OnGUI() {
    if (!isVisible) return;
    float scale = scaleFactor > 0.0f ? scaleFactor : 1.0f;
    // Measured in units before scaling: 1920 pixels at scale 2 with a margin of 20 gives a width
    // of 920.
    Vector2 size(static_cast<float>(Screen::width()) / scale - 2.0f * margin,
                 static_cast<float>(Screen::height()) / scale - 2.0f * margin);
    Gui::BeginWindow(windowTitle, 123456, windowPosition, size, scale);
    Gui::SetFontScale(scale * static_cast<float>(logFontSize) / 13.0f);
    Gui::BeginScroll("logs", 40.0f * scale);
    auto visible = VisibleLogs();
    if (isCollapsed) {
        Gui::VisibleRows(static_cast<int>(visible.size()), [&](int i) {
            const Log& log = *visible[static_cast<size_t>(i)];
            Gui::TextWithBadge(ColorOf(log.type), log.GetTruncatedMessage(), log.count);
        });
    } else {
        // A message repeated many times is many rows; only the rows in view are drawn.
        std::vector<size_t> firstRow;
        size_t rows = 0;
        for (auto* log : visible) {
            // Counts of 3, 1 and 2 give first rows 0, 3 and 4, and 6 rows in all.
            firstRow.push_back(rows);
            rows += static_cast<size_t>(log->count);
        }
        Gui::VisibleRows(static_cast<int>(std::min<size_t>(rows, 1u << 30)), [&](int row) {
            // Finds the first entry starting after `row` and steps back one: with first rows 0, 3,
            // 4, row 3 stops at index 2 and gives entry 1.
            auto it = std::upper_bound(firstRow.begin(), firstRow.end(), static_cast<size_t>(row));
            const Log& log = *visible[static_cast<size_t>(it - firstRow.begin()) - 1];
            Gui::Text(ColorOf(log.type), log.GetTruncatedMessage());
        });
    }
    Gui::EndScroll(true);
    // Clearing leaves the pointers in `visible` dangling, so it must come after the rows are
    // drawn.
    if (Gui::Button("Clear", "Clear the contents of the console.")) logs.clear();
    for (auto& [type, on] : logTypeFilters) {
        Gui::SameLine();
        Gui::Toggle(NameOf(type), on, "");
    }
    Gui::SameLine(20.0f);
    Gui::Toggle("Collapse", isCollapsed, "Hide repeated messages.");
    Gui::SameLine();
    Gui::Toggle("Show Only Last Message", onlyLastMessage, "Show only last messages.");
    Gui::EndWindow();
}

}  // namespace game
