/*
 * Deals out nicknames at random from a shrinking list. AwakeSingletone() copies the pool into
 * freeNicks, and PullRandomNick() removes each name it returns, refilling the list when it runs
 * out. The pool itself is never changed.
 */
#include "game/race/NickManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"

namespace game {

const std::vector<std::string>& NickManager::Pool() const {
    if (dataInstaller && !dataInstaller->Nicknames.empty()) return dataInstaller->Nicknames;
    return DataInstaller::DefaultNicknames();
}

void NickManager::AwakeSingletone() {
    // Without a dataInstaller the built-in names are used and nothing is logged.
    if (dataInstaller && dataInstaller->Nicknames.empty())
        Debug::LogError("NickManager: the configured nickname list is empty; the built-in names are used",
                        this);
    freeNicks = Pool();
}

std::string NickManager::PullRandomNick() {
    if (freeNicks.empty()) {
        // More racers than names: names repeat from here on rather than failing the level.
        Debug::LogError("NickManager: every nickname is taken; the list starts again", this);
        freeNicks = Pool();
    }
    // The upper bound is exclusive, so with 5 names left the index is 0 to 4.
    int index = Random::Range(0, static_cast<int>(freeNicks.size()));
    // The name is moved out, and the emptied entry must then be erased or it could be drawn later.
    std::string nick = std::move(freeNicks[static_cast<size_t>(index)]);
    freeNicks.erase(freeNicks.begin() + index);
    return nick;
}

std::string NickManager::GetRandomFlag() const {
    return "<sprite=" + std::to_string(Random::Range(0, kFlags)) + ">";
}

}  // namespace game
