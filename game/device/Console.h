#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/routine/MonoBehaviour.h"
#include "engine/ui/Button.h"
#include "game/device/ConcurrentQueue.h"
#include "game/foundation/Game.h"

namespace game {

// An in-game log window for testing on a device: every message of the log, from any thread,
// filtered by type, collapsed when repeated; opened by a key, a shake or a button.
class Console : public engine::MonoBehaviour {
public:
    enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

    struct Log {
        static constexpr size_t maxMessageLength = 16382;
        int count = 1;
        std::string message;
        std::string stackTrace;
        LogType type = LogType::Log;

        bool operator==(const Log& other) const {
            return message == other.message && stackTrace == other.stackTrace && type == other.type;
        }
        // At most maxMessageLength characters (code points), never cutting one in two.
        std::string GetTruncatedMessage() const;
    };

    static constexpr float margin = 20.0f;
    static constexpr const char* windowTitle = "Console";

    KeyCode toggleKey = KeyCode::BackQuote;
    Ref<Button> _uiButton;
    bool openOnStart = false;
    bool shakeToOpen = true;
    bool onlyLastMessage = false;
    bool shakeRequiresTouch = false;
    bool restrictLogCount = false;
    float scaleFactor = 1.0f;
    float shakeAcceleration = 3.0f;
    float toggleThresholdSeconds = 0.5f;
    float lastToggleTime = 0.0f;
    int maxLogCount = 1000;
    int logFontSize = 12;

    bool isCollapsed = false;
    bool isVisible = false;
    std::vector<Log> logs;
    // Shared with the log listener, so a message logged on another thread while the console goes
    // lands in a queue that is still there.
    std::shared_ptr<ConcurrentQueue<Log>> queuedLogs = std::make_shared<ConcurrentQueue<Log>>();
    Vector2 windowPosition{margin, margin};
    std::map<LogType, bool> logTypeFilters{{LogType::Error, true},
                                           {LogType::Assert, true},
                                           {LogType::Warning, true},
                                           {LogType::Log, true},
                                           {LogType::Exception, true}};

    void HandleLogThreaded(const std::string& message, const std::string& stackTrace, LogType type);
    void ProcessLogItem(Log log);
    void OpenConsoleOnButtonUI() { isVisible = !isVisible; }
    // The entries the window lists now.
    std::vector<const Log*> VisibleLogs() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnGUI() override;

private:
    engine::Connection listener_;
};

}  // namespace game
