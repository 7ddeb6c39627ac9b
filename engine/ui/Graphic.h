#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class RectTransform;

// Something a canvas draws inside a RectTransform: an image or a text label. A graphic that is
// enabled, active and a `raycastTarget` catches the pointer over its rectangle; one that is not
// lets pointer events through to what lies below.
class Graphic : public Component {
public:
    Color color = Color::white;
    bool raycastTarget = true;

    // The rectangle on the same object (added when missing).
    RectTransform* rectTransform() const;

    // Appends the geometry in the rectangle's local units, coloured with drawColor().
    virtual void Populate(UiMesh& mesh) = 0;

    // Multiplies `color` when drawn; buttons set it for their pressed and disabled looks.
    Color tint = Color::white;
    Color drawColor() const;

    void Awake() override;

    // What the canvas draws of this graphic at `opacity`, in screen pixels. It is made again only
    // when the pose, the opacity or what Populate reads has changed; `remade` says whether it was.
    // `scratch` is the caller's buffer, reused from graphic to graphic.
    const UiMesh& CanvasMesh(float opacity, std::vector<std::uint8_t>& scratch, bool& remade);

protected:
    Graphic() : Component(false) {}

    // Appends, as bytes, what Populate reads besides the rectangle and drawColor(): the canvas
    // makes a graphic's geometry again only when its state changes.
    virtual void AppendState(std::vector<std::uint8_t>& state) { (void)state; }
    template <class T>
    static void Put(std::vector<std::uint8_t>& state, const T& value) {
        const size_t at = state.size();
        state.resize(at + sizeof(T));
        std::memcpy(state.data() + at, &value, sizeof(T));
    }

private:
    // What the canvas drew last, in screen pixels, and what it was made from.
    struct Drawn {
        bool valid = false;
        unsigned poseVersion = 0;
        float opacity = 0.0f;
        std::vector<std::uint8_t> state;
        UiMesh mesh;
    };
    Drawn drawn_;
    mutable Ref<RectTransform> rect_;
};

}  // namespace engine
