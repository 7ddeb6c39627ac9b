// A recording (--replay FILE): parsed; one that reads writes itself back to the same recording,
// and its input is fed frame by frame as a replay feeds it.
#include <variant>

#include "app/RunRecording.h"
#include "engine/core/Input.h"
#include "engine/platform/ReplayPlatform.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto parsed = app::RunRecording::Parse(fuzz::Text(data, size), "fuzz.rec");
    auto* recording = std::get_if<app::RunRecording>(&parsed);
    if (!recording) {
        fuzz::Require(!std::get<std::string>(parsed).empty(), "a refusal without a reason");
        return 0;
    }
    const std::string text = recording->Text();
    auto again = app::RunRecording::Parse(text, "again.rec");
    auto* back = std::get_if<app::RunRecording>(&again);
    fuzz::Require(back != nullptr, "a recording whose text does not read back");
    // Stored floats may be NaN, which equals nothing: the text says whether they came back.
    fuzz::Require(back->input == recording->input && back->Text() == text,
                  "a recording that reads back different");

    engine::Input::Reset();
    engine::ReplayPlatform replay(recording->input);
    for (size_t frame = 0; frame < recording->input.frameTimes.size(); ++frame) {
        engine::Input::BeginFrame();
        fuzz::Require(replay.PumpEvents(), "a replay that stops before its last frame");
    }
    fuzz::Require(!replay.PumpEvents(), "a replay that goes on past its last frame");
    engine::Input::Reset();
    return 0;
}
