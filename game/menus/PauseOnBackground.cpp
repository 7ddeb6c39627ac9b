#include "game/menus/PauseOnBackground.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/io/PlayerPrefs.h"

namespace game {

void PauseOnBackground::Start() {
    trips_ = engine::Application::backgroundTrips();
    EventManager::OnStartGame.Subscribe({this, &PauseOnBackground::OnStartGame});
    EventManager::OnEndGame.Subscribe({this, &PauseOnBackground::OnEndGame});
}

void PauseOnBackground::OnStartGame() {
    racing_ = true;
}

void PauseOnBackground::OnEndGame(EndGameStatus) {
    racing_ = false;
    if (paused_) Resume();
}

void PauseOnBackground::Update() {
    int trips = engine::Application::backgroundTrips();
    // A race already held (the revive menu) is left to whoever holds it.
    if (racing_ && !paused_ && trips != trips_ && Time::timeScale() > 0.0f) {
        paused_ = true;
        scaleBefore_ = Time::timeScale();
        Time::SetTimeScale(0.0f);
        if (overlay) overlay->SetActive(true);
        PlayerPrefs::Save();
    }
    trips_ = trips;
    if (paused_ && !engine::Application::inBackground() && Input::GetPointerDown()) Resume();
}

void PauseOnBackground::Resume() {
    paused_ = false;
    Time::SetTimeScale(scaleBefore_);
    if (overlay) overlay->SetActive(false);
}

void PauseOnBackground::OnDestroy() {
    // The next scene starts at full speed even if this one was left while held.
    if (paused_) Time::SetTimeScale(scaleBefore_);
}

}  // namespace game
