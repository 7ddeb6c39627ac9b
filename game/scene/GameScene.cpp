#include "game/scene/GameScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/GradientSkyBackground.h"
#include "engine/render/Light.h"
#include "engine/render/SceneRenderer.h"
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
        if (auto* image = tap->gameObject()->GetComponent<Image>())
            image->raycastTarget = !data.JoystickControl;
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

// Until the camera cart follows the player, the camera watches the start of the track.
void FrameStart(const Level& level, Transform* camera) {
    if (!level.Spline()) return;
    auto start = level.Spline()->Evaluate(0.02);
    camera->SetPosition(start.position - start.forward * 8.5f + Vec3::up * 6.5f);
    camera->LookAt(start.position + start.forward * 4.0f + Vec3::up);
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

    SetUpLighting(*content->art);
    Transform* camera = BuildCamera(*content->art);

    auto* levels = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    levels->startLevel = content->startLevel;
    levels->silentLevels = content->levels;
    levels->loudLevels = content->levels;

    Transform* canvas = GameMenusBuilder::Build(levels->LevelNumber());
    ApplyDataInstaller(*content->data, canvas);

    // Looking the level manager up sets it up now (it instantiates the level), so the level
    // exists while the rest of the scene is put together.
    LevelManager::Instance();
    if (Level* level = Level::Instance()) FrameStart(*level, camera);
}

void GameScene::Register() {
    auto content = GameContent::Load();
    SceneManager::Register(0, "Game", [content] { Build(content); });
}

}  // namespace game
