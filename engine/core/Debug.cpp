/*
 * Sends every message along two paths: an echo to stderr, filtered by level, and a call to each
 * listener, unfiltered. The convenience methods all end in Write, which works on a single shared
 * LogState. Its mutex covers only the echo and its level, since the listener list has its own
 * lock.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <mutex>

#include "engine/core/Object.h"

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;  // the stderr echo and its level
    ListenerList<LogType, const std::string&, const std::string&> listeners;
    LogType stderrLevel = LogType::Log;
};
// Being a local static, the state is built on first use, with thread-safe initialisation, so
// logging also works during static initialisation.
LogState& State() {
    static LogState s;
    return s;
}
const char* Label(LogType t) {
    switch (t) {
        case LogType::Log:
            return "log";
        case LogType::Warning:
            return "warning";
        case LogType::Error:
            return "error";
        case LogType::Exception:
            return "exception";
    }
    return "log";
}
}  // namespace

void Debug::Write(LogType type, std::string_view message, const Object* context) {
    // A string_view need not end in a null character, which the %s below requires, so the text is
    // copied.
    std::string text(message);
    std::string ctx = context ? context->name : std::string();
    auto& s = State();
    {
        std::lock_guard lock(s.mutex);
        // This relies on LogType being declared in rising severity: at level Warning, Log is
        // skipped while Error and Exception pass.
        if (type >= s.stderrLevel) {
            if (ctx.empty())
                std::fprintf(stderr, "[%s] %s\n", Label(type), text.c_str());
            else
                std::fprintf(stderr, "[%s] %s (%s)\n", Label(type), text.c_str(), ctx.c_str());
        }
    }
    // Outside the echo's lock, so a listener may log or end itself.
    s.listeners.Invoke(type, text, ctx);
}

void Debug::Log(std::string_view m, const Object* c) {
    Write(LogType::Log, m, c);
}
void Debug::LogWarning(std::string_view m, const Object* c) {
    Write(LogType::Warning, m, c);
}
void Debug::LogError(std::string_view m, const Object* c) {
    Write(LogType::Error, m, c);
}
void Debug::LogException(const std::exception& e, const Object* c) {
    Write(LogType::Exception, e.what(), c);
}

Connection Debug::AddListener(Listener listener) {
    return State().listeners.AddListener(std::move(listener));
}

void Debug::SetStderrLevel(LogType minimum) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrLevel = minimum;
}

}  // namespace engine
