#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

namespace engine {

// A picture cut into a grid of equal cells, numbered row by row from the top-left from 0.
// Labels draw `<sprite=N>` from their sheet; images can show any cell.
class SpriteSheet {
public:
    std::string name;

    int count() const { return static_cast<int>(cells_.size()); }
    // The cell, or null when `index` is outside the sheet.
    std::shared_ptr<Sprite> Get(int index) const;
    const std::vector<std::shared_ptr<Sprite>>& cells() const { return cells_; }

    // Null, with an error naming the sheet, when the grid does not fit the picture.
    static std::shared_ptr<SpriteSheet> Create(const RgbaImage& image, int columns, int rows,
                                               std::string name);
    static std::shared_ptr<SpriteSheet> Create(std::vector<std::shared_ptr<Sprite>> cells, std::string name);
    static std::shared_ptr<SpriteSheet> Load(const std::string& path, int columns, int rows);

private:
    std::vector<std::shared_ptr<Sprite>> cells_;
};

}  // namespace engine
