#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/Game.h"

namespace game {

// A racer's name label: its flag's sprite tag followed by its nickname, shown once the race starts
// (on the start menu it would cross the panels).
class NickSetter : public Component {
public:
    Ref<TextLabel> nickText;

    const std::string& Nick() const { return nick; }
    void SetNick(std::string value);
    const std::string& Flag() const { return flag; }
    void SetFlag(std::string value);

    void Start() override;

private:
    void Show();
    void ShowPlate();
    std::string nick;
    std::string flag;
};

}  // namespace game
