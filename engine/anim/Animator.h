#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// The parameters a character's animation reads: flags that hold until changed and triggers that
// stay set until a state consumes them. Parameters exist from their first use.
class Animator : public Component {
public:
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    // True once per SetTrigger: reads and clears it.
    bool ConsumeTrigger(std::string_view name);

    // Playback rate of the poses.
    float speed = 1.0f;

private:
    struct Parameter {
        std::string name;
        bool trigger = false;
        bool value = false;
    };
    Parameter* Find(std::string_view name, bool trigger);
    const Parameter* Find(std::string_view name, bool trigger) const;

    std::vector<Parameter> parameters_;
};

}  // namespace engine
