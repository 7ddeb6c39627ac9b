/*
 * Builds and tears down render units, each a copy of the unit template whose camera draws into a
 * texture of its own, and saves their pictures as PNG files. Registering checks the key and the
 * settings before it creates anything, then gives the unit a free height slot and enters it in the
 * map last, so a refused call leaves the map as it was. The key is also the name of the unit's
 * object, and both removal and capture look the unit up by that name.
 */
#include "game/device/ModelRenderManager.h"

#include <filesystem>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/PngCodec.h"
#include "engine/rx/Observable.h"

namespace game {
namespace {

bool UsableKey(const std::string& key) {
    return !key.empty() && key.find('/') == std::string::npos && key.find('\\') == std::string::npos &&
           key.find("..") == std::string::npos;
}

}  // namespace

// Tries 0, 1, 2 and so on: with slots 0 and 2 taken it returns 1. The search ends because n units
// hold at most n slots. An entry whose reference is empty holds no slot.
int ModelRenderManager::FreeSlot() const {
    // The lowest height no unit stands at, so units never overlap after one goes.
    for (int slot = 0;; ++slot) {
        bool taken = false;
        for (auto& [key, unit] : registeredModels) taken = taken || (unit && unit->slot_ == slot);
        if (!taken) return slot;
    }
}

RenderUnit* ModelRenderManager::RegisterModel(const std::string& key, const Prefab& modelTemplate,
                                              Vector3 offset, Quaternion rotation, Vector3 size,
                                              Vector2Int renderSize, bool renderOnce) {
    if (!UsableKey(key)) {
        Debug::LogError(
            "ModelRenderManager: the key \"" + key +
                "\" cannot name a capture file (empty, or with '/', '\\' or \"..\"); not registered",
            this);
        return nullptr;
    }
    // GetModel gives null for an entry whose reference is empty, so such a key can be registered
    // again and its entry is overwritten below.
    if (GetModel(key)) {
        Debug::LogError("ModelRenderManager: \"" + key + "\" is registered already; keys must be unique",
                        this);
        return nullptr;
    }
    if (!modelRenderUnitTemplate || renderSize.x <= 0 || renderSize.y <= 0) {
        Debug::LogError("ModelRenderManager: no unit template or an empty render size for \"" + key + "\"",
                        this);
        return nullptr;
    }
    GameObject* unitObject = Object::Instantiate(modelRenderUnitTemplate, modelRenderUnitsParent.get());
    auto* unit = unitObject ? unitObject->GetComponent<RenderUnit>() : nullptr;
    auto* camera = unitObject ? unitObject->GetComponentInChildren<Camera>(true) : nullptr;
    if (!unit || !camera) {
        Debug::LogError("ModelRenderManager: the unit template has no RenderUnit with a camera", this);
        // The copy exists by now, so it has to be destroyed here or it would stay under the parent
        // with no entry in the map.
        if (unitObject) Object::Destroy(unitObject);
        return nullptr;
    }
    unitObject->name = key;
    unit->slot_ = FreeSlot();
    // With the default unitsOffset of 10, slot 2 stands at height 20.
    unitObject->transform()->SetLocalPosition({0.0f, unitsOffset * static_cast<float>(unit->slot_), 0.0f});
    auto texture = std::make_shared<engine::RenderTexture>(renderSize.x, renderSize.y, 24);
    camera->targetTexture = texture;
    camera->cullingMask = 0x7FFFFFFF;
    unit->renderCamera = Ref(camera);

    GameObject* model = modelTemplate ? Object::Instantiate(modelTemplate, unitObject->transform()) : nullptr;
    if (model) {
        model->transform()->SetLocalPosition(offset);
        model->transform()->SetRotation(rotation);
        model->transform()->SetLocalScale(size);
    }
    unit->Initialize(texture, model);
    // The unit draws for two frames and is then switched off. The subscription ends with the
    // unit's object, and the lambda holds a reference it can test rather than a bare pointer.
    if (renderOnce)
        Observable::TimerFrame(2).TakeUntilDestroy(unitObject).Subscribe([u = Ref(unit)] {
            if (u) u->ToggleRender(false);
        });
    registeredModels[key] = Ref(unit);
    return unit;
}

void ModelRenderManager::UnRegisterModel(RenderUnit* unit) {
    if (!unit) return;
    // The name is the key, so it must not change after registering, or the entry would stay in the
    // map.
    registeredModels.erase(unit->gameObject()->name);
    if (unit->renderTexture_) unit->renderTexture_->Release();
    unit->renderTexture_.reset();
    Object::Destroy(unit->gameObject());
}

RenderUnit* ModelRenderManager::GetModel(const std::string& key) const {
    auto it = registeredModels.find(key);
    return it != registeredModels.end() ? it->second.get() : nullptr;
}

std::optional<RgbaImage> ModelRenderManager::Snapshot(RenderUnit& unit) {
    Camera* camera = unit.RenderCamera();
    if (!camera || !camera->targetTexture) return std::nullopt;
    camera->Render();
    auto pixels = camera->targetTexture->ReadPixels();
    if (pixels.empty()) return std::nullopt;
    RgbaImage image;
    image.width = camera->targetTexture->width();
    image.height = camera->targetTexture->height();
    image.pixels = std::move(pixels);
    return image;
}

void ModelRenderManager::CaptureRender() {
    std::filesystem::path folder =
        captureFolder.empty()
            ? std::filesystem::path(Engine::Current().platform().UserDataPath()) / "Data" / "Render"
            : std::filesystem::path(captureFolder);
    // With an error code the call reports failure without throwing, so the exception below can
    // name the folder. A folder that already exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) throw std::runtime_error(folder.string() + ": cannot be created (" + ec.message() + ")");
    // The map is walked in sorted key order, so when one unit throws, the files of the keys before
    // it are already written.
    for (auto& [key, ref] : registeredModels) {
        Transform* found = modelRenderUnitsParent ? modelRenderUnitsParent->Find(key) : nullptr;
        Transform* cameraObject = found ? found->Find("Camera") : nullptr;
        auto* unit = found ? found->gameObject()->GetComponent<RenderUnit>() : nullptr;
        if (!cameraObject || !unit) throw std::runtime_error("the unit \"" + key + "\" has no camera");
        auto image = Snapshot(*unit);
        if (!image) throw std::runtime_error("the unit \"" + key + "\" drew nothing (no GL context?)");
        auto png = engine::PngCodec::Encode(image->width, image->height, image->pixels.data());
        std::filesystem::path file = folder / (key + ".png");
        if (!engine::WriteFileBytes(file.string(), png))
            throw std::runtime_error(file.string() + ": cannot be written");
    }
}

}  // namespace game
