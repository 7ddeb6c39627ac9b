#pragma once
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

protected:
    Graphic() : Component(false) {}

private:
    mutable Ref<RectTransform> rect_;
};

}  // namespace engine
