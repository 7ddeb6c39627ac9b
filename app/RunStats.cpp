/*
 * Gathers the timing, memory and draw call figures of a run and writes them as one JSON line.
 * FrameDone updates the per-frame figures, Finish samples the process totals, and Write only reads
 * what those two stored, so it has to come last.
 */
#include "app/RunStats.h"

#include <sys/resource.h>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/ProcessMemory.h"
#include "engine/io/FileWrite.h"
#include "engine/render/RenderStats.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

// Made before the other static objects of the program, so the figures count their set-up too;
// only the dynamic loader's work (about a millisecond) comes before it.
__attribute__((init_priority(101))) const Clock::time_point programStart = Clock::now();

}  // namespace

double RunStats::SinceStart() {
    return std::chrono::duration<double>(Clock::now() - programStart).count();
}

void RunStats::FrameDone() {
    lastFrame_ = SinceStart();
    // The old count is tested, so only the first frame sets firstFrame_.
    if (frames_++ == 0) firstFrame_ = lastFrame_;
    drawCallsMax_ = std::max(drawCallsMax_, engine::RenderStats::drawCalls());
}

void RunStats::Finish() {
    peakResident_ = engine::ProcessMemory::PeakResidentBytes();
    rusage use{};
    if (getrusage(RUSAGE_SELF, &use) == 0) {
        // Whole seconds plus microseconds: 2 s and 500000 us give 2.5.
        auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
        cpuSeconds_ = seconds(use.ru_utime) + seconds(use.ru_stime);
    }
}

bool RunStats::Write(const std::string& path) const {
    // A time still at -1.0 means no frame was finished; it is written as null, not as a number.
    nlohmann::json out = {
        {"firstFrameSeconds", firstFrame_ < 0.0 ? nlohmann::json() : nlohmann::json(firstFrame_)},
        {"lastFrameSeconds", lastFrame_ < 0.0 ? nlohmann::json() : nlohmann::json(lastFrame_)},
        {"frames", frames_},
        {"cpuSeconds", cpuSeconds_},
        {"peakResidentBytes", peakResident_},
        {"drawCallsMax", drawCallsMax_},
    };
    std::string error;
    if (engine::WriteWholeFile(path, out.dump() + "\n", &error)) return true;
    engine::Debug::LogError("--stats: " + path + ": " + error);
    return false;
}

}  // namespace app
