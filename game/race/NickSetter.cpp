#include "game/race/NickSetter.h"

#include "game/foundation/EventManager.h"
#include "game/race/NickManager.h"

namespace game {

void NickSetter::SetNick(std::string value) {
    nick = std::move(value);
    Show();
}

void NickSetter::SetFlag(std::string value) {
    flag = std::move(value);
    Show();
}

void NickSetter::ShowPlate() {
    if (nickText) nickText->SetEnabled(true);
}

void NickSetter::Show() {
    if (nickText) nickText->SetText(flag + nick);
}

void NickSetter::Start() {
    // Off while the start menu's panels stand over the racers; on with the race.
    if (nickText) nickText->SetEnabled(false);
    EventManager::OnStartGame.Subscribe({this, &NickSetter::ShowPlate});
    auto* names = NickManager::Instance();
    if (!names) return;
    flag = names->GetRandomFlag();
    SetNick(names->PullRandomNick());
}

}  // namespace game
