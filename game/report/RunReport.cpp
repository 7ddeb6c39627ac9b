/*
 * Gathers the facts of one level while it is played and turns them into a JSON line when its scene
 * goes. Start hooks the race's start and end events; between the two, LateUpdate follows the
 * highest pile, the player's arrival and the samples that feed hash_. OnEnd fixes almost the whole
 * line in line_, but leaves the coins and the balance to Line, because they may still change until
 * OnDestroy hands the line over. started_ and end_ gate these steps, so a repeated start or end
 * event changes nothing.
 */
#include "game/report/RunReport.h"

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "game/bots/FinishBot.h"
#include "game/bots/VehicleSetter.h"
#include "game/cash/StackCash.h"
#include "game/flow/CoinsManager.h"
#include "game/flow/Level.h"
#include "game/flow/LevelManager.h"
#include "game/race/FinishPlayer.h"
#include "game/race/NickSetter.h"
#include "game/race/NumberInRace.h"
#include "game/runner/PlayerController.h"
#include "game/runner/Reviver.h"
#include "game/runner/VehicleSpawner.h"

namespace game {

namespace {

GameObject* Player() {
    return PlayerController::InstanceIsNotNull() ? PlayerController::Instance()->gameObject() : nullptr;
}

template <class T>
T* OnPlayer() {
    GameObject* player = Player();
    return player ? player->GetComponent<T>() : nullptr;
}

// Keeps three decimals: 12.34567 becomes 12.346.
double Round(double seconds) {
    return std::round(seconds * 1000.0) / 1000.0;
}

// Every bot of the scene, dropped-out ones included, in scene order: its nickname, how its race
// went and, once finished, its time from the start event.
nlohmann::ordered_json Bots() {
    nlohmann::ordered_json bots = nlohmann::ordered_json::array();
    for (Transform* root : Engine::Current().world().roots())
        for (auto* bot : root->gameObject()->GetComponentsInChildren<VehicleSetter>(true)) {
            GameObject* go = bot->gameObject();
            auto* finish = go->GetComponent<FinishBot>();
            auto* nick = go->GetComponent<NickSetter>();
            const bool finished = finish && finish->isFinished();
            nlohmann::ordered_json b;
            b["name"] = nick ? nick->Nick() : go->name;
            // Finishing is tested before activity, so a bot that finished and was then switched
            // off still counts as finished, not as out.
            b["result"] = finished ? "finished" : !go->activeInHierarchy() ? "out" : "racing";
            b["time"] =
                finished ? nlohmann::ordered_json(Round(*finish->finishTime())) : nlohmann::ordered_json();
            bots.push_back(std::move(b));
        }
    return bots;
}

}  // namespace

void RunReport::Start() {
    // Without a level manager or a level the report keeps its defaults, level 0 and an empty name.
    if (auto* levels = LevelManager::Instance()) level_ = levels->PlayingLevelIndex();
    if (Level* level = Level::Instance()) name_ = level->levelName;
    EventManager::OnStartGame.Subscribe(Action<>::Tied(this, [this] { OnStart(); }));
    EventManager::OnEndGame.Subscribe(
        Action<EndGameStatus>::Tied(this, [this](EndGameStatus s) { OnEnd(s); }));
}

void RunReport::OnStart() {
    if (started_) return;
    started_ = true;
    startTime_ = Time::unscaledTime();
    raceStart_ = Time::time();
    startFrame_ = Time::frameCount();
}

void RunReport::LateUpdate() {
    if (!started_ || end_) return;
    if (auto* stack = OnPlayer<StackCash>()) peakPile_ = std::max(peakPile_, stack->AmountMoney());
    if (!arrival_)
        if (auto* finish = OnPlayer<FinishPlayer>(); finish && finish->isFinished())
            arrival_ = Time::unscaledTime() - startTime_;
    // nextSample_ starts at 0, so the first sample falls at the very start of the race. The small
    // tolerance lets 0.99995 seconds count as a full second despite float error. A frame that
    // jumps over several seconds takes one sample for each, all of the same state, so the number
    // of samples follows race time and not the frame rate.
    while (Time::time() - raceStart_ + 1e-4f >= nextSample_) {
        Sample();
        nextSample_ += 1.0f;
    }
}

void RunReport::Sample() {
    Sample(hash_);
}

void RunReport::Sample(RunHash& into) {
    for (auto* stack : Engine::Current().world().FindObjectsOfType<StackCash>()) {
        // The hash depends on the order in which values are fed, so position before pile, and the
        // order of the racers, are part of the result.
        into.Add(stack->transform()->position());
        into.Add(stack->AmountMoney());
    }
}

std::string RunReport::Fingerprint() const {
    // Works on a copy, so that asking for a fingerprint does not alter the hash that goes into the
    // line.
    RunHash now = hash_;
    Sample(now);
    return now.hex();
}

void RunReport::OnEnd(EndGameStatus status) {
    if (end_) return;
    end_ = status;
    // A closing sample puts the final state into the hash; it must come before hash_.hex() is read
    // below.
    if (started_) Sample();
    auto* stack = OnPlayer<StackCash>();
    auto* spawner = OnPlayer<VehicleSpawner>();
    // LateUpdate stops tracking once end_ is set, so a pile that grew since its last pass is
    // caught here.
    if (stack) peakPile_ = std::max(peakPile_, stack->AmountMoney());
    nlohmann::ordered_json j;
    j["level"] = level_;
    j["name"] = name_;
    j["result"] = status.win ? "win" : "loss";
    j["time"] = started_ ? Round(Time::unscaledTime() - startTime_) : 0.0;
    j["arrival"] =
        status.win && arrival_ ? nlohmann::ordered_json(Round(*arrival_)) : nlohmann::ordered_json();
    j["bills"] = status.win && stack ? stack->AmountMoney() : 0;
    j["peakPile"] = peakPile_;
    j["transports"] = spawner ? spawner->takenTransports() : std::vector<std::string>{};
    j["drowned"] = spawner ? spawner->drownings() : 0;
    j["revived"] = Reviver::InstanceIsNotNull() && Reviver::Instance()->revived();
    j["frames"] = started_ ? Time::frameCount() - startFrame_ : 0;
    j["seed"] = seed;
    j["hash"] = hash_.hex();
    auto* standings = Engine::Current().world().FindObjectOfType<NumberInRace>();
    j["place"] = standings ? standings->CurrentPlace() : 1;
    j["bots"] = Bots();
    line_ = std::move(j);
    // The mark from which Line counts the coins: 120 here and 150 when the scene goes gives 30
    // coins.
    balanceAtEnd_ = Balance();
}

int RunReport::Balance() {
    return PlayerPrefs::GetInt(CoinsManager::kStoredKey, 0);
}

std::optional<std::string> RunReport::Line() const {
    if (!end_) return std::nullopt;
    nlohmann::ordered_json j = line_;
    const int balance = Balance();
    // Widened before subtracting, so the difference of two ints cannot overflow.
    j["coins"] = static_cast<std::int64_t>(balance) - balanceAtEnd_;
    j["balance"] = balance;
    return j.dump();
}

void RunReport::OnDestroy() {
    if (!end_) return;
    const std::string line = *Line();
    if (written) written(line);
    if (file.empty()) return;
    std::ofstream out(file, std::ios::app);
    out << line << '\n';
    // One test covers both a file that did not open and a failed write, since a stream that has
    // failed ignores further output.
    if (!out) Debug::LogError("--report: cannot append to " + file);
}

}  // namespace game
