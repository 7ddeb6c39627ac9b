/*
 * Keeps a list of callbacks per path, so that requests made while a file is on its way share one
 * fetch. Fetch queues the callback and asks the source on the first request; Arrived takes the
 * list out and hands each callback the outcome. In a browser build the source is the page's
 * Module, which reports back through the exported C function at the end.
 */
#include "engine/platform/FileFetch.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <map>
#include <utility>
#include <vector>

namespace engine {
namespace {

std::map<std::string, std::vector<std::function<void(bool)>>>& Waiting() {
    static std::map<std::string, std::vector<std::function<void(bool)>>> waiting;
    return waiting;
}

#ifdef __EMSCRIPTEN__
EM_JS(int, PageCanFetch, (const char* path), { return Module.canFetchFile(UTF8ToString(path)) ? 1 : 0; });
EM_JS(void, PageFetch, (const char* path), { Module.fetchFile(UTF8ToString(path)); });
#endif

FileFetch::Source& TheSource() {
#ifdef __EMSCRIPTEN__
    static FileFetch::Source source{[](const std::string& path) { return PageCanFetch(path.c_str()) != 0; },
                                    [](const std::string& path) { PageFetch(path.c_str()); }};
#else
    static FileFetch::Source source;
#endif
    return source;
}

}  // namespace

void FileFetch::SetSource(Source source) {
    TheSource() = std::move(source);
}

bool FileFetch::CanFetch(const std::string& path) {
    return TheSource().canFetch && TheSource().canFetch(path);
}

void FileFetch::Fetch(const std::string& path, std::function<void(bool ok)> done) {
    auto& listeners = Waiting()[path];
    // Queued before the source is asked, so a source that calls Arrived before returning still
    // finds this callback.
    listeners.push_back(std::move(done));
    // A second request makes the size 2 and stops here: the first already started the fetch.
    if (listeners.size() > 1) return;
    if (TheSource().fetch)
        TheSource().fetch(path);
    else
        Arrived(path, false);
}

void FileFetch::Arrived(const std::string& path, bool ok) {
    auto it = Waiting().find(path);
    if (it == Waiting().end()) return;
    // Taken out and erased before the calls, so a callback that asks for the same path again
    // starts a new fetch instead of growing the list being walked.
    auto listeners = std::move(it->second);
    Waiting().erase(it);
    for (auto& done : listeners) done(ok);
}

}  // namespace engine

#ifdef __EMSCRIPTEN__
extern "C" EMSCRIPTEN_KEEPALIVE void tollrace_file_arrived(const char* path, int ok) {
    engine::FileFetch::Arrived(path, ok != 0);
}
#endif
