#pragma once
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A sprite (or a plain colour when it has none) stretched over its rectangle. Sliced images keep
// the sprite's border at its size (scaled down together when the rectangle is too small) and
// stretch the middle. Filled images show only `fillAmount` of the whole sprite: from the left or
// right, from the bottom or top, or as a sweep around the centre starting at the bottom.
class Image final : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    enum class FillOrigin { Start = 0, End = 1 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Start;
    bool fillClockwise = true;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }

    // Sizes the rectangle to the sprite's pixel size (in canvas units), keeping the anchors.
    void SetNativeSize();

    void Populate(UiMesh& mesh) override;

protected:
    void AppendState(std::vector<std::uint8_t>& state) override;

private:
    void PopulateSliced(UiMesh& mesh, const Rect& r, Color c) const;
    void PopulateRadial(UiMesh& mesh, const Rect& r, const AtlasRegion& region, Color c) const;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
