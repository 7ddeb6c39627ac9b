#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// How a surface is drawn: colour (times the vertex colour and the texture, when there is one),
// lit by the scene's light or flat, opaque or blended. Shared by every renderer that lists it;
// changing it changes them all.
class Material {
public:
    explicit Material(std::string name = "Material", Color color = Color::white, bool lit = true)
        : name(std::move(name)), color(color), lit(lit), id_(NextId()) {}

    std::string name;
    Color color;
    std::shared_ptr<Texture> mainTexture;
    bool lit;
    // Blended over what is behind it, drawn after every opaque surface without writing depth.
    bool transparent = false;

    // Stable for the life of the process; orders batches without looking at addresses.
    std::uint64_t id() const { return id_; }

private:
    static std::uint64_t NextId() {
        static std::atomic<std::uint64_t> next{1};
        return next++;
    }
    std::uint64_t id_;
};

}  // namespace engine
