#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/config/DataInstaller.h"
#include "game/foundation/Singleton.h"

namespace game {

// Hands out the racers' nicknames without repeating one in a level, and their flags.
class NickManager : public Singleton<NickManager> {
public:
    static constexpr int kFlags = 20;  // sprites 0..19 of the flag sheet

    std::shared_ptr<DataInstaller> dataInstaller;
    std::vector<std::string> freeNicks;

    std::string PullRandomNick();
    std::string GetRandomFlag() const;

    void AwakeSingletone() override;

private:
    const std::vector<std::string>& Pool() const;
};

}  // namespace game
