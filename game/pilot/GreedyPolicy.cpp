#include "game/pilot/GreedyPolicy.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "game/cash/CashGate.h"
#include "game/runner/Gate.h"

namespace game {

namespace {
constexpr double kDrowned = -1e9;
constexpr double kSafeBills = 3.0;  // bills to keep at the road: two, and one for rounding
// Within this of the edge of a gate's trigger or a bill's a racer may or may not touch it.
constexpr float kGateMargin = 0.3f;
// How far behind the racer a bill's trigger still reaches it.
constexpr float kBillBehind = 1.0f;
// Sideways room kept from a bot, which wanders while the player closes in.
constexpr float kRivalMargin = 0.5f;
// Seconds ahead a meeting with a bot is foreseen.
constexpr float kMeetWithin = 6.0f;
}  // namespace

std::vector<GreedyPolicy::Meeting> GreedyPolicy::Meetings(const PilotView& v) {
    std::vector<Meeting> meetings;
    for (const PilotRival& r : v.rivals) {
        if (r.pile <= 0) continue;
        const float gap = r.s - v.s, closing = v.speed - r.speed;
        float seconds = 0.0f;
        if (std::abs(gap) > 2.0f * v.racerRadius) {
            if (gap * closing <= 0.0f) continue;  // drawing apart
            seconds = gap / closing;
        }
        if (seconds > kMeetWithin) continue;
        meetings.push_back({v.s + std::max(v.speed, 0.0f) * seconds, r.x, static_cast<double>(r.pile)});
    }
    std::sort(meetings.begin(), meetings.end(), [](const Meeting& a, const Meeting& b) { return a.s < b.s; });
    return meetings;
}

float GreedyPolicy::LookUntil(const PilotView& v) const {
    const float horizon = v.s + kHorizon;
    for (size_t i = v.map->FirstAfter(v.s); i < v.map->things().size(); ++i) {
        const TrackMap::Thing& t = v.map->things()[i];
        if (t.kind == TrackMap::Thing::Kind::TransportGate && t.there() && wish_.CaresAbout(*t.gate))
            return std::max(t.s, horizon);
    }
    return horizon;
}

GreedyPolicy::Outcome GreedyPolicy::Score(const PilotView& v, const std::vector<Meeting>& meetings,
                                          float nearLane, float farLane, float split, float end) const {
    using Kind = TrackMap::Thing::Kind;
    const auto& things = v.map->things();
    const double cap = static_cast<double>(v.pileCap);
    const float switchAt = v.s + split;
    // The pile the line surely keeps (what it scores) and the most it may gather (for the wish).
    double pile = static_cast<double>(v.pile), most = pile, miss = 0.0, surplus = 0.0;
    float pos = v.s, x = v.x, speed = std::max(v.speed, 0.1f);
    bool inCar = v.inCar;
    float spendRate = 0.0f;
    auto onFoot = [&] {
        inCar = false;
        speed = std::max(v.track.transportSpeed, 0.1f);
    };
    auto advance = [&](float to) {
        while (pos < to) {
            bool early = pos < switchAt;
            float stop = early ? std::min(to, switchAt) : to;
            float seconds = (stop - pos) / speed;
            float lane = early ? nearLane : farLane;
            x += std::clamp(lane - x, -seconds * v.steerSpeed, seconds * v.steerSpeed);
            if (inCar) {
                pile -= seconds * spendRate;
                most = std::max(most - seconds * spendRate, 0.0);
                if (pile <= 0.0) {
                    pile = 0.0;
                    onFoot();
                }
            }
            pos = stop;
        }
    };
    // A bill just passed may still touch the racer's side.
    for (size_t i = v.map->FirstAfter(v.s - kBillBehind); i < v.map->FirstAfter(v.s); ++i) {
        const TrackMap::Thing& t = things[i];
        if (t.kind == Kind::Bill && t.there() && !inCar && most < cap &&
            std::abs(x - t.x) < t.halfWidth + v.racerRadius + kGateMargin)
            most += 1.0;
    }
    // Bots run into on foot hand over their piles; in a car they are destroyed, and boats and
    // flyers pass through.
    size_t nextMeeting = 0;
    auto meetUntil = [&](float s) {
        for (; nextMeeting < meetings.size() && meetings[nextMeeting].s <= s; ++nextMeeting) {
            const Meeting& m = meetings[nextMeeting];
            if (m.s < pos) continue;
            advance(m.s);
            if (!inCar && std::abs(x - m.x) < 2.0f * v.racerRadius + kRivalMargin)
                most = std::min(most + m.pile, cap);
        }
    };
    for (size_t i = v.map->FirstAfter(v.s); i < things.size() && things[i].s <= end; ++i) {
        const TrackMap::Thing& t = things[i];
        if (t.s < pos || !t.there()) continue;
        meetUntil(t.s);
        advance(t.s);
        switch (t.kind) {
            case Kind::Bill: {
                if (inCar) break;
                float off = std::abs(x - t.x);
                if (off <= kBillReach && pile < cap) pile += 1.0;
                if (off < t.halfWidth + v.racerRadius + kGateMargin && most < cap) most += 1.0;
                break;
            }
            case Kind::CashGate: {
                float reach = t.halfWidth + v.racerRadius, off = std::abs(x - t.x);
                if (off > reach + kGateMargin) break;
                auto passed = [&](double bills) {
                    auto whole = static_cast<std::int64_t>(bills);
                    return std::clamp(static_cast<double>(whole + t.cashGate->Change(whole)), 0.0, cap);
                };
                const bool sure = off <= reach - kGateMargin;
                // A touch that may or may not happen: the worse for the score, either for the wish.
                pile = sure ? passed(pile) : std::min(pile, passed(pile));
                most = sure ? passed(most) : std::max(most, passed(most));
                break;
            }
            case Kind::Road:
                if (inCar) onFoot();
                break;
            case Kind::TransportGate: {
                miss += wish_.Miss(*t.gate, pile) + wish_.Miss(*t.gate, most);
                surplus += wish_.Surplus(*t.gate, pile) + wish_.Surplus(*t.gate, most);
                int band = t.gate->BandFor(pile);
                if (band < 0) break;
                const Transport& ride = t.gate->transports[static_cast<size_t>(band)].transport;
                if (ride.type == TransportType::Track) {
                    onFoot();
                } else if (ride.type == TransportType::Ground) {
                    inCar = true;
                    speed = std::max(ride.transportSpeed, 0.1f);
                    spendRate = ride.interval;
                } else {
                    // Off the track until the next road band, spending all the way.
                    const TrackMap::Thing* road = v.map->RoadAfter(t.s);
                    if (!road) return {miss, surplus, kDrowned + pos};
                    double spent =
                        std::floor((road->s - t.s) / std::max(ride.transportSpeed, 0.1f) * ride.interval);
                    if (pile - spent < kSafeBills) return {miss, surplus, kDrowned + pos};
                    pile -= spent;
                    most -= spent;
                    pos = road->s;
                    x = 0.0f;
                    onFoot();
                }
                break;
            }
        }
    }
    meetUntil(end);
    advance(std::max(end, pos));
    return {miss, surplus, pile};
}

std::optional<float> GreedyPolicy::Target(const PilotView& view) {
    if (!view.map || view.border <= 0.0f) return std::nullopt;
    std::vector<float> lanes;
    for (float lane = -view.border; lane <= view.border + 1e-4f; lane += kLaneStep) lanes.push_back(lane);
    const float split = kHorizon / 3.0f;
    // The wished bands, the fewest bills past the wished ones, the biggest pile, then one line rather
    // than a late swerve, then least steering.
    const std::vector<Meeting> meetings = Meetings(view);
    const float end = LookUntil(view);
    auto key = [&](float nearLane, float farLane) {
        Outcome o = Score(view, meetings, nearLane, farLane, split, end);
        return std::make_tuple(-o.miss, -o.surplus, o.pile, -std::abs(farLane - nearLane),
                               -std::abs(nearLane - view.x));
    };
    float best = view.x;
    auto bestKey = key(view.x, view.x);
    for (float nearLane : lanes)
        for (float farLane : lanes) {
            auto k = key(nearLane, farLane);
            if (k > bestKey) {
                bestKey = k;
                best = nearLane;
            }
        }
    return best;
}

}  // namespace game
