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

// One line run down the track: where the racer is, what it rides, the pile it surely keeps (what
// the line scores) and the most it may gather (for the wish).
class GreedyPolicy::Line {
public:
    Line(const GreedyPolicy& policy, const PilotView& v, const std::vector<Meeting>& meetings, float nearLane,
         float farLane, float split)
        : wish_(policy.wish_),
          v_(v),
          meetings_(meetings),
          cap_(static_cast<double>(v.pileCap)),
          switchAt_(v.s + split),
          nearLane_(nearLane),
          farLane_(farLane),
          pile_(static_cast<double>(v.pile)),
          most_(pile_),
          pos_(v.s),
          x_(v.x),
          speed_(std::max(v.speed, 0.1f)),
          inCar_(v.inCar) {}

    float pos() const { return pos_; }
    // The same line come this far, turning to `farLane` at the switch: the way up to the switch
    // reads nothing of the far lane, so lines of one near lane share it.
    Line Toward(float farLane) const {
        Line line = *this;
        line.farLane_ = farLane;
        return line;
    }
    Outcome Result() const { return {miss_, surplus_, pile_}; }
    Outcome Drowned() const { return {miss_, surplus_, kDrowned + pos_}; }

    // A bill just passed (of the things still there) may still touch the racer's side.
    void TouchBillsJustPassed(const std::vector<const TrackMap::Thing*>& passed) {
        for (const TrackMap::Thing* bill : passed) {
            const TrackMap::Thing& t = *bill;
            if (t.kind == Kind::Bill && !inCar_ && most_ < cap_ &&
                std::abs(x_ - t.x) < t.halfWidth + v_.racerRadius + kGateMargin)
                most_ += 1.0;
        }
    }

    // Steers toward the line's lane up to `to`, a car spending on the way.
    void Advance(float to) {
        while (pos_ < to) {
            bool early = pos_ < switchAt_;
            float stop = early ? std::min(to, switchAt_) : to;
            float seconds = (stop - pos_) / speed_;
            float lane = early ? nearLane_ : farLane_;
            x_ += std::clamp(lane - x_, -seconds * v_.steerSpeed, seconds * v_.steerSpeed);
            if (inCar_) {
                pile_ -= seconds * spendRate_;
                most_ = std::max(most_ - seconds * spendRate_, 0.0);
                if (pile_ <= 0.0) {
                    pile_ = 0.0;
                    OnFoot();
                }
            }
            pos_ = stop;
        }
    }

    // Bots run into on foot hand over their piles; in a car they are destroyed, and boats and
    // flyers pass through.
    void MeetUntil(float s) {
        for (; nextMeeting_ < meetings_.size() && meetings_[nextMeeting_].s <= s; ++nextMeeting_) {
            const Meeting& m = meetings_[nextMeeting_];
            if (m.s < pos_) continue;
            Advance(m.s);
            if (!inCar_ && std::abs(x_ - m.x) < 2.0f * v_.racerRadius + kRivalMargin)
                most_ = std::min(most_ + m.pile, cap_);
        }
    }

    // False when the line drowns there.
    bool Pass(const TrackMap::Thing& t) {
        switch (t.kind) {
            case Kind::Bill:
                PassBill(t);
                break;
            case Kind::CashGate:
                PassCashGate(t);
                break;
            case Kind::Road:
                if (inCar_) OnFoot();
                break;
            case Kind::TransportGate:
                return PassTransportGate(t);
        }
        return true;
    }

private:
    using Kind = TrackMap::Thing::Kind;

    void OnFoot() {
        inCar_ = false;
        speed_ = std::max(v_.track.transportSpeed, 0.1f);
    }

    void PassBill(const TrackMap::Thing& t) {
        if (inCar_) return;
        float off = std::abs(x_ - t.x);
        if (off <= kBillReach && pile_ < cap_) pile_ += 1.0;
        if (off < t.halfWidth + v_.racerRadius + kGateMargin && most_ < cap_) most_ += 1.0;
    }

    void PassCashGate(const TrackMap::Thing& t) {
        float reach = t.halfWidth + v_.racerRadius, off = std::abs(x_ - t.x);
        if (off > reach + kGateMargin) return;
        auto passed = [&](double bills) {
            auto whole = static_cast<std::int64_t>(bills);
            return std::clamp(static_cast<double>(whole + t.cashGate->Change(whole)), 0.0, cap_);
        };
        const bool sure = off <= reach - kGateMargin;
        // A touch that may or may not happen: the worse for the score, either for the wish.
        pile_ = sure ? passed(pile_) : std::min(pile_, passed(pile_));
        most_ = sure ? passed(most_) : std::max(most_, passed(most_));
    }

    bool PassTransportGate(const TrackMap::Thing& t) {
        miss_ += wish_.Miss(*t.gate, pile_) + wish_.Miss(*t.gate, most_);
        surplus_ += wish_.Surplus(*t.gate, pile_) + wish_.Surplus(*t.gate, most_);
        int band = t.gate->BandFor(pile_);
        if (band < 0) return true;
        const Transport& ride = t.gate->transports[static_cast<size_t>(band)].transport;
        if (ride.type == TransportType::Track) {
            OnFoot();
        } else if (ride.type == TransportType::Ground) {
            inCar_ = true;
            speed_ = std::max(ride.transportSpeed, 0.1f);
            spendRate_ = ride.interval;
        } else {
            return FlyToRoad(t, ride);
        }
        return true;
    }

    // Off the track until the next road band, spending all the way.
    bool FlyToRoad(const TrackMap::Thing& t, const Transport& ride) {
        const TrackMap::Thing* road = v_.map->RoadAfter(t.s);
        if (!road) return false;
        double spent = std::floor((road->s - t.s) / std::max(ride.transportSpeed, 0.1f) * ride.interval);
        if (pile_ - spent < kSafeBills) return false;
        pile_ -= spent;
        most_ -= spent;
        pos_ = road->s;
        x_ = 0.0f;
        OnFoot();
        return true;
    }

    const GateWish& wish_;
    const PilotView& v_;
    const std::vector<Meeting>& meetings_;
    const double cap_;
    const float switchAt_, nearLane_;
    float farLane_;
    double pile_, most_, miss_ = 0.0, surplus_ = 0.0;
    float pos_, x_, speed_;
    bool inCar_;
    float spendRate_ = 0.0f;
    size_t nextMeeting_ = 0;
};

bool GreedyPolicy::Run(Line& line, const Plan& plan, size_t& next, float until) {
    for (; next < plan.ahead.size(); ++next) {
        const TrackMap::Thing& t = *plan.ahead[next];
        if (t.s > until) return true;
        if (t.s < line.pos()) continue;
        line.MeetUntil(t.s);
        line.Advance(t.s);
        if (!line.Pass(t)) return false;
    }
    return true;
}

GreedyPolicy::Outcome GreedyPolicy::Finish(Line& line, const Plan& plan, size_t next) {
    if (!Run(line, plan, next, std::numeric_limits<float>::infinity())) return line.Drowned();
    line.MeetUntil(plan.end);
    line.Advance(std::max(plan.end, line.pos()));
    return line.Result();
}

GreedyPolicy::Outcome GreedyPolicy::Score(const PilotView& v, const Plan& plan, float nearLane, float farLane,
                                          float split) const {
    Line line(*this, v, plan.meetings, nearLane, farLane, split);
    line.TouchBillsJustPassed(plan.behind);
    return Finish(line, plan, 0);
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
        Line shared(*this, view, plan_.meetings, nearLane, nearLane, split);
        shared.TouchBillsJustPassed(plan_.behind);
        size_t next = 0;
        const bool alive = Run(shared, plan_, next, switchAt);
        for (float farLane : lanes_) {
            Line line = shared.Toward(farLane);
            auto k = key(alive ? Finish(line, plan_, next) : line.Drowned(), nearLane, farLane);
            if (k > bestKey) {
                bestKey = k;
                best = nearLane;
            }
        }
    }
    return best;
}

}  // namespace game
