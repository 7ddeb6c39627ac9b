/*
 * Keeps the lists of renderers, cameras and lights and draws them with instancing. For each camera
 * the path is: bind the target, clear it, collect items through the culling mask, sort them by
 * batch key, upload their instances, then issue one draw for each run of equal keys. items_,
 * order_ and instances_ are scratch space holding one camera's data at a time, so these steps must
 * keep their order. instances_ runs parallel to order_, not to items_. GL state is set at the
 * start of each pass rather than tracked.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/platform/GlContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/GlObjects.h"
#include "engine/render/GradientSkyBackground.h"
#include "engine/render/Light.h"
#include "engine/render/RenderShaders.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

// Everything that belongs to one GL context. EnsureGpu replaces the whole struct when the current
// context differs from `context`.
struct SceneRenderer::Gpu {
    void* context = nullptr;
    std::unique_ptr<ShaderProgram> surface;
    std::unique_ptr<ShaderProgram> sky;
    unsigned skyVao = 0;
    unsigned instanceBuffer = 0;
    size_t instanceCapacity = 0;
    size_t frameOffset = 0;                 // where the next camera's instances go in this frame's buffer
    std::unique_ptr<RenderTexture> scaled;  // the lowered-resolution screen target
};

namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    // Adding the same camera or light twice leaves one entry, in its first position.
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void RemoveFrom(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

SceneRenderer::SceneRenderer() = default;
SceneRenderer::~SceneRenderer() {
    // GL ids mean something only in the context that made them; under another one these deletes
    // could hit unrelated objects.
    if (gpu_ && gpu_->context == GlContext::CurrentHandle()) {
        GlObjects::Delete(GlObjects::Kind::VertexArray, gpu_->skyVao);
        GlObjects::Delete(GlObjects::Kind::Buffer, gpu_->instanceBuffer);
    }
}

std::uint64_t SceneRenderer::Add(Renderer* r) {
    renderers_.push_back(r);
    // Handles count up from 1 and are never reused, so handles_ stays sorted for the binary search
    // in Remove, and 0 is free to mean "not added".
    handles_.push_back(++lastHandle_);
    return lastHandle_;
}
// Finds the renderer by its handle in logarithmic time. An unknown handle, such as 0 or one
// already compacted away, changes nothing.
void SceneRenderer::Remove(const Renderer* r, std::uint64_t handle) {
    auto at = std::lower_bound(handles_.begin(), handles_.end(), handle);
    if (at == handles_.end() || *at != handle) return;
    const auto i = static_cast<size_t>(at - handles_.begin());
    // Also catches a second removal with the same handle: the slot is already null, so holes_ is
    // not counted twice.
    if (renderers_[i] != r) return;
    // The slot's handle stays behind, which keeps handles_ sorted and parallel to renderers_ until
    // the holes are closed.
    renderers_[i] = nullptr;
    // Closing the holes once they are half the list keeps a removal at a constant cost.
    if (++holes_ * 2 < renderers_.size() + 1) return;
    // With 4 slots the first two removals return early (2 < 5, 4 < 5) and the third gets here (6
    // >= 5). Survivors move down in order in both lists, so draw order and sorted handles are
    // kept.
    size_t kept = 0;
    for (size_t j = 0; j < renderers_.size(); ++j)
        if (renderers_[j]) {
            renderers_[kept] = renderers_[j];
            handles_[kept] = handles_[j];
            ++kept;
        }
    renderers_.resize(kept);
    handles_.resize(kept);
    holes_ = 0;
}
void SceneRenderer::Add(Camera* c) {
    AddOnce(cameras_, c);
}
void SceneRenderer::Remove(Camera* c) {
    RemoveFrom(cameras_, c);
}
void SceneRenderer::Add(Light* l) {
    AddOnce(lights_, l);
}
void SceneRenderer::Remove(Light* l) {
    RemoveFrom(lights_, l);
}

void SceneRenderer::SetRenderResolution(int width, int height) {
    // If either side is zero or negative, both are stored as 0, so other code needs to test just x
    // to know whether a resolution is set.
    renderResolution_ = (width > 0 && height > 0) ? Vector2Int(width, height) : Vector2Int(0, 0);
}

Vector2Int SceneRenderer::renderResolution() const {
    return renderResolution_.x > 0 ? renderResolution_ : Vector2Int(Screen::width(), Screen::height());
}

// Makes the shaders and buffers on first use and again when the current context changes. False
// without a context or when the surface shader is invalid, and then nothing is drawn.
bool SceneRenderer::EnsureGpu() {
    void* context = GlContext::CurrentHandle();
    if (!context) return false;
    if (gpu_ && gpu_->context == context) return gpu_->surface->valid();
    gpu_ = std::make_unique<Gpu>();
    gpu_->context = context;
    gpu_->surface = std::make_unique<ShaderProgram>("surface", RenderShaders::kSurfaceVertex,
                                                    RenderShaders::kSurfaceFragment);
    gpu_->sky = std::make_unique<ShaderProgram>("gradient sky", RenderShaders::kSkyVertex,
                                                RenderShaders::kSkyFragment);
    gpu_->skyVao = GlObjects::Make(GlObjects::Kind::VertexArray);
    gpu_->instanceBuffer = GlObjects::Make(GlObjects::Kind::Buffer);
    return gpu_->surface->valid();
}

void SceneRenderer::Render() {
    RenderStats::BeginFrame();
    if (!EnsureGpu()) return;
    // Zero tells UploadInstances to start the frame with new buffer storage.
    gpu_->frameOffset = 0;
    // Sorting a copy leaves cameras_ in the order cameras were added, which the stable sort then
    // uses to break ties in depth.
    cameraOrder_ = cameras_;
    std::stable_sort(cameraOrder_.begin(), cameraOrder_.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    const Vector2Int screen(Screen::width(), Screen::height());
    const bool scaled = renderResolution_.x > 0 && renderResolution_ != screen;
    bool drewToScreen = false;
    for (Camera* c : cameraOrder_) {
        DrawCamera(*c, true);
        drewToScreen = drewToScreen || !c->targetTexture;
    }
    // Skipped when every camera drew into its own texture, since the scaled target then holds
    // nothing new for the screen.
    if (scaled && drewToScreen && gpu_->scaled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu_->scaled->framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Copies colour alone: GL rejects a linear blit that includes depth.
        glBlitFramebuffer(0, 0, gpu_->scaled->width(), gpu_->scaled->height(), 0, 0, screen.x, screen.y,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen.x, screen.y);
}

// Draws one camera outside the frame loop. It always uses the full screen size when the camera has
// no target, because the scaled target is copied to the screen only in Render. frameOffset is not
// reset, so its instances go after those already in the buffer.
void SceneRenderer::RenderCamera(Camera& camera) {
    if (!EnsureGpu()) return;
    DrawCamera(camera, false);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Screen::width(), Screen::height());
}

void SceneRenderer::DrawCamera(Camera& camera, bool screenMayBeScaled) {
    if (camera.targetTexture) {
        // A target that cannot be bound skips the camera; going on would draw into whatever
        // framebuffer was bound before.
        if (!camera.targetTexture->Bind()) return;
    } else {
        const Vector2Int screen(Screen::width(), Screen::height());
        if (screenMayBeScaled && renderResolution_.x > 0 && renderResolution_ != screen) {
            auto& rt = gpu_->scaled;
            // The target is kept from frame to frame and replaced only when the requested size
            // changes.
            if (!rt || rt->width() != renderResolution_.x || rt->height() != renderResolution_.y)
                rt = std::make_unique<RenderTexture>(renderResolution_.x, renderResolution_.y);
            if (!rt->Bind()) return;
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, screen.x, screen.y);
        }
    }
    const bool sky = ClearBackground(camera);
    DrawItems(camera, sky);
}

bool SceneRenderer::ClearBackground(Camera& camera) {
    // glClear obeys the write masks, so a mask left off by earlier drawing would leave old depth
    // or colour in place.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::Nothing:
            return false;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            return false;
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor: {
            const Color& c = camera.backgroundColor;
            // Skybox clears to the background colour too, so a camera without an enabled gradient
            // sky shows that colour.
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            if (camera.clearFlags == CameraClearFlags::SolidColor) return false;
            auto* sky = camera.gameObject()->GetComponent<GradientSkyBackground>();
            return sky && sky->enabled();
        }
    }
    return false;
}

// At the far plane, after the opaque pass, so it fills only what nothing covers.
void SceneRenderer::DrawSky(Camera& camera) {
    // Reached only after ClearBackground found an enabled sky component on this camera, so the
    // pointer is not checked again.
    const auto& keys = camera.gameObject()->GetComponent<GradientSkyBackground>()->gradient.keys();
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets a fragment at the far plane pass against a cleared depth of 1; a strict
    // less would reject the whole sky.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    Vector4 colors[Gradient::kMaxKeys];
    float times[Gradient::kMaxKeys];
    for (size_t i = 0; i < keys.size(); ++i) {
        colors[i] = keys[i].color.ToVector4();
        times[i] = keys[i].time;
    }
    gpu_->sky->Use();
    gpu_->sky->SetArray("uKeyColors", colors, static_cast<int>(keys.size()));
    gpu_->sky->SetArray("uKeyTimes", times, static_cast<int>(keys.size()));
    gpu_->sky->Set("uKeyCount", static_cast<int>(keys.size()));
    glBindVertexArray(gpu_->skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    RenderStats::AddDrawCalls();
    // Puts back the depth writes and culling of the opaque pass. Blended items rely on the
    // culling, as BeginBlendedPass does not set it.
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

size_t SceneRenderer::UploadInstances() {
    const size_t bytes = instances_.size() * sizeof(VertexLayout::Instance);
    glBindBuffer(GL_ARRAY_BUFFER, gpu_->instanceBuffer);
    // The first upload of a frame gives the buffer new storage, so it never waits for the GPU to
    // finish drawing from the last frame's; later cameras of the frame write after it.
    if (gpu_->frameOffset == 0 || gpu_->frameOffset + bytes > gpu_->instanceCapacity) {
        // Capacity never shrinks, and doubles when one upload needs over half of it, leaving room
        // for later cameras. From empty, 3000 bytes give 4096, then 8192 because 3000 > 2048; the
        // next frame stays at 8192.
        gpu_->instanceCapacity = std::max({bytes, gpu_->instanceCapacity, size_t{4096}});
        if (bytes > gpu_->instanceCapacity / 2) gpu_->instanceCapacity *= 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpu_->instanceCapacity), nullptr,
                     GL_STREAM_DRAW);
        // When a later camera does not fit, it also starts at 0 in new storage. Draws already
        // issued keep reading the old storage, which GL holds until they finish.
        gpu_->frameOffset = 0;
    }
    const size_t at = gpu_->frameOffset;
    if (bytes > 0)
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(bytes),
                        instances_.data());
    gpu_->frameOffset = at + bytes;
    return at;
}

namespace {

// What decides the order of draws, and what one instanced draw may hold. Blended items come last,
// after every opaque one, so they blend over what is already there; they are not sorted by
// distance but batched like the opaque ones, by material, mesh and submesh, each batch in the
// order its items were collected. Ids are creation order, so the order never depends on
// addresses. A material's colour rides in its instances' tint, so opaque untextured materials
// that differ only in colour (every racer's own set) share their meshes' batches.
auto BatchKey(const DrawItem& item) {
    const Material& m = *item.material;
    // Id 0 is the shared group for opaque untextured materials. false sorts before true, so opaque
    // items come ahead of transparent ones. Anything DrawBatch sets per batch must be part of this
    // key, or items with different settings would share a draw.
    const std::uint64_t own = m.transparent || m.mainTexture ? m.id() : 0;
    return std::make_tuple(m.transparent, own, m.lit, item.mesh->id(), item.subMesh);
}

}  // namespace

void SceneRenderer::DrawItems(Camera& camera, bool sky) {
    CollectItems(camera);
    SortItems();
    // Instances are written in draw order, so each batch is one contiguous range. Multiplying the
    // material's colour into the tint here is what allows materials of different colours to share
    // a batch.
    instances_.clear();
    for (std::uint32_t i : order_) {
        VertexLayout::Instance instance = items_[i].instance;
        instance.tint *= items_[i].material->color.ToVector4();
        instances_.push_back(instance);
    }
    const size_t base = UploadInstances();
    SetSurfaceUniforms(camera);
    BeginOpaquePass();
    bool blending = false;
    // Walks runs of equal keys: for keys A, A, B it draws [0, 2) and then [2, 3).
    for (size_t first = 0; first < order_.size();) {
        size_t end = first + 1;
        const auto key = BatchKey(items_[order_[first]]);
        while (end < order_.size() && BatchKey(items_[order_[end]]) == key) ++end;
        // Transparent items are sorted last, so this switch happens at most once per camera.
        if (items_[order_[first]].material->transparent && !blending) {
            blending = true;
            BeginBlendedPass(camera, sky);
            // The sky was drawn ahead of the first blended batch, so the call after the loop must
            // not repeat it. That call serves cameras with no blended items.
            sky = false;
        }
        DrawBatch(first, end, base);
        first = end;
    }
    if (sky) DrawSky(camera);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void SceneRenderer::BeginOpaquePass() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the engine's front faces wind clockwise; the view keeps that on screen
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// From here on items blend over what is drawn and write no depth; the sky comes first.
void SceneRenderer::BeginBlendedPass(Camera& camera, bool sky) {
    if (sky) {
        DrawSky(camera);
        // DrawSky leaves its own program current, while DrawBatch sets uniforms and draws without
        // calling Use.
        gpu_->surface->Use();
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
}

void SceneRenderer::CollectItems(const Camera& camera) {
    items_.clear();
    // Null entries are removed renderers awaiting compaction. Layer 3 tests mask bit 8; the & 31
    // keeps the shift in range, so layer 33 tests the same bit as layer 1.
    for (Renderer* r : renderers_)
        if (r && camera.cullingMask & (1 << (r->gameObject()->layer() & 31))) r->CollectDraws(items_);
}

void SceneRenderer::SortItems() {
    // Sorts 32-bit indices instead of moving whole items. Being stable, it keeps items with equal
    // keys in the order they were collected.
    order_.resize(items_.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<std::uint32_t>(i);
    std::stable_sort(order_.begin(), order_.end(), [this](std::uint32_t a, std::uint32_t b) {
        return BatchKey(items_[a]) < BatchKey(items_[b]);
    });
}

// Sets what stays the same for the whole camera; DrawBatch adds the per-batch values. Use comes
// first because glUniform calls write to the current program.
void SceneRenderer::SetSurfaceUniforms(Camera& camera) {
    ShaderProgram& s = *gpu_->surface;
    s.Use();
    s.Set("uViewProjection", camera.projectionMatrix() * camera.worldToCameraMatrix());
    s.Set("uCameraPosition", camera.transform()->position());
    s.Set("uAmbient", Vector3(ambientLight.r, ambientLight.g, ambientLight.b));
    // Only the light added first is used. Without one the light colour is black, leaving the
    // ambient colour, and the direction is a plain downward default.
    Light* light = lights_.empty() ? nullptr : lights_.front();
    Vector3 lightColor(0.0f);
    Vector3 lightDir(0.0f, -1.0f, 0.0f);
    if (light) {
        lightColor = Vector3(light->color.r, light->color.g, light->color.b) * light->intensity;
        lightDir = Vec3::Normalized(light->transform()->forward());
    }
    s.Set("uLightColor", lightColor);
    s.Set("uLightDirection", lightDir);
    s.Set("uFog", fog ? 1 : 0);
    s.Set("uFogColor", Vector3(fogColor.r, fogColor.g, fogColor.b));
    s.Set("uFogRange", Vector2(fogStart, fogEnd));
    // The sampler reads texture unit 0, the unit DrawBatch binds or clears.
    s.Set("uTexture", 0);
}

void SceneRenderer::DrawBatch(size_t first, size_t end, size_t base) {
    // The first item speaks for the batch: equal keys mean the same mesh, submesh, lit flag and
    // texture.
    const DrawItem& head = items_[order_[first]];
    const Material& m = *head.material;
    const Mesh& mesh = *head.mesh;
    const Mesh::SubMesh sub = mesh.subMesh(head.subMesh);
    // Skipping a batch does not disturb later ones, since each finds its instances from its own
    // `first`.
    if (sub.indexCount == 0 || !mesh.Bind()) return;
    // The instanced draw call takes no starting instance, so the attributes are pointed at the
    // batch's first one: a batch starting at 2 begins two instances past base.
    VertexLayout::BindInstanceAttributes(gpu_->instanceBuffer, base + first * sizeof(VertexLayout::Instance));
    ShaderProgram& s = *gpu_->surface;
    s.Set("uLit", m.lit ? 1 : 0);
    s.Set("uTextured", m.mainTexture ? 1 : 0);
    if (m.mainTexture) {
        m.mainTexture->Bind(0);
    } else {
        // Unit 0 may still hold a render target's own texture (a preview drawn into it): WebGL
        // refuses to draw into a target that a bound unit samples, even one the shader skips.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    // The index position is passed as a byte offset: firstIndex 6 becomes 24. The instance count
    // is the length of the run.
    glDrawElementsInstanced(
        GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
        reinterpret_cast<void*>(static_cast<size_t>(sub.firstIndex) * sizeof(std::uint32_t)),
        static_cast<GLsizei>(end - first));
    RenderStats::AddDrawCalls();
}

}  // namespace engine
