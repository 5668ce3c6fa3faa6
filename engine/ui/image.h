#pragma once
#include <string>

#include "engine/ui/graphic.h"

namespace Engine {

// A sprite (or a plain colour when it has none) drawn over its rectangle: stretched, nine-sliced,
// tiled, or filled part way (progress bars, radial timers).
class Image : public Graphic {
    BOWFOLK_COMPONENT(Image)

public:
    const std::string& spriteName() const { return spriteName_; }
    void SetSpriteName(std::string name) { spriteName_ = std::move(name); }
    ImageType type() const { return type_; }
    void SetType(ImageType t) { type_ = t; }
    // 0..1, for Filled images.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    // Which edge (or, for radial fills, which side or corner) the fill starts from.
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int v) { fillOrigin_ = v; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v) { fillClockwise_ = v; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { preserveAspect_ = v; }

    void Visit(FieldVisitor& v) override;

private:
    std::string spriteName_;
    ImageType type_ = ImageType::Simple;
    float fillAmount_ = 1.0f;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace Engine
