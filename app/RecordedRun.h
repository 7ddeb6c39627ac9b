#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/FlowDriver.h"
#include "app/RunRecording.h"
#include "engine/core/Engine.h"
#include "engine/platform/ReplayPlatform.h"

namespace app {

// What --record and --replay add to a run of the game. A recording keeps the run's input frame by
// frame as the platform reported it, its seed, the options that change play, the stored settings
// it started from and what it reported; a replay plays that input back headless, with no pilot,
// from those settings kept in memory, and checks that it reports the same.
class RecordedRun {
public:
    // --record FILE: null, with the reason printed, when FILE cannot be written (before a run
    // that could not be kept).
    static std::unique_ptr<RecordedRun> Record(const AppOptions& options);
    // --replay FILE: reads the recording and sets `options` for its run; the stored settings are
    // the recording's, in memory only. Null when it cannot be played, with the reason printed and
    // the exit code in `exitCode` (2: nothing played).
    static std::unique_ptr<RecordedRun> Replay(AppOptions& options, int* exitCode);

    bool replaying() const { return replaying_; }
    // The platform of a replay: the recorded input, frame by frame.
    std::unique_ptr<engine::Platform> ReplayPlatform();
    // The platform of a recording: `platform`, watched. Takes the screen and the stored settings
    // the run starts from, so call it just before the engine is made.
    std::unique_ptr<engine::Platform> Watch(std::unique_ptr<engine::Platform> platform);
    // Has the flow tell this run the first level and every report line.
    void Hook(FlowOptions& flow);
    // After the last frame, while the world still stands.
    void Stop(engine::Engine& engine);
    // After the engine went (its scene's report lines are written as it goes): writes the
    // recording, or tells whether the replay ended as recorded. The exit code.
    int Finish();

private:
    RecordedRun() = default;
    int FinishRecording();
    int FinishReplay();

    bool replaying_ = false;
    std::string file_;
    RunRecording recording_;  // what is written, or what is played
    // What this run did: the first level, its report lines, its fingerprint.
    std::optional<int> level_;
    std::vector<std::string> reports_;
    std::string fingerprint_;
    engine::ReplayPlatform* replay_ = nullptr;  // owned by the engine
    std::size_t framesPlayed_ = 0;
};

}  // namespace app
