#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class Light;
class RenderTexture;
class ShaderProgram;

// The 3D pass: every enabled camera by depth (ties in the order they were enabled) draws the
// renderers of its layers, copies of one submesh with one material in one instanced draw call.
// Does nothing without a current GL context, so headless runs and tests skip it.
class SceneRenderer final : public EngineModule {
public:
    SceneRenderer();
    ~SceneRenderer() override;

    ModuleOrder order() const override { return ModuleOrder::Scene3D; }
    void Render() override;
    void RenderCamera(Camera& camera);

    Color ambientLight = Color(0.55f, 0.58f, 0.65f);
    // Distance fog toward fogColor between fogStart and fogEnd.
    bool fog = false;
    Color fogColor = Color::white;
    float fogStart = 60.0f;
    float fogEnd = 250.0f;

    // Cameras that draw to the screen draw at this size and are scaled up to the screen; (0, 0)
    // draws at the screen's size.
    void SetRenderResolution(int width, int height);
    Vector2Int renderResolution() const;

    // Renderers come and go by the thousand when a level is built or unloaded, so neither costs
    // more than a search of the list; they are drawn in the order they were added. A renderer
    // keeps the handle Add gives it and leaves with it.
    std::uint64_t Add(Renderer* r);
    void Remove(const Renderer* r, std::uint64_t handle);
    void Add(Camera* c);
    void Remove(Camera* c);
    void Add(Light* l);
    void Remove(Light* l);
    const std::vector<Camera*>& cameras() const { return cameras_; }
    int rendererCount() const { return static_cast<int>(renderers_.size() - holes_); }

private:
    struct Gpu;
    bool EnsureGpu();
    void DrawCamera(Camera& camera, bool toScreen);
    // Clears as the camera asks; true when its gradient sky is still to be drawn.
    bool ClearBackground(Camera& camera);
    void DrawSky(Camera& camera);
    void DrawItems(Camera& camera, bool sky);
    // The renderers the camera's culling mask lets through, into items_.
    void CollectItems(const Camera& camera);
    // order_: the items in the order they are drawn; consecutive items with one key share a draw.
    void SortItems();
    void SetSurfaceUniforms(Camera& camera);
    void BeginOpaquePass();
    void BeginBlendedPass(Camera& camera, bool sky);
    // Draws order_[first, end) as one instanced draw from their instances at `base`.
    void DrawBatch(size_t first, size_t end, size_t base);
    // Puts instances_ into the instance buffer; returns their byte offset in it.
    size_t UploadInstances();

    std::vector<Renderer*> renderers_;    // null where one was removed, until the next compaction
    std::vector<std::uint64_t> handles_;  // of renderers_, increasing
    std::uint64_t lastHandle_ = 0;
    size_t holes_ = 0;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    // Reused from frame to frame, so drawing allocates nothing once they have grown.
    std::vector<DrawItem> items_;
    std::vector<std::uint32_t> order_;
    std::vector<VertexLayout::Instance> instances_;
    std::vector<Camera*> cameraOrder_;
    std::unique_ptr<Gpu> gpu_;
    Vector2Int renderResolution_{0, 0};
};

}  // namespace engine
