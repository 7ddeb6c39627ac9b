/*
 * Wraps pictures placed in the shared UI atlas as sprites: Create hands over finished pixels,
 * Painted has a callback draw them first, and Load reads a file and keeps the sprite for later
 * calls.
 */
#include "engine/ui/Sprite.h"

#include <map>

#include "engine/core/Debug.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(const RgbaImage& image, std::string name) {
    if (image.empty()) {
        Debug::LogError("Sprite '" + name + "': the image is empty");
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->region = UiAtlas::Shared().Add(image);
    return s;
}

std::shared_ptr<Sprite> Sprite::Painted(int w, int h, std::string name,
                                        const std::function<void(RgbaImage&)>& paint) {
    // Sizes of zero or less come here too, so that Create can log the error and return null;
    // `paint` is not called for them.
    if (UiAtlas::Shared().keepsPixels() || w <= 0 || h <= 0) {
        RgbaImage image(w, h);
        if (!image.empty()) paint(image);
        return Create(image, std::move(name));
    }
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->region = UiAtlas::Shared().AddAlpha(w, h, nullptr);
    return s;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
    static std::map<std::string, std::shared_ptr<Sprite>> loaded;
    if (auto it = loaded.find(path); it != loaded.end()) return it->second;
    RgbaImage img = RgbaImage::Load(path);
    // A failed load is not kept, so the next call for the path tries the file again.
    if (img.empty()) return nullptr;
    auto s = Create(img, path);
    loaded[path] = s;
    return s;
}

}  // namespace engine
