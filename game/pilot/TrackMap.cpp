/*
 * Builds a list of a level's bills, road bands and gates, each measured against the track's
 * spline, and answers look-ahead queries on it. Read() walks the transform tree once, has
 * Measure() turn each match into a Thing, and sorts the list by distance. FirstAfter() and
 * RoadAfter() rely on that order. Positions stay as they were at the time of reading, while
 * there() asks the live object at each call.
 */
#include "game/pilot/TrackMap.h"

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/spline/Spline.h"
#include "game/cash/CashGate.h"
#include "game/cash/StackCash.h"
#include "game/runner/Gate.h"

namespace game {

namespace {

const char* const kRoadTag = "Road";

TrackMap::Thing Measure(const engine::Spline& track, GameObject* object, TrackMap::Thing::Kind kind) {
    TrackMap::Thing t{kind};
    Vector3 p = object->transform()->position();
    auto at = track.Evaluate(track.Project(p));
    t.s = track.PercentToDistance(at.percent);
    // The offset is signed: a point 2 units left of the centre line gives -2. Without a box
    // collider halfWidth stays 0.
    t.x = Vec3::Dot(p - at.position, at.right);
    if (auto* box = object->GetComponent<engine::BoxCollider>()) t.halfWidth = box->size().x * 0.5f;
    t.object = Ref<GameObject>(object);
    return t;
}

}  // namespace

bool TrackMap::Thing::there() const {
    if (!object || !object->activeInHierarchy()) return false;
    // An active bill that has lost the cash tag no longer counts, while gates and roads need only
    // be active.
    return kind != Kind::Bill || object->CompareTag(StackCash::cashTag);
}

TrackMap TrackMap::Read(const engine::Spline& track, Transform* level) {
    TrackMap map;
    using Kind = Thing::Kind;
    // An explicit stack stands in for recursion. `level` must not be null, since the first pass
    // reads its children.
    std::vector<Transform*> open{level};
    while (!open.empty()) {
        Transform* t = open.back();
        open.pop_back();
        for (auto* child : t->children()) open.push_back(child);
        GameObject* object = t->gameObject();
        if (!object->activeInHierarchy()) continue;
        // The four tests are independent, so an object that matches two of them gets two entries.
        if (object->CompareTag(StackCash::cashTag)) map.things_.push_back(Measure(track, object, Kind::Bill));
        if (object->CompareTag(kRoadTag)) map.things_.push_back(Measure(track, object, Kind::Road));
        if (auto* gate = object->GetComponent<CashGate>()) {
            map.things_.push_back(Measure(track, object, Kind::CashGate));
            map.things_.back().cashGate = gate;
        }
        if (auto* gate = object->GetComponent<Gate>()) {
            map.things_.push_back(Measure(track, object, Kind::TransportGate));
            map.things_.back().gate = gate;
        }
    }
    std::stable_sort(map.things_.begin(), map.things_.end(),
                     [](const Thing& a, const Thing& b) { return a.s < b.s; });
    return map;
}

size_t TrackMap::FirstAfter(float s) const {
    // Strictly further: with things at 5, 10, 10 and 12, s = 10 gives index 3. Past the last thing
    // the result is the list's size.
    auto it =
        std::upper_bound(things_.begin(), things_.end(), s, [](float v, const Thing& t) { return v < t.s; });
    return static_cast<size_t>(it - things_.begin());
}

const TrackMap::Thing* TrackMap::RoadAfter(float s) const {
    for (size_t i = FirstAfter(s); i < things_.size(); ++i)
        if (things_[i].kind == Thing::Kind::Road && things_[i].there()) return &things_[i];
    return nullptr;
}

}  // namespace game
