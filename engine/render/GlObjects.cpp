/*
 * Puts GL's separate create and delete calls behind one switch on the kind and keeps a tally per
 * kind. Make adds one once GL hands back a name, Delete takes one off, and the Live functions read
 * the tally without calling GL. Make and Delete need the right context current, because a name has
 * meaning only in the context, or share group, that made it.
 */
#include "engine/render/GlObjects.h"

#include <atomic>

#include "engine/render/Gl.h"

namespace engine {
namespace {

std::array<std::atomic<long>, GlObjects::kKinds> live{};

// The enum's values double as positions in live and kNames, so the three must keep the same order:
// Program is 3 and reads "programs".
int Index(GlObjects::Kind kind) {
    return static_cast<int>(kind);
}

}  // namespace

unsigned GlObjects::Make(Kind kind, unsigned shaderType) {
    GLuint id = 0;
    switch (kind) {
        case Kind::Texture:
            glGenTextures(1, &id);
            break;
        case Kind::Buffer:
            glGenBuffers(1, &id);
            break;
        case Kind::VertexArray:
            glGenVertexArrays(1, &id);
            break;
        case Kind::Program:
            id = glCreateProgram();
            break;
        case Kind::Shader:
            id = glCreateShader(shaderType);
            break;
        case Kind::Framebuffer:
            glGenFramebuffers(1, &id);
            break;
        case Kind::Renderbuffer:
            glGenRenderbuffers(1, &id);
            break;
    }
    // A zero name is not counted, which matches Delete ignoring zero.
    if (id) ++live[Index(kind)];
    return id;
}

void GlObjects::Delete(Kind kind, unsigned& id) {
    if (!id) return;
    switch (kind) {
        case Kind::Texture:
            glDeleteTextures(1, &id);
            break;
        case Kind::Buffer:
            glDeleteBuffers(1, &id);
            break;
        case Kind::VertexArray:
            glDeleteVertexArrays(1, &id);
            break;
        case Kind::Program:
            glDeleteProgram(id);
            break;
        case Kind::Shader:
            glDeleteShader(id);
            break;
        case Kind::Framebuffer:
            glDeleteFramebuffers(1, &id);
            break;
        case Kind::Renderbuffer:
            glDeleteRenderbuffers(1, &id);
            break;
    }
    --live[Index(kind)];
    // Zeroing the caller's variable makes a second Delete on it a no-op, so the count drops once
    // per object.
    id = 0;
}

GlObjects::Counts GlObjects::Live() {
    Counts out{};
    // Counters are loaded one by one, so changes on another thread can fall between two of them.
    for (int i = 0; i < kKinds; ++i) out[static_cast<size_t>(i)] = live[static_cast<size_t>(i)].load();
    return out;
}

long GlObjects::LiveTotal() {
    long total = 0;
    for (long n : Live()) total += n;
    return total;
}

const char* GlObjects::Name(Kind kind) {
    static const char* const kNames[kKinds] = {"textures", "buffers",      "vertex arrays", "programs",
                                               "shaders",  "framebuffers", "renderbuffers"};
    return kNames[Index(kind)];
}

}  // namespace engine
