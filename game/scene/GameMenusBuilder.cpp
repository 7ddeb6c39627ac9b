#include "game/scene/GameMenusBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Joystick.h"
#include "game/flow/GameMenus.h"
#include "game/flow/NextLevelPanel.h"
#include "game/flow/ResetButton.h"
#include "game/flow/TapToStartButton.h"
#include "game/menus/GUIManager.h"
#include "game/scene/UiKit.h"

namespace game {
namespace {

using namespace UiKit;

const Color kDim = Color(0.04f, 0.08f, 0.16f, 0.55f);
const Color kCard = Color::FromBytes(255, 255, 255, 245);
const Color kGreen = Color::FromBytes(76, 196, 92);
const Color kOrange = Color::FromBytes(255, 150, 48);
const Color kInk = Color::FromBytes(40, 52, 74);
const Color kGold = Color::FromBytes(255, 204, 64);

template <class Menu>
Menu* MenuObject(Transform* canvas, const char* name, Menus::GUIManager* manager, bool open) {
    auto* rt = Rect(canvas, name, FullScreen());
    auto* menu = rt->gameObject()->AddComponent<Menu>();
    manager->prebakeCashedListUI.emplace_back(menu);
    rt->gameObject()->SetActive(open);
    return menu;
}

void StartMenu(Transform* canvas, Menus::GUIManager* manager) {
    auto* menu = MenuObject<StartGameMenu>(canvas, "StartGameMenu", manager, true);
    Transform* t = menu->transform();
    // The whole screen is the start button: a tap anywhere starts the run.
    auto* tap = Panel(t, "TapToStartButton", FullScreen(), Color::clear);
    tap->gameObject()->AddComponent<TapToStartButton>();
    Label(t, "Title", Centered({0, 690}, {1000, 220}), "TOLLRACE", 170, Color::white);
    Label(t, "Subtitle", Centered({0, 550}, {1000, 90}), "Grab the cash, win the race", 56,
          Color::FromBytes(255, 246, 200));
    // The hint is a start button of its own, above the joystick: it still starts the run when the
    // joystick takes the screen's touches and the whole-screen button is off.
    auto* hint = Panel(t, "Hint", Centered({0, -640}, {620, 130}), Color(0.05f, 0.1f, 0.25f, 0.55f), 65);
    hint->gameObject()->AddComponent<TapToStartButton>();
    Label(hint->transform(), "Text", FullScreen(), "TAP TO START", 64, Color::white);
}

// The stick at the bottom of the screen: a clear touch area with the ring and the knob, which the
// configuration shows or hides. It lies under the menus, so the run's widgets over it must let
// the pointer through.
void JoystickPad(Transform* canvas) {
    auto* area = Panel(canvas, "Joystick", {{0.5f, 0.0f}, {0.5f, 0.0f}, {0, 330}, {480, 480}}, Color::clear);
    area->gameObject()->tag = "Joystick";
    auto* ring =
        Panel(area->transform(), "Background", Centered({0, 0}, {360, 360}), Color(1, 1, 1, 0.28f), 180);
    ring->raycastTarget = false;
    auto* knob = Panel(area->transform(), "Handle", Centered({0, 0}, {160, 160}), Color(1, 1, 1, 0.8f), 80);
    knob->raycastTarget = false;
    auto* stick = area->gameObject()->AddComponent<Joystick>();
    stick->handle = Ref<RectTransform>(knob->rectTransform());
    stick->handleRange = 0.75f;  // the knob stops at the ring
}

void PlayMenu(Transform* canvas, Menus::GUIManager* manager, int levelNumber) {
    auto* menu = MenuObject<GameplayMenu>(canvas, "GameplayMenu", manager, false);
    auto* pill = Panel(menu->transform(), "LevelPill", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0, -120}, {380, 110}},
                       Color(0.05f, 0.1f, 0.25f, 0.5f), 55);
    pill->raycastTarget = false;
    Label(pill->transform(), "LevelText", FullScreen(), "LEVEL " + std::to_string(levelNumber), 60);
}

Transform* Card(Transform* menu, const std::string& title, Color titleColor, float height) {
    Panel(menu, "Dim", FullScreen(), kDim);
    auto* card = Panel(menu, "Card", Centered({0, 0}, {860, height}), kCard, 56);
    Label(card->transform(), "Title", Centered({0, height * 0.5f - 130}, {800, 140}), title, 80, titleColor);
    return card->transform();
}

void WinMenu(Transform* canvas, Menus::GUIManager* manager) {
    auto* menu = MenuObject<EndGameWinMenu>(canvas, "EndGameWinMenu", manager, false);
    Transform* card = Card(menu->transform(), "LEVEL COMPLETE!", kGold, 900);
    menu->randomizeText =
        Ref<TextLabel>(Label(card, "Praise", Centered({0, 160}, {760, 100}), "Great run!", 64, kInk, false));
    auto* panelRect = Rect(card, "NextLevelPanel", FullScreen());
    auto* panel = panelRect->gameObject()->AddComponent<NextLevelPanel>();
    auto* cont = MakeButton(panelRect->transform(), "ContinueButton", Centered({0, -120}, {600, 150}),
                            "CONTINUE", kGreen, [panel] { panel->ContinueClick(); });
    auto* skip =
        MakeButton(panelRect->transform(), "NoThanksButton", Centered({0, -310}, {420, 100}), "No thanks",
                   Color::FromBytes(160, 172, 190), [panel] { panel->NoThanksClick(); });
    panel->ContinueButton = Ref<GameObject>(cont->gameObject());
    panel->NoThanksButton = Ref<GameObject>(skip->gameObject());
}

void LoseMenu(Transform* canvas, Menus::GUIManager* manager) {
    auto* menu = MenuObject<EndGameLoseMenu>(canvas, "EndGameLoseMenu", manager, false);
    Transform* card = Card(menu->transform(), "OUT OF CASH", Color::FromBytes(240, 84, 84), 760);
    Label(card, "Hint", Centered({0, 90}, {760, 100}), "You sank! Try again?", 60, kInk, false);
    MakeButton(card, "RetryButton", Centered({0, -160}, {600, 150}), "TRY AGAIN", kOrange,
               [menu] { menu->NextClick(); });
}

void RevivePanel(Transform* canvas, Menus::GUIManager* manager) {
    auto* menu = MenuObject<ReviveMenu>(canvas, "ReviveMenu", manager, false);
    Transform* card = Card(menu->transform(), "REVIVE?", kGreen, 900);
    Panel(card, "Ring", Centered({0, 20}, {360, 360}), Color::FromBytes(225, 232, 242), 180);
    auto* fill = Panel(card, "Fill", Centered({0, 20}, {360, 360}), kGreen, 180);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Radial360;
    auto* digits = Label(card, "Seconds", Centered({0, 20}, {300, 200}), "5", 150, kInk, false);
    auto* timer = menu->gameObject()->AddComponent<ReviveTimer>();
    timer->fillImage = Ref<Image>(fill);
    timer->timeText = Ref<TextLabel>(digits);
    menu->reviveTimer = Ref<ReviveTimer>(timer);
    auto* reset = menu->gameObject()->AddComponent<ResetButton>();
    MakeButton(card, "RestartButton", Centered({0, -320}, {520, 130}), "RESTART", kOrange,
               [reset] { reset->OnClick(); });
}

}  // namespace

Transform* GameMenusBuilder::Build(int levelNumber) {
    auto* go = GameObject::Create("Canvas");
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080.0f, 1920.0f};
    scaler->matchWidthOrHeight = 0.5f;
    go->AddComponent<Canvas>();
    Transform* canvas = go->transform();
    auto* manager = GameObject::Create("GUIManager", canvas)->AddComponent<Menus::GUIManager>();
    JoystickPad(canvas);
    StartMenu(canvas, manager);
    PlayMenu(canvas, manager, levelNumber);
    WinMenu(canvas, manager);
    LoseMenu(canvas, manager);
    RevivePanel(canvas, manager);
    return canvas;
}

}  // namespace game
