#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/RgbaImage.h"
#include "game/device/RenderUnit.h"
#include "game/foundation/Singleton.h"

namespace game {

// Shows 3D models in the interface: each registered model gets a unit (its own camera and render
// texture) stacked above the others under `modelRenderUnitsParent`, and every unit can be captured
// into a PNG file.
class ModelRenderManager : public Singleton<ModelRenderManager> {
public:
    Ref<Transform> modelRenderUnitsParent;
    // A RenderUnit with a child named "Camera" that holds the camera.
    Prefab modelRenderUnitTemplate;
    float unitsOffset = 10.0f;
    std::map<std::string, Ref<RenderUnit>> registeredModels;
    // Where CaptureRender writes; empty: "<data folder>/Data/Render/".
    std::string captureFolder;

    // Nothing (logged) for a key that is empty, already registered, or names a path ("/", "\\",
    // ".."): keys become file names.
    RenderUnit* RegisterModel(const std::string& key, const Prefab& modelTemplate, Vector3 offset,
                              Quaternion rotation, Vector3 size, Vector2Int renderSize,
                              bool renderOnce = false);
    void UnRegisterModel(RenderUnit* unit);
    RenderUnit* GetModel(const std::string& key) const;
    // Writes <key>.png for every unit. Throws std::runtime_error at the first unit that cannot be
    // drawn or written.
    void CaptureRender();
    // The unit's picture now, rows from the top; nothing without a GL context.
    static std::optional<RgbaImage> Snapshot(RenderUnit& unit);

private:
    int FreeSlot() const;
};

}  // namespace game
