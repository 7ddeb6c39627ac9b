/*
 * Cuts a picture into equal cells, each a sprite of its own in the atlas, or wraps sprites that
 * exist already. Load reads a file, cuts it through Create and keeps the finished sheet for later
 * calls.
 */
#include "engine/ui/SpriteSheet.h"

#include <map>
#include <tuple>

#include "engine/core/Debug.h"

namespace engine {

std::shared_ptr<Sprite> SpriteSheet::Get(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return cells_[static_cast<size_t>(index)];
}

std::shared_ptr<SpriteSheet> SpriteSheet::Create(const RgbaImage& image, int columns, int rows,
                                                 std::string name) {
    // Requiring a pixel per column and row keeps the cell size below from being 0, so no crop is
    // empty.
    if (image.empty() || columns <= 0 || rows <= 0 || image.width < columns || image.height < rows) {
        Debug::LogError("SpriteSheet '" + name + "': a " + std::to_string(image.width) + "x" +
                        std::to_string(image.height) + " picture cannot be cut into " +
                        std::to_string(columns) + " columns and " + std::to_string(rows) + " rows");
        return nullptr;
    }
    auto sheet = std::make_shared<SpriteSheet>();
    sheet->name = name;
    // Whole division drops the remainder at the right and bottom: 100 pixels in 3 columns give
    // cells of 33, and the last pixel column is unused.
    const int cw = image.width / columns, ch = image.height / rows;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Each cell gets its own padded place, so neighbours never bleed into it.
            auto cell = Sprite::Create(image.Crop(c * cw, r * ch, cw, ch),
                                       name + "#" + std::to_string(r * columns + c));
            sheet->cells_.push_back(std::move(cell));
        }
    return sheet;
}

std::shared_ptr<SpriteSheet> SpriteSheet::Create(std::vector<std::shared_ptr<Sprite>> cells,
                                                 std::string name) {
    auto sheet = std::make_shared<SpriteSheet>();
    sheet->name = std::move(name);
    // The list is taken as it is, null entries included, so Get can return null for an index in
    // range.
    sheet->cells_ = std::move(cells);
    return sheet;
}

std::shared_ptr<SpriteSheet> SpriteSheet::Load(const std::string& path, int columns, int rows) {
    // The grid is part of the key, because the same picture cut another way is another sheet.
    static std::map<std::tuple<std::string, int, int>, std::shared_ptr<SpriteSheet>> loaded;
    auto key = std::make_tuple(path, columns, rows);
    if (auto it = loaded.find(key); it != loaded.end()) return it->second;
    RgbaImage img = RgbaImage::Load(path);
    if (img.empty()) return nullptr;
    auto sheet = Create(img, columns, rows, path);
    if (sheet) loaded[key] = sheet;
    return sheet;
}

}  // namespace engine
