/*
 * Puts a built frame on the screen: it brings the atlas textures up to date, sends the vertices if
 * they differ from the last ones, then issues one indexed draw per batch. A single shader pair
 * serves both glyphs and pictures, switched by a per-vertex flag, so the two can share a batch.
 * The GL objects are made once in the constructor and belong to the context current at that time,
 * which must also be current when drawing.
 */
#include "engine/ui/CanvasDrawer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/core/Input.h"
#include "engine/platform/GlContext.h"
#include "engine/render/Gl.h"
#include "engine/render/GlObjects.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShaderProgram.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/UiAtlas.h"

namespace engine {

namespace {

// Positions arrive in pixels with y upwards: on a screen 1000 wide, x 0, 500 and 1000 become -1, 0
// and 1. The v coordinate is relative to the full page height, while the texture may hold fewer
// rows. With 256 of 1024 rows held the scale is 4, so v 0.125 samples at 0.5.
const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aField;
uniform vec2 uScreen;
uniform float uRowScale;  // the page's height over the rows its texture holds
out vec2 vUv;
out vec4 vColor;
out float vField;
void main() {
    vUv = vec2(aUv.x, aUv.y * uRowScale);
    vColor = aColor;
    vField = aField;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Glyph texels hold a distance field in alpha (the edge at one half); pictures hold colours.
const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uAtlas;
in vec2 vUv;
in vec4 vColor;
in float vField;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uAtlas, vUv);
    if (vField > 0.5) {
        float d = texel.a;
        float w = max(fwidth(d) * 0.75, 0.02);
        fragColor = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - w, 0.5 + w, d));
    } else {
        fragColor = texel * vColor;
    }
}
)";

}  // namespace

CanvasDrawer::CanvasDrawer()
    : context_(GlContext::CurrentHandle()),
      program_(std::make_unique<ShaderProgram>("canvas", kVertexShader, kFragmentShader)) {
    program_->Use();
    program_->Set("uAtlas", 0);

    vao_ = GlObjects::Make(GlObjects::Kind::VertexArray);
    vbo_ = GlObjects::Make(GlObjects::Kind::Buffer);
    ibo_ = GlObjects::Make(GlObjects::Kind::Buffer);
    // The vertex array is bound first because it records the index buffer binding and the
    // attribute layout set below; Draw then needs only to bind it. Each attribute also remembers
    // the vertex buffer bound at its pointer call.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalised, so a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, distanceField)));
    // Unbound so that an index buffer bound by other code does not replace the one recorded here.
    glBindVertexArray(0);
}

CanvasDrawer::~CanvasDrawer() {
    if (GlContext::CurrentHandle() != context_) {
        // Our GL names died with their context; deleting them now would hit the current one's.
        (void)program_.release();
        return;
    }
    for (GLuint& tex : textures_) GlObjects::Delete(GlObjects::Kind::Texture, tex);
    GlObjects::Delete(GlObjects::Kind::Buffer, vbo_);
    GlObjects::Delete(GlObjects::Kind::Buffer, ibo_);
    GlObjects::Delete(GlObjects::Kind::VertexArray, vao_);
}

// Textures, versions and row counts are parallel lists indexed by page number. A page whose
// version matches the one last sent costs no GL upload.
void CanvasDrawer::UploadPages() {
    UiAtlas& atlas = UiAtlas::Shared();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (int i = 0; i < atlas.pageCount(); ++i) {
        const UiAtlas::Page& page = atlas.page(i);
        const auto idx = static_cast<size_t>(i);
        if (idx >= textures_.size()) {
            GLuint tex = GlObjects::Make(GlObjects::Kind::Texture);
            glBindTexture(GL_TEXTURE_2D, tex);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            textures_.push_back(tex);
            uploadedRows_.push_back(-1);
            // Both starting values differ from the page's own, so a new texture passes the version
            // check below and takes the branch that allocates its storage.
            uploadedVersion_.push_back(page.version - 1);
        }
        if (uploadedVersion_[idx] == page.version) continue;
        glBindTexture(GL_TEXTURE_2D, textures_[idx]);
        const int rows = page.image.height;
        // Null pixels still allocate the texture, with undefined contents.
        const std::uint8_t* pixels = page.image.pixels.empty() ? nullptr : page.image.pixels.data();
        if (uploadedRows_[idx] != rows) {  // new, or the page keeps more rows now: sent whole
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, page.image.width, std::max(rows, 1), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, pixels);
            uploadedRows_[idx] = rows;
        } else if (pixels) {
            // Only the rows that changed since the last draw (one drawer runs at a time; a page
            // changed with no rows marked is sent whole).
            const bool lastUploader = page.dirtyBottom > page.dirtyTop;
            // With changed rows 100 to 140, 40 rows are sent starting at row 100; the bottom row
            // is exclusive.
            const int top = lastUploader ? page.dirtyTop : 0, bottom = lastUploader ? page.dirtyBottom : rows;
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, page.image.width, bottom - top, GL_RGBA,
                            GL_UNSIGNED_BYTE, page.image.at(0, top));
        }
        uploadedVersion_[idx] = page.version;
    }
}

void CanvasDrawer::Draw(const CanvasBatcher& frame) {
    const UiMesh& mesh = frame.mesh();
    if (mesh.quadCount() == 0) return;
    UploadPages();
    // This waits until the uploads are done, since UploadPages reads the changed-row marks.
    for (int i = 0; i < UiAtlas::Shared().pageCount(); ++i) UiAtlas::Shared().MarkUploaded(i);

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = mesh.vertices.size() * sizeof(UiVertex);
    // The size test comes first, so memcmp stays inside both arrays. The copy starts empty and the
    // mesh is not, so the first draw sends its vertices.
    if (uploaded_.size() != mesh.vertices.size() ||
        std::memcmp(uploaded_.data(), mesh.vertices.data(), bytes) != 0) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), mesh.vertices.data(), GL_STREAM_DRAW);
        uploaded_ = mesh.vertices;
    }
    // The indices depend only on the quad count, so they are rebuilt only when the mesh outgrows
    // them. Doubling leaves room: a first mesh of 10 quads makes indices for 20, or 120 of them.
    // The buffer written is the one recorded in the bound vertex array.
    if (mesh.quadCount() > indexQuads_) {
        indexQuads_ = mesh.quadCount() * 2;
        std::vector<GLuint> idx;
        idx.reserve(static_cast<size_t>(indexQuads_) * 6);
        // Two triangles share the diagonal between corners 0 and 2; quad 1 gets 4, 5, 6, 4, 6, 7.
        for (GLuint q = 0; q < static_cast<GLuint>(indexQuads_); ++q)
            for (GLuint k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(q * 4 + k);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(GLuint)),
                     idx.data(), GL_STATIC_DRAW);
    }

    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    glViewport(0, 0, Screen::width(), Screen::height());
    // Batch order alone decides what is on top, so depth must not reject anything.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's coverage builds up: source alpha 0.5 over an
    // opaque pixel keeps 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_->Use();
    program_->Set("uScreen", Vector2(w, h));
    glActiveTexture(GL_TEXTURE0);
    for (const auto& b : frame.batches()) {
        const UiAtlas::Page& page = UiAtlas::Shared().page(b.page);
        // UploadPages has made a texture for every atlas page, so the page number can index the
        // list directly.
        glBindTexture(GL_TEXTURE_2D, textures_[static_cast<size_t>(b.page)]);
        program_->Set("uRowScale",
                      static_cast<float>(page.height) / static_cast<float>(std::max(page.image.height, 1)));
        // With an index buffer bound, the last argument is a byte offset into it: first quad 3
        // starts at 3 * 6 * 4 = 72.
        glDrawElements(GL_TRIANGLES, b.quadCount * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(b.firstQuad) * 6 * sizeof(GLuint)));
    }
    RenderStats::AddDrawCalls(static_cast<int>(frame.batches().size()));
    glBindVertexArray(0);
}

}  // namespace engine
