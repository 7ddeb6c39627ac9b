#include "engine/core/Debug.h"

#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Debug::Listener>> listeners;
    int nextId = 1;
    LogType stderrLevel = LogType::Log;
};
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
    std::string text(message);
    std::string ctx = context ? context->name : std::string();
    auto& s = State();
    std::vector<Listener> copy;
    {
        std::lock_guard lock(s.mutex);
        if (type >= s.stderrLevel) {
            if (ctx.empty())
                std::fprintf(stderr, "[%s] %s\n", Label(type), text.c_str());
            else
                std::fprintf(stderr, "[%s] %s (%s)\n", Label(type), text.c_str(), ctx.c_str());
        }
        copy.reserve(s.listeners.size());
        for (auto& [id, l] : s.listeners) copy.push_back(l);
    }
    // Called outside the lock so a listener may log or remove itself.
    for (auto& l : copy) l(type, text, ctx);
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

int Debug::AddListener(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Debug::RemoveListener(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](auto& p) { return p.first == id; });
}

void Debug::SetStderrLevel(LogType minimum) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrLevel = minimum;
}

}  // namespace engine
