/*
 * Wraps a run of the game so that it can be kept in a file or checked against one. Record or
 * Replay prepares the object, Hook collects what the run reports, and Watch or ReplayPlatform
 * supplies the platform the engine runs on. Stop must then read the world before the engine goes,
 * and Finish comes after it, once the last report lines are in. Both modes gather the same
 * results; only Finish treats them differently, saving them or comparing them with the recording.
 */
#include "app/RecordedRun.h"

#include <cstdio>

#include "app/BuildVersion.h"
#include "engine/core/World.h"
#include "engine/io/FileWrite.h"
#include "engine/io/JsonDocument.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/platform/RecordingPlatform.h"
#include "game/report/RunReport.h"

namespace app {

namespace {

// Where two report lines differ, key by key ("hash 3b78... recorded, 4c1d... replayed"), or the
// two lines whole when either is not a JSON object.
std::string Difference(const std::string& recorded, const std::string& replayed) {
    auto a = engine::JsonDocument::Parse(recorded, "recorded");
    auto b = engine::JsonDocument::Parse(replayed, "replayed");
    if (!a || !b || !a.value.is_object() || !b.value.is_object())
        return "recorded " + recorded + ", replayed " + replayed;
    // Equal keys are left out, so lines that differ only in "cash":5 and "cash":7 give 'cash 5
    // recorded, 7 replayed'. A key found on one side only is shown as null on the other.
    std::string out;
    auto add = [&](const std::string& key, const nlohmann::json& x, const nlohmann::json& y) {
        out += (out.empty() ? "" : "; ") + key + " " + x.dump() + " recorded, " + y.dump() + " replayed";
    };
    for (auto& [key, value] : a.value.items())
        if (!b.value.contains(key) || b.value[key] != value)
            add(key, value, b.value.contains(key) ? b.value[key] : nlohmann::json());
    for (auto& [key, value] : b.value.items())
        if (!a.value.contains(key)) add(key, nlohmann::json(), value);
    // The texts differed but no value did, as with another order of keys, other spacing, or 1
    // against 1.0, which compare equal as JSON numbers.
    return out.empty() ? "the same values written differently" : out;
}

void Restore(const engine::PlayerPrefsFile::Entries& settings) {
    engine::PlayerPrefs::SetPath("");
    for (const auto& [key, entry] : settings) {
        // get_if gives null for a type the entry does not hold, so an entry goes through the
        // setter of its own type only.
        if (auto* i = std::get_if<int>(&entry)) engine::PlayerPrefs::SetInt(key, *i);
        if (auto* f = std::get_if<float>(&entry)) engine::PlayerPrefs::SetFloat(key, *f);
        if (auto* s = std::get_if<std::string>(&entry)) engine::PlayerPrefs::SetString(key, *s);
    }
}

}  // namespace

std::unique_ptr<RecordedRun> RecordedRun::Record(const AppOptions& options) {
    // Known unwritable before the run rather than after it.
    if (std::string error; !engine::AppendToFile(options.record, {}, &error)) {
        std::fprintf(stderr, "tollrace: --record %s: %s\n", options.record.c_str(), error.c_str());
        return nullptr;
    }
    // Only what is known before the run is filled in here. Watch adds the settings and the input,
    // FinishRecording the level, the reports and the fingerprint.
    std::unique_ptr<RecordedRun> run(new RecordedRun());
    run->file_ = options.record;
    run->recording_.version = BuildVersion();
    run->recording_.seed = options.seed;
    run->recording_.arguments = PlayArguments(options);
    return run;
}

std::unique_ptr<RecordedRun> RecordedRun::Replay(AppOptions& options, int* exitCode) {
    *exitCode = 2;
    auto loaded = RunRecording::Load(options.replay);
    if (auto* why = std::get_if<std::string>(&loaded)) {
        std::fprintf(stderr, "tollrace: cannot replay %s\n", why->c_str());
        return nullptr;
    }
    std::unique_ptr<RecordedRun> run(new RecordedRun());
    run->replaying_ = true;
    run->file_ = options.replay;
    run->recording_ = std::move(std::get<RunRecording>(loaded));
    const RunRecording& r = run->recording_;
    // Compared before the arguments are read, so a recording from another version is turned away
    // for that reason and not for an option this one does not know.
    if (r.version != BuildVersion()) {
        std::fprintf(stderr,
                     "tollrace: %s was recorded by version %s; this is version %s, which does not replay it: "
                     "nothing played\n",
                     options.replay.c_str(), r.version.c_str(), BuildVersion());
        return nullptr;
    }
    ParseResult play = ParseOptions(r.arguments);
    // The first flag that ChangesPlay turns down becomes the error, so a recording's arguments can
    // set nothing but options that belong to play.
    for (const std::string& flag : play.given)
        if (!play.error && !ChangesPlay(flag)) play.error = flag + " is not an option a recording keeps";
    if (play.error) {
        std::fprintf(stderr, "tollrace: cannot replay %s: arguments: %s\n", options.replay.c_str(),
                     play.error->c_str());
        return nullptr;
    }
    // Of the parsed arguments only these three are carried over; the other options stay as the
    // caller gave them, apart from those set below.
    options.endAfter = play.options.endAfter;
    options.endWin = play.options.endWin;
    options.levels = play.options.levels;
    options.headless = true;
    options.seed = r.seed;
    // The run lasts exactly as many frames as were recorded, since there is no input beyond them.
    options.frames = static_cast<int>(r.input.frameTimes.size());
    Restore(r.settings);
    std::printf("tollrace: replaying %s: %zu frames from level %d, seed %u\n", options.replay.c_str(),
                r.input.frameTimes.size(), r.level + 1, r.seed);
    // Output to a pipe or file is buffered, and without the flush this line could appear after
    // messages written to stderr during the run.
    std::fflush(stdout);
    return run;
}

std::unique_ptr<engine::Platform> RecordedRun::ReplayPlatform() {
    auto platform = std::make_unique<engine::ReplayPlatform>(recording_.input);
    // The engine takes ownership of the platform, so this pointer is only borrowed; Stop reads it
    // for the last time and clears it.
    replay_ = platform.get();
    return platform;
}

std::unique_ptr<engine::Platform> RecordedRun::Watch(std::unique_ptr<engine::Platform> platform) {
    // Taken before the run can change a setting, because a replay has to start from the same
    // values.
    recording_.settings = engine::PlayerPrefs::Snapshot();
    return std::make_unique<engine::RecordingPlatform>(std::move(platform), recording_.input);
}

void RecordedRun::Hook(FlowOptions& flow) {
    // Call this before InstallFlowDriver, which copies the options. The callbacks hold this
    // object, so it must outlive the drivers. Setting reportLine also makes each driver add the
    // RunReport that Stop looks for.
    flow.levelReady = [this](int level) {
        // Later levels are ignored. The optional tells level 0 from no level yet.
        if (!level_) level_ = level;
    };
    flow.reportLine = [this](const std::string& line) { reports_.push_back(line); };
}

void RecordedRun::Stop(engine::Engine& engine) {
    auto* report = engine.world().FindObjectOfType<game::RunReport>();
    fingerprint_ = report ? report->Fingerprint() : "none";
    framesPlayed_ = replay_ ? replay_->framesPlayed() : 0;
    replay_ = nullptr;
}

int RecordedRun::Finish() {
    return replaying_ ? FinishReplay() : FinishRecording();
}

int RecordedRun::FinishRecording() {
    recording_.level = level_.value_or(0);
    recording_.reports = reports_;
    recording_.fingerprint = fingerprint_;
    std::string error;
    if (!recording_.Save(file_, &error)) {
        std::fprintf(stderr, "tollrace: --record %s: %s\n", file_.c_str(), error.c_str());
        return 1;
    }
    std::printf("tollrace: recorded %zu frames and %zu report lines to %s\n",
                recording_.input.frameTimes.size(), reports_.size(), file_.c_str());
    return 0;
}

int RecordedRun::FinishReplay() {
    const RunRecording& r = recording_;
    // Differences are gathered rather than stopping at the first, so one replay shows everything
    // that diverged.
    std::vector<std::string> differences;
    if (framesPlayed_ != r.input.frameTimes.size())
        differences.push_back("the run stopped after " + std::to_string(framesPlayed_) + " of " +
                              std::to_string(r.input.frameTimes.size()) + " frames");
    // A run in which no level became ready counts as level 0, just as FinishRecording writes it.
    // Messages count levels from 1.
    if (level_.value_or(0) != r.level)
        differences.push_back("level " + std::to_string(r.level + 1) + " recorded at the start, level " +
                              std::to_string(level_.value_or(0) + 1) + " played");
    for (size_t i = 0; i < std::max(r.reports.size(), reports_.size()); ++i) {
        const std::string where = "report line " + std::to_string(i + 1) + ": ";
        if (i >= reports_.size())
            differences.push_back(where + "recorded, not written by the replay");
        else if (i >= r.reports.size())
            differences.push_back(where + "written by the replay, not recorded");
        else if (r.reports[i] != reports_[i])
            differences.push_back(where + Difference(r.reports[i], reports_[i]));
    }
    if (fingerprint_ != r.fingerprint)
        differences.push_back("the fingerprint at the end: " + r.fingerprint + " recorded, " + fingerprint_ +
                              " replayed");
    if (differences.empty()) {
        std::printf(
            "tollrace: the replay of %s matches the recording: %zu frames, %zu report lines, fingerprint "
            "%s\n",
            file_.c_str(), framesPlayed_, reports_.size(), fingerprint_.c_str());
        return 0;
    }
    std::fprintf(stderr, "tollrace: the replay of %s diverges from the recording:\n", file_.c_str());
    for (const std::string& d : differences) std::fprintf(stderr, "  %s\n", d.c_str());
    return 1;
}

}  // namespace app
