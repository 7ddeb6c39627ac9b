#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/RgbaImage.h"
#include "engine/ui/UiAtlas.h"

namespace engine {

// A picture placed in the UI atlas. Shared by the images and labels that show it.
class Sprite {
public:
    std::string name;
    AtlasRegion region;
    // Pixels at the left, bottom, right and top edges that a sliced image keeps at their size,
    // stretching only what lies between (rounded corners on a panel of any size).
    Vector4 border{0.0f};

    // Size in pixels of the source picture (what SetNativeSize gives an image).
    Vector2 size() const {
        return Vector2(static_cast<float>(region.width), static_cast<float>(region.height));
    }

    // Null (with an error naming `name`) for an empty image.
    static std::shared_ptr<Sprite> Create(const RgbaImage& image, std::string name);
    // A w x h picture that `paint` draws into a blank image; an atlas that keeps no pixels
    // places its region (where it would be) and nothing is painted.
    static std::shared_ptr<Sprite> Painted(int w, int h, std::string name,
                                           const std::function<void(RgbaImage&)>& paint);
    // Loads a PNG; null, with the error logged, when the file cannot be read. Loaded files are
    // kept, so asking twice gives the same sprite.
    static std::shared_ptr<Sprite> Load(const std::string& path);
};

}  // namespace engine
