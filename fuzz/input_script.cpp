// An input script (--input FILE): parsed, then fed to Input as a headless run feeds it.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Input.h"
#include "engine/platform/InputScript.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::InputScript script = engine::InputScript::Parse(std::string(fuzz::Text(data, size)), "fuzz.txt");
    const auto& events = script.events();
    // Infinity and NaN both fail here. This check comes before the order check because NaN has no
    // order, so sorting tests on it mean nothing.
    fuzz::Require(std::all_of(events.begin(), events.end(), [](auto& e) { return std::isfinite(e.time); }),
                  "an event at a time that is not a number");
    fuzz::Require(
        std::is_sorted(events.begin(), events.end(), [](auto& a, auto& b) { return a.time < b.time; }),
        "events out of time order");
    // Input is static state, so it is cleared before and after; otherwise one run's events would
    // reach the next.
    engine::Input::Reset();
    // No finite time exceeds the largest double, so every event is due.
    script.FeedUntil(std::numeric_limits<double>::max());
    fuzz::Require(script.finished(), "events left after the end of time");
    engine::Input::BeginFrame();
    engine::Input::Reset();
    return 0;
}
