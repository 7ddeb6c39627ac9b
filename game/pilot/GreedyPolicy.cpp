#include "game/pilot/GreedyPolicy.h"

#include <algorithm>
#include <cmath>
#include <limits>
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

void GreedyPolicy::Meetings(const PilotView& v, std::vector<Meeting>& meetings) {
    meetings.clear();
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

// Runs a line through a plan's things: the near lane up to `switchAt`, the far lane after. The
// part up to `switchAt` reads nothing of the far lane, so lines that share their near lane can
// share that part of their run.
class GreedyPolicy::Walk {
public:
    Walk(const GreedyPolicy& policy, const PilotView& v, const Plan& plan, float nearLane, float farLane,
         float switchAt)
        : wish_(policy.wish_), v_(v), plan_(plan), near_(nearLane), far_(farLane), switchAt_(switchAt) {}

    // The line before the first thing ahead: a bill just passed may still touch the racer's side.
    Line Begin() const {
        Line l;
        l.pile = l.most = static_cast<double>(v_.pile);
        l.pos = v_.s;
        l.x = v_.x;
        l.speed = std::max(v_.speed, 0.1f);
        l.inCar = v_.inCar;
        const double cap = static_cast<double>(v_.pileCap);
        for (const TrackMap::Thing* passed : plan_.behind) {
            const TrackMap::Thing& t = *passed;
            if (t.kind == TrackMap::Thing::Kind::Bill && !l.inCar && l.most < cap &&
                std::abs(l.x - t.x) < t.halfWidth + v_.racerRadius + kGateMargin)
                l.most += 1.0;
        }
        return l;
    }

    // Takes the line through the things ahead that lie no further than `until`.
    void Run(Line& l, float until) const {
        using Kind = TrackMap::Thing::Kind;
        const double cap = static_cast<double>(v_.pileCap);
        for (; l.next < plan_.ahead.size() && !l.ended; ++l.next) {
            const TrackMap::Thing& t = *plan_.ahead[l.next];
            if (t.s > until) return;
            if (t.s < l.pos) continue;
            MeetUntil(l, t.s);
            Advance(l, t.s);
            switch (t.kind) {
                case Kind::Bill: {
                    if (l.inCar) break;
                    float off = std::abs(l.x - t.x);
                    if (off <= kBillReach && l.pile < cap) l.pile += 1.0;
                    if (off < t.halfWidth + v_.racerRadius + kGateMargin && l.most < cap) l.most += 1.0;
                    break;
                }
                case Kind::CashGate: {
                    float reach = t.halfWidth + v_.racerRadius, off = std::abs(l.x - t.x);
                    if (off > reach + kGateMargin) break;
                    auto passed = [&](double bills) {
                        auto whole = static_cast<std::int64_t>(bills);
                        return std::clamp(static_cast<double>(whole + t.cashGate->Change(whole)), 0.0, cap);
                    };
                    const bool sure = off <= reach - kGateMargin;
                    // A touch that may or may not happen: the worse for the score, either for the wish.
                    l.pile = sure ? passed(l.pile) : std::min(l.pile, passed(l.pile));
                    l.most = sure ? passed(l.most) : std::max(l.most, passed(l.most));
                    break;
                }
                case Kind::Road:
                    if (l.inCar) OnFoot(l);
                    break;
                case Kind::TransportGate:
                    PassGate(l, t);
                    break;
            }
        }
    }

    Outcome End(Line& l) const {
        if (l.ended) return *l.ended;
        MeetUntil(l, plan_.end);
        Advance(l, std::max(plan_.end, l.pos));
        return {l.miss, l.surplus, l.pile};
    }

private:
    void OnFoot(Line& l) const {
        l.inCar = false;
        l.speed = std::max(v_.track.transportSpeed, 0.1f);
    }

    void Advance(Line& l, float to) const {
        while (l.pos < to) {
            bool early = l.pos < switchAt_;
            float stop = early ? std::min(to, switchAt_) : to;
            float seconds = (stop - l.pos) / l.speed;
            float lane = early ? near_ : far_;
            l.x += std::clamp(lane - l.x, -seconds * v_.steerSpeed, seconds * v_.steerSpeed);
            if (l.inCar) {
                l.pile -= seconds * l.spendRate;
                l.most = std::max(l.most - seconds * l.spendRate, 0.0);
                if (l.pile <= 0.0) {
                    l.pile = 0.0;
                    OnFoot(l);
                }
            }
            l.pos = stop;
        }
    }

    // Bots run into on foot hand over their piles; in a car they are destroyed, and boats and
    // flyers pass through.
    void MeetUntil(Line& l, float s) const {
        const double cap = static_cast<double>(v_.pileCap);
        for (; l.nextMeeting < plan_.meetings.size() && plan_.meetings[l.nextMeeting].s <= s;
             ++l.nextMeeting) {
            const Meeting& m = plan_.meetings[l.nextMeeting];
            if (m.s < l.pos) continue;
            Advance(l, m.s);
            if (!l.inCar && std::abs(l.x - m.x) < 2.0f * v_.racerRadius + kRivalMargin)
                l.most = std::min(l.most + m.pile, cap);
        }
    }

    void PassGate(Line& l, const TrackMap::Thing& t) const {
        l.miss += wish_.Miss(*t.gate, l.pile) + wish_.Miss(*t.gate, l.most);
        l.surplus += wish_.Surplus(*t.gate, l.pile) + wish_.Surplus(*t.gate, l.most);
        int band = t.gate->BandFor(l.pile);
        if (band < 0) return;
        const Transport& ride = t.gate->transports[static_cast<size_t>(band)].transport;
        if (ride.type == TransportType::Track) {
            OnFoot(l);
        } else if (ride.type == TransportType::Ground) {
            l.inCar = true;
            l.speed = std::max(ride.transportSpeed, 0.1f);
            l.spendRate = ride.interval;
        } else {
            // Off the track until the next road band, spending all the way.
            const TrackMap::Thing* road = v_.map->RoadAfter(t.s);
            if (!road) {
                l.ended = Outcome{l.miss, l.surplus, kDrowned + l.pos};
                return;
            }
            double spent = std::floor((road->s - t.s) / std::max(ride.transportSpeed, 0.1f) * ride.interval);
            if (l.pile - spent < kSafeBills) {
                l.ended = Outcome{l.miss, l.surplus, kDrowned + l.pos};
                return;
            }
            l.pile -= spent;
            l.most -= spent;
            l.pos = road->s;
            l.x = 0.0f;
            OnFoot(l);
        }
    }

    const GateWish& wish_;
    const PilotView& v_;
    const Plan& plan_;
    float near_, far_, switchAt_;
};

GreedyPolicy::Outcome GreedyPolicy::Score(const PilotView& v, const Plan& plan, float nearLane, float farLane,
                                          float split) const {
    const Walk walk(*this, v, plan, nearLane, farLane, v.s + split);
    Line line = walk.Begin();
    walk.Run(line, std::numeric_limits<float>::infinity());
    return walk.End(line);
}

std::optional<float> GreedyPolicy::Target(const PilotView& view) {
    if (!view.map || view.border <= 0.0f) return std::nullopt;
    lanes_.clear();
    for (float lane = -view.border; lane <= view.border + 1e-4f; lane += kLaneStep) lanes_.push_back(lane);
    const float split = kHorizon / 3.0f;
    Meetings(view, plan_.meetings);
    plan_.end = LookUntil(view);
    // Whether a thing is there does not change while the lines are scored.
    const auto& things = view.map->things();
    plan_.behind.clear();
    plan_.ahead.clear();
    const size_t now = view.map->FirstAfter(view.s);
    for (size_t i = view.map->FirstAfter(view.s - kBillBehind); i < now; ++i)
        if (things[i].there()) plan_.behind.push_back(&things[i]);
    for (size_t i = now; i < things.size() && things[i].s <= plan_.end; ++i)
        if (things[i].there()) plan_.ahead.push_back(&things[i]);
    // The wished bands, the fewest bills past the wished ones, the biggest pile, then one line rather
    // than a late swerve, then least steering.
    auto key = [&](const Outcome& o, float nearLane, float farLane) {
        return std::make_tuple(-o.miss, -o.surplus, o.pile, -std::abs(farLane - nearLane),
                               -std::abs(nearLane - view.x));
    };
    float best = view.x;
    auto bestKey = key(Score(view, plan_, view.x, view.x, split), view.x, view.x);
    const float switchAt = view.s + split;
    for (float nearLane : lanes_) {
        // The lines of one near lane run alike up to the switch: that part once, then each far lane.
        Line shared = Walk(*this, view, plan_, nearLane, nearLane, switchAt).Begin();
        Walk(*this, view, plan_, nearLane, nearLane, switchAt).Run(shared, switchAt);
        for (float farLane : lanes_) {
            const Walk walk(*this, view, plan_, nearLane, farLane, switchAt);
            Line line = shared;
            walk.Run(line, std::numeric_limits<float>::infinity());
            auto k = key(walk.End(line), nearLane, farLane);
            if (k > bestKey) {
                bestKey = k;
                best = nearLane;
            }
        }
    }
    return best;
}

}  // namespace game
