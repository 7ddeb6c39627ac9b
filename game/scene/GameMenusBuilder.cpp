/*
 * Builds the whole screen interface in code: one canvas, the menus on it, the joystick, the coin
 * counter, the layer for flying coins and the pause overlay. Small helpers make the repeated
 * pieces, one function puts together each menu, and Build calls them in the order in which they
 * should lie over each other. The menus are registered with one GUIManager, and the widgets that
 * other code writes to are handed back in GameMenus. Plates and pictures that only decorate have
 * raycastTarget turned off, so that touches reach the button or the joystick beneath them.
 */
#include "game/scene/GameMenusBuilder.h"

#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "game/content/ConfigReader.h"
#include "game/hud/BreathAnimationUI.h"
#include "game/hud/CoinMover.h"
#include "game/hud/CoinsTakeUIManager.h"
#include "game/hud/EmojiSetter.h"
#include "game/hud/FlareAnimation.h"
#include "game/hud/ImprovementBuyButton.h"
#include "game/hud/ImprovementLevelText.h"
#include "game/hud/ImprovementPriceText.h"
#include "game/hud/LevelBar.h"
#include "game/hud/LevelText.h"
#include "game/hud/MoneyText.h"
#include "game/hud/NextLevelPanel.h"
#include "game/hud/ProgressBar.h"
#include "game/hud/RaceVisibility.h"
#include "game/hud/SensitivityText.h"
#include "game/hud/SettingsMenu.h"
#include "game/hud/SteerHint.h"
#include "game/hud/TabPanel.h"
#include "game/localization/LanguageManager.h"
#include "game/localization/LocalizeFontOnly.h"
#include "game/menus/GUIManager.h"
#include "game/menus/GameMenus.h"
#include "game/menus/PauseOnBackground.h"
#include "game/menus/TapToStartButton.h"
#include "game/runner/Reviver.h"
#include "game/scene/StartPortrait.h"
#include "game/scene/UiKit.h"

namespace game {
namespace {

using namespace UiKit;

// Partly clear, so the race stays visible behind a card.
const Color kDim = Color(0.04f, 0.08f, 0.16f, 0.55f);
const Color kCard = Color::FromBytes(255, 255, 255, 245);
const Color kGreen = Color::FromBytes(76, 196, 92);
const Color kOrange = Color::FromBytes(255, 150, 48);
const Color kInk = Color::FromBytes(40, 52, 74);
const Color kGold = Color::FromBytes(255, 204, 64);

// Makes a full-screen object with the menu component on it and registers it in the manager's list.
// The object is switched on or off last, once the component is added and registered. Only the
// start menu is built open.
template <class Menu>
Menu* MenuObject(Transform* canvas, const char* name, Menus::GUIManager* manager, bool open) {
    auto* rt = Rect(canvas, name, FullScreen());
    auto* menu = rt->gameObject()->AddComponent<Menu>();
    manager->prebakeCashedListUI.emplace_back(menu);
    rt->gameObject()->SetActive(open);
    return menu;
}

const Color kTint = Color(0.05f, 0.1f, 0.25f, 0.55f);

std::shared_ptr<Sprite> ContentSprite(const std::string& relative) {
    return Sprite::Load(ContentPath(relative));
}

// A sprite image, left out when the sprite cannot be had (a plain square would stand in for it).
Image* Picture(Transform* parent, const std::string& name, const Place& place,
               std::shared_ptr<Sprite> sprite) {
    // Callers must be ready for null: use the result only after a check, as the steering hint
    // does, or ignore it, as the gear button does.
    if (!sprite) return nullptr;
    auto* img = Panel(parent, name, place, Color::white);
    img->sprite = std::move(sprite);
    img->raycastTarget = false;
    return img;
}

// A gentle pulse for what invites a tap.
void Breathe(GameObject* go, float amount = 0.06f, float period = 1.3f) {
    // The scale goes from 1 up to 1 + amount and back. With the defaults that is 1 at 0 s, 1.06 at
    // 0.65 s and 1 at 1.3 s. The curve ends on the value it starts with, so repeating it makes no
    // jump.
    auto* breath = go->AddComponent<BreathAnimationUI>();
    breath->curve = AnimationCurve(
        {{0.0f, 1.0f, 0.0f, 0.0f}, {period * 0.5f, 1.0f + amount, 0.0f, 0.0f}, {period, 1.0f, 0.0f, 0.0f}});
}

// A light sweeping across a button every few seconds.
void Flare(Transform* button, Vector2 size) {
    const float width = size.y * 0.8f;
    auto* flare = Panel(button, "Flare", Centered({0, 0}, {width, size.y}), Color(1, 1, 1, 0.45f));
    flare->sprite = FlareSprite();
    flare->raycastTarget = false;
    auto* anim = flare->gameObject()->AddComponent<FlareAnimation>();
    // The sweep stops 20 units short of each end of the button. For the 700 by 130 hint the flare
    // is 104 wide, so its middle runs from -278 to 278 and its edge reaches 330 of the button's
    // 350.
    anim->startPosX = -(size.x - width) * 0.5f + 20.0f;
    anim->endPosX = (size.x - width) * 0.5f - 20.0f;
    anim->animationTime = 0.55f;
    anim->animationDelayTime = 2.2f;
}

// Five dots, the levels passed gold, under the level caption.
void LevelRow(Transform* menu) {
    // The plate is a sibling of the caption and the dots, not their parent, so it has to be made
    // first to lie behind them. It covers y from 225 to 475, which holds both the caption at 410
    // and the dots at 300.
    auto* plate = Panel(menu, "LevelPlate", Centered({0, 350}, {620, 250}), kTint, 60);
    plate->raycastTarget = false;
    auto* caption = Label(menu, "LevelText", Centered({0, 410}, {600, 100}), "", 66, Color::white);
    caption->gameObject()->AddComponent<LevelText>();
    auto* barRect = Rect(menu, "LevelBar", Centered({0, 300}, {500, 100}));
    auto* bar = barRect->gameObject()->AddComponent<LevelBar>();
    bar->onSprite = RoundedSprite(72, 72, 36, kGold);
    bar->offSprite = RoundedSprite(84, 84, 42, Color(1, 1, 1, 0.85f));
    // The template makes a dot only when it is called, with the parent it is given. It captures
    // nothing, so it can outlive this function.
    bar->circleTemplate =
        Prefab{"LevelDot", [](Transform* parent) {
                   auto* dot = Panel(parent, "LevelDot", Centered({0, 0}, {84, 84}), Color::white);
                   dot->raycastTarget = false;
                   Label(dot->transform(), "Number", FullScreen(), "", 40, kInk, false);
                   return dot->gameObject();
               }};
}

// A gold coin with a darker rim, `size` units across.
Image* CoinIcon(Transform* parent, const std::string& name, const Place& place) {
    // Only the width is read, so the place must be square for the coin to be round. At 84 units
    // the rim's corner radius is 42 and the face is about 60 across. The face is a child of the
    // rim, so moving the returned rim moves the whole coin.
    const float size = place.size.x;
    auto* rim = Panel(parent, name, place, Color::FromBytes(222, 150, 24), size * 0.5f);
    rim->raycastTarget = false;
    auto* face =
        Panel(rim->transform(), "Face", Centered({0, 0}, {size * 0.72f, size * 0.72f}), kGold, size * 0.36f);
    face->raycastTarget = false;
    return rim;
}

// One improvement: what it gives, its level and the price of the next one.
GameMenus::Improvement ImprovementButton(Transform* menu, bool isFirst, float x) {
    const Vector2 size{420, 240};
    const Color normal = isFirst ? kOrange : kGreen;
    // The button gets no click action here because the handler needs the buy component, which can
    // only be added once the button exists. Its tint stays white so that the colour drawn into the
    // sprite shows unchanged, for the normal sprite and for the grey one alike.
    auto* button = MakeButton(menu, isFirst ? "Improvement0Button" : "Improvement1Button",
                              Centered({x, -360}, size), "", Color::white, {});
    auto* image = button->gameObject()->GetComponent<Image>();
    image->sprite = RoundedSprite(420, 240, 48, normal);
    auto* buy = button->gameObject()->AddComponent<ImprovementBuyButton>();
    buy->isFirst = isFirst;
    buy->notActiveSprite = RoundedSprite(420, 240, 48, Color::FromBytes(150, 160, 176));
    // Detach lets go of the subscription handle, so the listener does not hang on a temporary that
    // ends with this statement. The captured component sits on the button's own object and so
    // lives as long as the button.
    button->onClick.AddListener([buy] { buy->BuyClick(); }).Detach();
    Transform* t = button->transform();
    Label(t, "Title", Centered({0, 70}, {390, 70}),
          isFirst ? "[improvement.startBills]" : "[improvement.reward]", 48);
    auto* level = Label(t, "Level", Centered({0, 5}, {390, 60}), "", 40, Color::white, false);
    level->gameObject()->AddComponent<ImprovementLevelText>()->isFirst = isFirst;
    CoinIcon(t, "Coin", Centered({-45, -70}, {64, 64}));
    auto* price = Label(t, "Price", Centered({75, -70}, {160, 70}), "", 52, Color::white, false);
    price->alignment = TextAlignment::Left;
    price->gameObject()->AddComponent<ImprovementPriceText>()->isFirst = isFirst;
    return {button, level, price};
}

// The top-left corner stays free for the coin counter, the band between the level row and the
// start hint for the improvement buttons.
void StartMenu(Transform* canvas, Menus::GUIManager* manager, GameMenus& made) {
    auto* menu = MenuObject<StartGameMenu>(canvas, "StartGameMenu", manager, true);
    Transform* t = menu->transform();
    // The whole screen is the start button: a tap anywhere starts the run.
    auto* tap = Panel(t, "TapToStartButton", FullScreen(), Color::clear);
    // This panel is made before the menu's other widgets, so the improvement buttons and the gear
    // lie over it and take their own taps. The plates let touches through, so a tap on one of them
    // still lands here.
    tap->gameObject()->AddComponent<TapToStartButton>();
    made.tapToStart = tap;
    Label(t, "Title", Centered({0, 690}, {1000, 220}), "[startGameMenu.title]", 170, Color::white);
    Label(t, "Subtitle", Centered({0, 550}, {1000, 90}), "[startGameMenu.subtitle]", 56,
          Color::FromBytes(255, 246, 200));
    LevelRow(t);
    auto* badge = Panel(t, "PortraitBadge", Centered({440, 350}, {170, 250}), kTint, 60);
    badge->raycastTarget = false;
    auto* portrait = Panel(badge->transform(), "Portrait", Centered({0, 0}, {240, 240}), Color::clear);
    portrait->raycastTarget = false;
    // No sprite is set here, so the image starts disabled and the badge shows as an empty plate
    // until the portrait is enabled.
    portrait->SetEnabled(false);
    portrait->gameObject()->AddComponent<StartPortrait>();
    // The hint is a start button of its own, above the joystick: it still starts the run when the
    // joystick takes the screen's touches and the whole-screen button is off.
    const Vector2 hintSize{700, 130};
    auto* hint = Panel(t, "Hint", Centered({0, -640}, hintSize), kTint, 65);
    hint->gameObject()->AddComponent<TapToStartButton>();
    Breathe(hint->gameObject());
    Flare(hint->transform(), hintSize);
    Label(hint->transform(), "Text", Centered({0, 0}, {640, 130}), "[startGameMenu.tapToStart]", 64,
          Color::white);

    // The order matters: element 0 is the button built with isFirst true. Each button is 420 wide,
    // so at -225 and 225 they leave a gap of 30 units between them.
    made.improvements = {ImprovementButton(t, true, -225), ImprovementButton(t, false, 225)};

    // Anchored to the top-right corner: the middle lies 105 units in and the button is 130 wide,
    // which leaves a margin of 40 on both sides.
    auto* gear = MakeButton(t, "SettingsButton", {{1.0f, 1.0f}, {1.0f, 1.0f}, {-105, -105}, {130, 130}}, "",
                            kTint, [] { Menus::GUIManager::Open<SettingsMenu>(); });
    // If the sprite is missing the icon is simply left out, and the button still opens the
    // settings.
    Picture(gear->transform(), "Icon", Centered({0, 0}, {96, 96}), ContentSprite("sprites/gear.png"));
}
// The stick at the bottom of the screen: a clear touch area with the ring and the knob, which the
// configuration shows or hides. It lies under the menus, so the run's widgets over it must let
// the pointer through.
Joystick* JoystickPad(Transform* canvas) {
    // The area is invisible but still takes the touches, which is why only the ring and the knob
    // turn raycastTarget off. At 480 units it is larger than the 360 ring, so a touch just outside
    // the ring counts too.
    auto* area = Panel(canvas, "Joystick", {{0.5f, 0.0f}, {0.5f, 0.0f}, {0, 330}, {480, 480}}, Color::clear);
    area->gameObject()->tag = "Joystick";
    auto* ring =
        Panel(area->transform(), "Background", Centered({0, 0}, {360, 360}), Color(1, 1, 1, 0.28f), 180);
    ring->raycastTarget = false;
    auto* knob = Panel(area->transform(), "Handle", Centered({0, 0}, {160, 160}), Color(1, 1, 1, 0.8f), 80);
    knob->raycastTarget = false;
    auto* stick = area->gameObject()->AddComponent<Joystick>();
    stick->handle = Ref<RectTransform>(knob->rectTransform());
    // Half of the 480 area is 240, and 0.75 of that is 180, the ring's radius. If the area or the
    // ring changes size, this factor has to change with it.
    stick->handleRange = 0.75f;  // the knob stops at the ring
    return stick;
}

// The top band: the progress bar between this level's number and the next, the level caption under
// it; the drag hint at the bottom. Nothing here takes the pointer: the joystick lies underneath.
void PlayMenu(Transform* canvas, Menus::GUIManager* manager, GameMenus& made) {
    auto* menu = MenuObject<GameplayMenu>(canvas, "GameplayMenu", manager, false);
    made.gameplay = menu;
    Transform* t = menu->transform();
    auto* top = Rect(t, "ProgressBar", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0, -130}, {700, 110}});
    auto* track = Panel(top->transform(), "Track", Centered({0, 0}, {560, 44}), kTint, 22);
    track->raycastTarget = false;
    // The fill has the same rectangle as the track and is never resized here: as a horizontally
    // filled image it shows only a part of itself, so the rounded left end keeps its shape.
    auto* fill = Panel(top->transform(), "Fill", Centered({0, 0}, {560, 44}), kGold, 22);
    fill->raycastTarget = false;
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    auto* bar = top->gameObject()->AddComponent<ProgressBar>();
    bar->fillImage = Ref<Image>(fill);
    made.progress = bar;
    // The end card covers the race; the corner above it is the coin counter's then.
    top->gameObject()->AddComponent<RaceVisibility>()->Follow(std::nullopt, false);
    // The first pass makes the gold disc on the left for the current level, the second the white
    // one on the right for the next, and each number goes to the matching field of the bar. The
    // discs reach from 245 to 355 units off the middle, so they cover the ends of the track at
    // 280.
    for (int side = 0; side < 2; ++side) {
        auto* disc = Panel(top->transform(), side == 0 ? "Current" : "Next",
                           Centered({side == 0 ? -300.0f : 300.0f, 0}, {110, 110}),
                           side == 0 ? kGold : Color::white, 55);
        disc->raycastTarget = false;
        auto* number = Label(disc->transform(), "Number", FullScreen(), "", 56, kInk, false);
        (side == 0 ? bar->currentLevelText : bar->nextLevelText) = Ref<TextLabel>(number);
    }
    auto* pill = Panel(t, "LevelPill", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0, -250}, {380, 90}}, kTint, 45);
    pill->raycastTarget = false;
    auto* caption = Label(pill->transform(), "LevelText", FullScreen(), "", 52);
    caption->gameObject()->AddComponent<LevelText>();
    made.levelCaption = caption;

    // The live place, shown from the start of the race.
    auto* place = Panel(t, "PlaceBadge", {{1.0f, 1.0f}, {1.0f, 1.0f}, {-110, -260}, {150, 150}}, kGold, 75);
    place->raycastTarget = false;
    made.livePlace = Label(place->transform(), "PlaceText", FullScreen(), "1", 84, kInk, false);
    made.livePlace->gameObject()->SetActive(false);

    // Anchored to the bottom edge with its middle 620 units up, the hint covers heights 410 to
    // 830. It overlaps the top of the joystick area, which ends at 570, so its parts must not take
    // touches.
    auto* hintRect = Rect(t, "SteerHint", {{0.5f, 0.0f}, {0.5f, 0.0f}, {0, 620}, {900, 420}});
    auto* hint = hintRect->gameObject()->AddComponent<SteerHint>();
    auto* plate = Panel(hintRect->transform(), "Plate", Centered({0, 150}, {760, 110}), kTint, 55);
    plate->raycastTarget = false;
    Label(plate->transform(), "Caption", Centered({0, 0}, {700, 110}), "[gameplay.dragToSteer]", 58);
    // Without the picture the hint still shows its caption, and the hand reference stays unset.
    if (auto* hand = Picture(hintRect->transform(), "Hand", Centered({0, -60}, {200, 200}),
                             ContentSprite("sprites/hand.png")))
        hint->hand = Ref<RectTransform>(hand->rectTransform());
}

// The common frame of the end, revive and settings menus. The dim sheet is made before the card so
// that it lies behind it, and neither gives up its touches, so a tap beside the buttons does not
// fall through to the joystick. Positions on the returned card count from its middle: with a
// height of 1080 the title sits at 540 - 120 = 420.
Transform* Card(Transform* menu, const std::string& title, Color titleColor, float height) {
    Panel(menu, "Dim", FullScreen(), kDim);
    auto* card = Panel(menu, "Card", Centered({0, 0}, {860, height}), kCard, 56);
    Label(card->transform(), "Title", Centered({0, height * 0.5f - 120}, {800, 130}), title, 80, titleColor);
    return card->transform();
}

void Emoji(Transform* card, float y, bool positive) {
    auto* face = Panel(card, "Emoji", Centered({0, y}, {170, 170}), Color::white);
    face->raycastTarget = false;
    face->gameObject()->AddComponent<EmojiSetter>()->isPositive = positive;
}

// The player's final place, written when the level ends.
TextLabel* FinalPlace(Transform* card, float y) {
    // Empty until the place is known. The win and lose menus return this label so that Build can
    // pass both on.
    return Label(card, "FinalPlace", Centered({0, y}, {760, 80}), "", 60, kOrange, false);
}

// The lower half of the card is the next-level panel's: the coins the run pays, then the double and
// the decline; continue takes the double's place once the coins fly.
TextLabel* WinMenu(Transform* canvas, Menus::GUIManager* manager) {
    auto* menu = MenuObject<EndGameWinMenu>(canvas, "EndGameWinMenu", manager, false);
    Transform* card = Card(menu->transform(), "[winMenu.title]", kGold, 1080);
    TextLabel* place = FinalPlace(card, 300);
    Emoji(card, 170, true);
    menu->randomizeText = Ref<TextLabel>(
        Label(card, "Praise", Centered({0, 30}, {760, 100}), "[winMenu.praise]", 64, kInk, false));
    // FullScreen fills the parent, which is the card here and not the screen, so the positions
    // below still count from the card's middle.
    auto* panelRect = Rect(card, "NextLevelPanel", FullScreen());
    auto* panel = panelRect->gameObject()->AddComponent<NextLevelPanel>();
    // The first child is where the coins fly from.
    auto* reward = Rect(panelRect->transform(), "Reward", Centered({0, -70}, {400, 100}));
    CoinIcon(reward->transform(), "Coin", Centered({-110, 0}, {84, 84}));
    auto* amount = Label(reward->transform(), "Amount", Centered({50, 0}, {220, 100}), "", 72, kInk, false);
    amount->alignment = TextAlignment::Left;
    panel->rewardText = Ref<TextLabel>(amount);
    const Vector2 buttonSize{600, 150};
    // The click handler keeps a plain pointer to the panel. That holds because the button is a
    // child of the panel's object and goes away with it.
    auto* twice = MakeButton(panelRect->transform(), "DoubleButton", Centered({0, -220}, buttonSize),
                             "[nextLevel.double]", kOrange, [panel] { panel->DoubleClick(); });
    Flare(twice->transform(), buttonSize);
    Breathe(twice->gameObject(), 0.04f);
    // It has the same place and size as the double button, so it starts inactive. With both
    // active, this later one would cover the other and take its taps.
    auto* cont = MakeButton(panelRect->transform(), "ContinueButton", Centered({0, -220}, buttonSize),
                            "[nextLevel.continue]", kGreen, [panel] { panel->ContinueClick(); });
    Flare(cont->transform(), buttonSize);
    Breathe(cont->gameObject(), 0.04f);
    cont->gameObject()->SetActive(false);
    auto* skip =
        MakeButton(panelRect->transform(), "NoThanksButton", Centered({0, -380}, {460, 100}),
                   "[nextLevel.noThanks]", Color::FromBytes(160, 172, 190), [panel] { panel->NoClick(); });
    panel->DoubleButton = Ref<GameObject>(twice->gameObject());
    panel->ContinueButton = Ref<GameObject>(cont->gameObject());
    panel->NoThanksButton = Ref<GameObject>(skip->gameObject());
    return place;
}

// Built like the win menu but without a reward panel: the only action is the retry button, which
// goes straight to this menu's NextClick.
TextLabel* LoseMenu(Transform* canvas, Menus::GUIManager* manager) {
    auto* menu = MenuObject<EndGameLoseMenu>(canvas, "EndGameLoseMenu", manager, false);
    Transform* card = Card(menu->transform(), "[loseMenu.title]", Color::FromBytes(240, 84, 84), 960);
    TextLabel* place = FinalPlace(card, 250);
    Emoji(card, 120, false);
    Label(card, "Hint", Centered({0, -20}, {780, 100}), "[loseMenu.hint]", 60, kInk, false);
    auto* retry = MakeButton(card, "RetryButton", Centered({0, -220}, {600, 150}), "[loseMenu.retry]",
                             kOrange, [menu] { menu->NextClick(); });
    Breathe(retry->gameObject(), 0.04f);
    return place;
}

ReviveMenu* RevivePanel(Transform* canvas, Menus::GUIManager* manager) {
    auto* menu = MenuObject<ReviveMenu>(canvas, "ReviveMenu", manager, false);
    Transform* card = Card(menu->transform(), "[reviveMenu.title]", kGreen, 1060);
    // The pale disc stays whole while the green one above it, with the same rectangle, is shown as
    // a part of a circle. A corner radius of 180 on a side of 360 is what makes both round.
    Panel(card, "Ring", Centered({0, 20}, {360, 360}), Color::FromBytes(225, 232, 242), 180);
    auto* fill = Panel(card, "Fill", Centered({0, 20}, {360, 360}), kGreen, 180);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Radial360;
    // The text is only a starting value; the timer is given this label to write to.
    auto* digits = Label(card, "Seconds", Centered({0, 20}, {300, 200}), "5", 150, kInk, false);
    auto* timer = menu->gameObject()->AddComponent<ReviveTimer>();
    timer->fillImage = Ref<Image>(fill);
    timer->timeText = Ref<TextLabel>(digits);
    menu->reviveTimer = Ref<ReviveTimer>(timer);
    // The reviver is looked up at the tap and not while the menu is built, so it may be created
    // after the menus. It must exist by the time one of these two buttons is pressed.
    MakeButton(card, "ReviveButton", Centered({0, -250}, {600, 150}), "[reviveMenu.revive]", kGreen,
               [] { Reviver::Instance()->ReviveClick(); });
    MakeButton(card, "NoThanksButton", Centered({0, -400}, {420, 100}), "[reviveMenu.noThanks]",
               Color::FromBytes(160, 172, 190), [] { Reviver::Instance()->NoThanksClick(); });
    return menu;
}

// The slider's track with a fill from the left and a round handle.
Slider* SensitivitySlider(Transform* page, const Place& place) {
    // The track carries the slider component and stays open to touches, while the fill and the
    // handle let them through, so a drag that starts on the handle still reaches the slider.
    auto* track =
        Panel(page, "SensitivitySlider", place, Color::FromBytes(214, 222, 234), place.size.y * 0.5f);
    auto* slider = track->gameObject()->AddComponent<Slider>();
    auto* fillArea = Rect(track->transform(), "FillArea", FullScreen());
    auto* fill = Panel(fillArea->transform(), "Fill", FullScreen(), kGreen);
    fill->raycastTarget = false;
    auto* handleArea = Rect(track->transform(), "HandleArea", FullScreen());
    auto* handle =
        Panel(handleArea->transform(), "Handle", {{0, 0}, {0, 1}, {0, 0}, {76, 36}}, Color::white, 38);
    // The handle is anchored to the full height of its area, so its 36 is added to the track's
    // height: 40 + 36 = 76, equal to its width. The sprite is therefore made 76 square. With a
    // track of another height the handle would no longer be round.
    handle->sprite = RoundedSprite(76, 76, 38, Color::white);
    handle->raycastTarget = false;
    slider->fillRect = Ref<RectTransform>(fill->rectTransform());
    slider->handleRect = Ref<RectTransform>(handle->rectTransform());
    return slider;
}

// Sensitivity and sound on the first page, the languages on the second, each language's name in
// its own font.
void Settings(Transform* canvas, Menus::GUIManager* manager) {
    auto* menu = MenuObject<SettingsMenu>(canvas, "SettingsMenu", manager, false);
    // Both colours must be set before the tabs are made, since the loop below reads them back for
    // the backgrounds.
    menu->normalColor = Color::FromBytes(228, 234, 244);
    menu->chosenColor = kGold;
    Transform* card = Card(menu->transform(), "[settings.title]", kInk, 1360);
    auto* tabs = card->gameObject()->AddComponent<TabPanel>();
    menu->tabs = Ref<TabPanel>(tabs);
    // Tabs and pages are matched by their order under these two parents: game first, language
    // second. A new tab needs its page at the same position.
    auto* buttons = Rect(card, "TabButtons", Centered({0, 420}, {800, 110}));
    auto* pages = Rect(card, "TabPages", Centered({0, -70}, {800, 860}));
    tabs->tabButtonsParent = Ref<Transform>(buttons->transform());
    tabs->tabPagesParent = Ref<Transform>(pages->transform());
    const char* tabKeys[] = {"[settings.tabGame]", "[settings.tabLanguage]"};
    for (int i = 0; i < 2; ++i) {
        // The handler is empty because changing the page is left to the tab panel, which was given
        // the parents of the buttons and of the pages.
        auto* tab = MakeButton(buttons->transform(), i == 0 ? "GameTab" : "LanguageTab",
                               Centered({i == 0 ? -200.0f : 200.0f, 0}, {380, 100}), "", Color::white, [] {});
        auto* background = tab->gameObject()->GetComponent<Image>();
        background->color = i == 0 ? menu->chosenColor : menu->normalColor;
        menu->tabBackgrounds.emplace_back(background);
        Label(tab->transform(), "Caption", FullScreen(), tabKeys[i], 44, kInk, false);
    }

    auto* game = Rect(pages->transform(), "GamePage", FullScreen());
    Label(game->transform(), "SensitivityLabel", Centered({0, 330}, {760, 80}), "[settings.sensitivity]", 52,
          kInk, false);
    auto* slider = SensitivitySlider(game->transform(), Centered({-70, 220}, {560, 40}));
    menu->sensitivitySlider = Ref<Slider>(slider);
    auto* value =
        Label(game->transform(), "SensitivityValue", Centered({300, 220}, {140, 80}), "100", 52, kInk, false);
    auto* readout = game->gameObject()->AddComponent<SensitivityText>();
    readout->slider = Ref<Slider>(slider);
    readout->text = Ref<TextLabel>(value);
    Label(game->transform(), "SoundLabel", Centered({-170, 40}, {420, 80}), "[settings.sound]", 52, kInk,
          false);
    auto* sound = MakeButton(game->transform(), "SoundButton", Centered({230, 40}, {260, 100}), "", kGreen,
                             [menu] { menu->ToggleSound(); });
    menu->soundCaption =
        Ref<TextLabel>(Label(sound->transform(), "Caption", FullScreen(), "", 44, Color::white, false));

    auto* languagePage = Rect(pages->transform(), "LanguagePage", FullScreen());
    // There may be no language manager; the list then holds only the system choice.
    auto* languages = LanguageManager::Instance();
    std::vector<std::tuple<std::string, std::string, std::shared_ptr<Font>>> choices;
    choices.emplace_back(LanguageManager::kSystem, "[settings.system]", nullptr);
    if (languages)
        for (auto& l : languages->Languages) {
            // A language's own dictionary gives the name it is listed under, and the name field
            // stands in when the entry is missing.
            auto name = l->Dictionary.find("language.name");
            choices.emplace_back(l->Code, name != l->Dictionary.end() ? name->second : l->Name, l->Font);
        }
    for (size_t i = 0; i < choices.size(); ++i) {
        auto& [code, caption, font] = choices[i];
        // Two columns, filled from left to right: choice 0 is at (-195, 370), choice 1 at (195,
        // 370) and choice 2 at (-195, 258). The page reaches down to -430, so seven rows, or 14
        // choices, fit; an eighth row would end at -462 and run into the done button.
        const float x = i % 2 == 0 ? -195.0f : 195.0f;
        const float y = 370.0f - static_cast<float>(i / 2) * 112.0f;
        // The code is copied into the handler because the list of choices is gone when this
        // function returns, long before a tap.
        auto* button = MakeButton(languagePage->transform(), "Language_" + code, Centered({x, y}, {370, 96}),
                                  "", Color::white, [menu, code = code] { menu->ChooseLanguage(code); });
        auto* label = Label(button->transform(), "Caption", FullScreen(), caption, 44, kInk, false);
        if (font) {
            // The language's own name in its own font, whatever the current language.
            Object::DestroyImmediate(label->gameObject()->GetComponent<LocalizeFontOnly>());
            // The component that follows the current language's font is destroyed at once, before
            // this font is set, so it cannot replace it afterwards. Choices without a font, such
            // as the system one, keep that component.
            label->SetFont(font);
        }
        menu->languages.push_back({code, Ref<Image>(button->gameObject()->GetComponent<Image>())});
    }
    // Hidden only after all its buttons are built. The game page stays visible, which matches the
    // first tab starting in the chosen colour.
    languagePage->gameObject()->SetActive(false);

    // On the card and not on a page, so it stays in reach whichever tab is open.
    MakeButton(card, "DoneButton", Centered({0, -580}, {480, 130}), "[settings.done]", kGreen,
               [menu] { menu->CloseClick(); });
}

// The balance in the top-left corner, over every menu; it makes way for the progress bar while the
// race runs.
RectTransform* Money(Transform* canvas) {
    auto* pill = Panel(canvas, "Money", {{0.0f, 1.0f}, {0.0f, 1.0f}, {190, -105}, {300, 110}}, kTint, 55);
    pill->raycastTarget = false;
    auto* coin = CoinIcon(pill->transform(), "Coin", Centered({-95, 0}, {84, 84}));
    auto* label =
        Label(pill->transform(), "MoneyText", Centered({45, 0}, {190, 90}), "", 58, Color::white, false);
    label->gameObject()->AddComponent<MoneyText>();
    pill->gameObject()->AddComponent<RaceVisibility>()->Follow(false, true);
    // The coin is returned rather than the whole pill, so that the reward's coins fly to the icon
    // itself.
    return coin->rectTransform();
}

// The layer the reward's coins fly in, above everything, and the manager that flies them.
void CoinsLayer(Transform* canvas, CanvasScaler* scaler, RectTransform* counter) {
    auto* layer = Rect(canvas, "Coins", FullScreen());
    auto* flight = layer->gameObject()->AddComponent<CoinsTakeUIManager>();
    flight->toPoint = Ref<RectTransform>(counter);
    flight->parent = Ref<RectTransform>(layer);
    flight->canvasScaler = Ref<CanvasScaler>(scaler);
    // Called for each coin that is needed. The size of 84 equals that of the counter's coin, so a
    // coin matches the icon it lands on.
    flight->coinTemplate = Prefab{"Coin", [](Transform* parent) {
                                      auto* coin = CoinIcon(parent, "Coin", Centered({0, 0}, {84, 84}));
                                      coin->gameObject()->AddComponent<CoinMover>();
                                      return coin->gameObject();
                                  }};
}

// Over everything: the race held while the app was away, until the next tap.
void PauseOverlay(Transform* canvas) {
    auto* dim = Panel(canvas, "PauseOverlay", FullScreen(), Color(0.02f, 0.05f, 0.15f, 0.6f));
    // The overlay lets the pointer through, so the tap that resumes the race is not caught by the
    // sheet.
    dim->raycastTarget = false;
    Label(dim->transform(), "Text", Centered({0, 0}, {960, 160}), "[pause.tapToResume]", 72, Color::white);
    dim->gameObject()->SetActive(false);
    // On the canvas, which stays active: the overlay itself sleeps until it is needed.
    canvas->gameObject()->AddComponent<PauseOnBackground>()->overlay = Ref(dim->gameObject());
}

}  // namespace

// The order of the calls is the order of the layers, since a later child of the canvas lies over
// an earlier one. The joystick comes first, under the menus; the counter, the flying coins and the
// pause overlay come last. Moving a call changes what covers what and which widget gets a touch.
GameMenus GameMenusBuilder::Build() {
    auto* go = GameObject::Create("Canvas");
    auto* scaler = go->AddComponent<CanvasScaler>();
    // Sizes and positions throughout are in units of this portrait screen, and the match of 0.5
    // gives width and height equal weight on screens of another shape.
    scaler->referenceResolution = {1080.0f, 1920.0f};
    scaler->matchWidthOrHeight = 0.5f;
    go->AddComponent<Canvas>();
    GameMenus made;
    Transform* canvas = made.canvas = go->transform();
    auto* manager = GameObject::Create("GUIManager", canvas)->AddComponent<Menus::GUIManager>();
    made.joystick = JoystickPad(canvas);
    StartMenu(canvas, manager, made);
    PlayMenu(canvas, manager, made);
    // Index 0 is the win menu's label and index 1 the lose menu's.
    made.finalPlaces[0] = WinMenu(canvas, manager);
    made.finalPlaces[1] = LoseMenu(canvas, manager);
    made.revive = RevivePanel(canvas, manager);
    Settings(canvas, manager);
    // Money runs first, as an argument, so the counter is created before the coins layer and the
    // coins fly above it.
    CoinsLayer(canvas, scaler, Money(canvas));
    PauseOverlay(canvas);
    return made;
}

}  // namespace game
