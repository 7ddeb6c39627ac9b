#pragma once
#include <chrono>
#include <cstdint>
#include <string>

namespace app {

// The process-level figures of a run for `--stats FILE`: how long the program took to show its
// first frame, how long the whole run took (and the processor time it used, every thread's, which
// a busy machine inflates less than the wall clock), the most it held in memory and the most draw
// calls one frame made. The clock starts with the program's static set-up, before main.
class RunStats {
public:
    // After every presented frame.
    void FrameDone();
    // The peak resident memory and the processor time so far: taken after the last frame, before
    // anything the program does on its way out (a screenshot's picture) adds to them.
    void Finish();
    // One JSON object; false (with the reason logged) when the file could not be written.
    bool Write(const std::string& path) const;

    // Seconds from the program's start to now.
    static double SinceStart();

private:
    double firstFrame_ = -1.0;
    double lastFrame_ = -1.0;
    long frames_ = 0;
    int drawCallsMax_ = 0;
    std::uint64_t peakResident_ = 0;
    double cpuSeconds_ = 0.0;
};

}  // namespace app
