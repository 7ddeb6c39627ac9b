#include "game/scene/GameScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/GradientSkyBackground.h"
#include "engine/render/Light.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "game/bots/BotSpawner.h"
#include "game/cash/StackCash.h"
#include "game/cash/StartingBills.h"
#include "game/catchup/BotTeleport.h"
#include "game/config/GameSettings.h"
#include "game/config/RunnerConfig.h"
#include "game/content/ConfigReader.h"
#include "game/device/ConsoleButtonController.h"
#include "game/device/FpsController.h"
#include "game/device/FpsCounter.h"
#include "game/device/ScreenResolution.h"
#include "game/flow/CoinsManager.h"
#include "game/flow/GA_Initialiser.h"
#include "game/flow/GameManager.h"
#include "game/flow/Level.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PurchasesManager.h"
#include "game/hud/ProgressBar.h"
#include "game/input/JoystickInput.h"
#include "game/input/SwipeInput.h"
#include "game/input/TapInput.h"
#include "game/localization/LanguageManager.h"
#include "game/materials/FogFollowsSky.h"
#include "game/materials/MatEditorExtenshion_CameraGradient.h"
#include "game/materials/MaterialSelector.h"
#include "game/menus/ReviveMenu.h"
#include "game/race/NumberInRace.h"
#include "game/scene/GameMenusBuilder.h"
#include "game/scene/PlayerBuilder.h"
#include "game/scene/RaceHudBuilder.h"
#include "game/scene/UiKit.h"
#include "game/sound/GameSounds.h"

namespace game {
namespace {

// Whether `manager` has the input T; when it has, it is switched on or off.
template <class T>
bool EnableInput(GameObject* manager, bool on) {
    auto* input = manager->GetComponent<T>();
    if (input) input->SetEnabled(on);
    return input != nullptr;
}

// Where the installers' values land in the scene. A missing component ends the application there
// quietly, as the installers expect of a scene that does not carry every input.
void ApplyDataInstaller(const DataInstaller& data, const GameMenus& menus, GameObject* manager) {
    GameObject* joystick = menus.joystick->gameObject();
    for (auto* image : joystick->GetComponentsInChildren<Image>())
        image->SetEnabled(data.ShowJoystick && data.JoystickControl);
    auto* own = joystick->GetComponent<Image>();
    if (!own) return;
    own->SetEnabled(data.JoystickControl);
    if (!EnableInput<TapInput>(manager, data.TapControl) ||
        !EnableInput<JoystickInput>(manager, data.JoystickControl) ||
        !EnableInput<SwipeInput>(manager, data.SwipeControl))
        return;
    menus.tapToStart->raycastTarget = !data.JoystickControl;
}

// Fog toward the colour at the bottom of the sky, so the far water melts into the horizon.
void SetUpLighting(const ArtInstaller& art) {
    auto& scene = Engine::Current().Module<SceneRenderer>();
    scene.ambientLight = Color(0.58f, 0.62f, 0.7f);
    scene.fog = true;
    scene.fogColor = art.GradientSky ? art.GradientSky->Evaluate(0.0f) : Color::FromBytes(205, 238, 255);
    scene.fogStart = 45.0f;
    scene.fogEnd = 160.0f;
}

Transform* BuildCamera(const ArtInstaller& art) {
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 62.0f;
    camera->farClipPlane = 400.0f;
    auto* sky = cameraObject->AddComponent<GradientSkyBackground>();
    if (art.GradientSky) sky->gradient = *art.GradientSky;
    auto* light = GameObject::Create("Directional Light");
    light->AddComponent<Light>()->intensity = 0.55f;
    light->transform()->SetEulerAngles({55.0f, -35.0f, 0.0f});
    return cameraObject->transform();
}

// The scene's pattern selector, before any level exists, so a level's setters find it as they wake.
// The camera's sky follows the pattern where the store has a gradient for it, and the fog follows the
// sky's horizon colour.
void BuildPatterns(const MatEditor::MaterialPatterns& patterns, Transform* camera) {
    auto* selector = GameObject::Create("MaterialSelector")->AddComponent<MatEditor::MaterialSelector>();
    selector->data = patterns.store;
    auto* sky = camera->gameObject()->GetComponent<GradientSkyBackground>();
    auto* gradient = camera->gameObject()->AddComponent<MatEditor::MatEditorExtenshion_CameraGradient>();
    for (auto& g : patterns.gradients) gradient->gradientPatterns.push_back(g ? *g : sky->gradient);
    gradient->gradCam = Ref(sky);
    camera->gameObject()->AddComponent<MatEditor::FogFollowsSky>()->Follow(*selector, sky);
}

// The frame-rate counter and the log console with its "LOG" button, in builds whose configuration
// sets DebugMode; the console also opens with its key or a shake.
void BuildDebugTools(const DataInstaller& data, Transform* canvas, GameObject* managerObject) {
    if (!data.DebugMode) return;
    UiKit::Label(canvas, "FpsCounter", {{0.0f, 1.0f}, {0.0f, 1.0f}, {90.0f, -50.0f}, {160.0f, 70.0f}}, "",
                 44.0f, Color::white, false)
        ->gameObject()
        ->AddComponent<FpsCounter>();
    auto* consoleObject = GameObject::Create("Console");
    consoleObject->SetActive(false);
    auto* console = consoleObject->AddComponent<Console>();
    console->scaleFactor = std::max(1.0f, static_cast<float>(Screen::height()) / 960.0f);
    console->_uiButton = Ref(UiKit::MakeButton(
        canvas, "ConsoleButton", {{1.0f, 1.0f}, {1.0f, 1.0f}, {-80.0f, -50.0f}, {120.0f, 64.0f}}, "LOG",
        Color(0.1f, 0.1f, 0.12f, 0.6f), nullptr));
    managerObject->AddComponent<ConsoleButtonController>()->_console = Ref(console);
}

// What the improvements give the run and what a win pays: the starting bills of improvement 0, and
// the reward from the bills carried at the finish and the place, from the standings' ranking at
// the end, the same that the end screen writes.
void PayTheRun(LevelManager& levels, const PlayerParts& player, NumberInRace* standings) {
    player.root->AddComponent<StartingBills>();
    levels.billsCarried = [stack = Ref<StackCash>(player.stack)]() -> std::int64_t {
        return stack ? stack->AmountMoney() : 0;
    };
    levels.playerPlace = [standings = Ref(standings)] { return standings ? standings->CurrentPlace() : 1; };
}

// The standings on the game manager, which lives through the whole run: the live place in the
// gameplay menu, the final place on both end screens.
NumberInRace* BuildStandings(GameObject* managerObject, const GameMenus& menus, const PlayerParts& player) {
    auto* standings = managerObject->AddComponent<NumberInRace>();
    standings->playerSpline = Ref<engine::SplineFollower>(player.follower);
    standings->numberInRaceText = Ref<TextLabel>(menus.livePlace);
    standings->FinishNumberInRaceText = {Ref<TextLabel>(menus.finalPlaces[0]),
                                         Ref<TextLabel>(menus.finalPlaces[1])};
    // The catch-up drops of the bots while the player leads.
    auto* teleport = player.root->AddComponent<BotTeleport>();
    teleport->_numberInRace = Ref(standings);
    teleport->_botSpawner = Ref(Engine::Current().world().FindObjectOfType<BotSpawner>());
    teleport->ApplyConfig(ConfigReader::LoadConfigFile("catchup"), ContentPath("config/catchup.json"));
    return standings;
}

}  // namespace

GameSceneParts GameScene::Build(const std::shared_ptr<const GameContent>& content) {
    auto* managerObject = GameObject::Create("GameManager");
    auto* gameManager = managerObject->AddComponent<GameManager>();
    gameManager->dataInstaller = content->data;
    gameManager->artInstaller = content->art;
    gameManager->overridesInstaller = content->overrides;
    gameManager->coinsConfig = content->coins;
    managerObject->AddComponent<CoinsManager>();
    managerObject->AddComponent<PurchasesManager>();
    managerObject->AddComponent<GA_Initialiser>();
    auto* languages = managerObject->AddComponent<LanguageManager>();
    languages->artInstaller = content->art;
    languages->overridesInstaller = content->overrides;
    managerObject->AddComponent<TapInput>();
    auto* joystickInput = managerObject->AddComponent<JoystickInput>();
    managerObject->AddComponent<SwipeInput>();
    managerObject->AddComponent<ScreenResolution>();
    managerObject->AddComponent<FpsController>();

    SetUpLighting(*content->art);
    GameSounds::SetEnabled(GameSettings::SoundOn());
    GameSounds::StartMusic();
    Transform* camera = BuildCamera(*content->art);
    BuildPatterns(content->patterns, camera);

    auto* levels = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    levels->startLevel = content->startLevel;
    levels->silentLevels = content->levels;
    levels->loudLevels = content->levels;

    // Set up now, not as the scene's objects wake: it instantiates the level and settles which level
    // plays, which the menus read.
    levels->SetUpNow();
    GameSceneParts parts{levels, GameMenusBuilder::Build()};
    const GameMenus& menus = parts.menus;
    joystickInput->joystick = Ref<Joystick>(menus.joystick);
    ApplyDataInstaller(*content->data, menus, managerObject);
    BuildDebugTools(*content->data, menus.canvas, managerObject);
    RaceHudBuilder::Build(managerObject, menus.gameplay->transform(), content->data);
    if (Level* level = Level::Instance(); level && level->Spline()) {
        parts.player = PlayerBuilder::Build(RunnerConfig::Shared(), *level, camera, menus.revive);
        parts.player.stack->Configure(*content->data);
        menus.progress->target = parts.player.root->transform();
        parts.standings = BuildStandings(managerObject, menus, parts.player);
        PayTheRun(*levels, parts.player, parts.standings);
    }
    return parts;
}

void GameScene::Register() {
    auto content = GameContent::Load();
    SceneManager::Register(0, "Game", [content] { Build(content); });
}

}  // namespace game
