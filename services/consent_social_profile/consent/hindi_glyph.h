#pragma once
#include "engine/core/component.h"
#include "engine/scene/component_registry.h"

namespace UCM {

// Put beside a Text whose Hindi is written in Unicode but drawn in a legacy Devanagari font: it
// converts the text to that font's glyph codes once, when the object is created.
class hindiGlyph final : public Engine::Component {
    BOWFOLK_COMPONENT(hindiGlyph)

public:
    void Awake() override;
    bool converted() const { return converted_; }

private:
    bool converted_ = false;
};

}  // namespace UCM
