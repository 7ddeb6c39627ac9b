#pragma once
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Connection.h"

namespace engine {

class Object;

enum class LogType { Log, Warning, Error, Exception };

// The log. Messages go to stderr and to every listener; both may be reached from any thread.
class Debug {
public:
    using Listener =
        std::function<void(LogType type, const std::string& message, const std::string& context)>;

    static void Log(std::string_view message, const Object* context = nullptr);
    static void LogWarning(std::string_view message, const Object* context = nullptr);
    static void LogError(std::string_view message, const Object* context = nullptr);
    static void LogException(const std::exception& e, const Object* context = nullptr);
    static void Write(LogType type, std::string_view message, const Object* context = nullptr);

    // Listeners are called on the thread that logs; keep them short and thread-safe. The
    // listener stays until the connection is dropped.
    static Connection AddListener(Listener listener);
    // Messages below this level are not echoed to stderr (listeners still get them).
    static void SetStderrLevel(LogType minimum);
};

}  // namespace engine
