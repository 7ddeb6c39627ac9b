/*
 * Keeps a nickname and a flag and redraws the label whenever either is set; Start stores the flag
 * first, so SetNick's single redraw shows both.
 */
#include "game/race/NickSetter.h"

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

void NickSetter::Show() {
    if (nickText) nickText->SetText(flag + nick);
}

void NickSetter::Start() {
    auto* names = NickManager::Instance();
    if (!names) return;
    flag = names->GetRandomFlag();
    SetNick(names->PullRandomNick());
}

}  // namespace game
