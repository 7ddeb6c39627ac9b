/*
 * Keeps named booleans in one small list that is searched from the front. A parameter is
 * identified by its name and its kind together, so a flag and a trigger may share a name without
 * touching each other. Setters add a missing entry, while reads, resets and consumption treat a
 * missing one as false and add nothing.
 */
#include "engine/anim/Animator.h"

namespace engine {

// The pointer leads into the vector and holds only until the next parameter is added.
Animator::Parameter* Animator::Find(std::string_view name, bool trigger) {
    for (Parameter& p : parameters_)
        if (p.name == name && p.trigger == trigger) return &p;
    return nullptr;
}

const Animator::Parameter* Animator::Find(std::string_view name, bool trigger) const {
    for (const Parameter& p : parameters_)
        if (p.name == name && p.trigger == trigger) return &p;
    return nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = Find(name, false))
        p->value = value;
    else
        parameters_.push_back({std::string(name), false, value});
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Find(name, false);
    return p && p->value;
}

void Animator::SetTrigger(std::string_view name) {
    if (Parameter* p = Find(name, true))
        p->value = true;
    else
        parameters_.push_back({std::string(name), true, true});
}

void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = Find(name, true)) p->value = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const Parameter* p = Find(name, true);
    return p && p->value;
}

bool Animator::ConsumeTrigger(std::string_view name) {
    Parameter* p = Find(name, true);
    // An unknown trigger and one already consumed give the same answer, so callers may poll every
    // frame.
    if (!p || !p->value) return false;
    p->value = false;
    return true;
}

}  // namespace engine
