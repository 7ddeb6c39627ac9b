#pragma once
// Every GL object the engine makes and deletes goes through here and is counted, so a run can show
// that a scene reload leaves as many alive as it found (tests, the soak). Objects that die with
// their context without a delete stay counted.
#include <array>

namespace engine {

struct GlObjects {
    enum class Kind { Texture, Buffer, VertexArray, Program, Shader, Framebuffer, Renderbuffer };
    static constexpr int kKinds = 7;
    using Counts = std::array<long, kKinds>;

    // A new object's name, 0 when GL made none; `shaderType` is for Kind::Shader.
    static unsigned Make(Kind kind, unsigned shaderType = 0);
    // Deletes the object (nothing for 0) and sets `id` to 0.
    static void Delete(Kind kind, unsigned& id);

    // Made less deleted, per kind (index by the Kind's value), and in all.
    static Counts Live();
    static long LiveTotal();
    static const char* Name(Kind kind);
};

}  // namespace engine
