#include "game/scene/GameScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/GradientSkyBackground.h"
#include "engine/render/Light.h"
#include "engine/ui/Image.h"
#include "game/flow/CoinsManager.h"
#include "game/flow/GA_Initialiser.h"
#include "game/flow/GameManager.h"
#include "game/flow/Level.h"
#include "game/flow/LevelManager.h"
#include "game/scene/GameMenusBuilder.h"

namespace game {
namespace {

// Where the installers' values land in the scene. A missing object ends the step quietly, as
// the installers expect of a scene that does not carry every input.
void ApplyDataInstaller(const DataInstaller& data, Transform* canvas) {
    GameObject* joystick = nullptr;
    for (auto* image : canvas->gameObject()->GetComponentsInChildren<Image>(true))
        if (image->CompareTag("Joystick")) joystick = image->gameObject();
    if (!joystick) return;
    for (auto* image : joystick->GetComponentsInChildren<Image>())
        image->SetEnabled(data.ShowJoystick && data.JoystickControl);
    if (auto* own = joystick->GetComponent<Image>()) own->SetEnabled(data.JoystickControl);
    if (Transform* tap = canvas->Find("StartGameMenu/TapToStartButton"))
        if (auto* image = tap->gameObject()->GetComponent<Image>()) image->raycastTarget = !data.JoystickControl;
}

void BuildCamera(const ArtInstaller& art) {
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 55.0f;
    auto* sky = cameraObject->AddComponent<GradientSkyBackground>();
    if (art.GradientSky) sky->gradient = *art.GradientSky;
    auto* light = GameObject::Create("Directional Light");
    light->AddComponent<Light>();
    light->transform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
}

// Until the camera cart follows the player, the camera watches the start of the track.
void FrameStart(const Level& level) {
    Camera* camera = Camera::main();
    if (!camera || !level.Spline()) return;
    auto start = level.Spline()->Evaluate(0.02);
    Vector3 eye = start.position - start.forward * 9.0f + Vec3::up * 7.5f;
    camera->transform()->SetPosition(eye);
    camera->transform()->LookAt(start.position + start.forward * 12.0f);
}

}  // namespace

void GameScene::Build(const std::shared_ptr<const GameContent>& content) {
    auto* managerObject = GameObject::Create("GameManager");
    auto* gameManager = managerObject->AddComponent<GameManager>();
    gameManager->dataInstaller = content->data;
    gameManager->artInstaller = content->art;
    gameManager->overridesInstaller = content->overrides;
    managerObject->AddComponent<CoinsManager>();
    managerObject->AddComponent<GA_Initialiser>();

    BuildCamera(*content->art);

    auto* levels = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    levels->startLevel = content->startLevel;
    levels->silentLevels = content->levels;
    levels->loudLevels = content->levels;

    Transform* canvas = GameMenusBuilder::Build(levels->CurrentLevel.Value() + 1);
    ApplyDataInstaller(*content->data, canvas);

    // Looking the level manager up sets it up now (it instantiates the level), so the level
    // exists while the rest of the scene is put together.
    LevelManager::Instance();
    if (Level* level = Level::Instance()) FrameStart(*level);
}

void GameScene::Register() {
    auto content = GameContent::Load();
    SceneManager::Register(0, "Game", [content] { Build(content); });
}

}  // namespace game
