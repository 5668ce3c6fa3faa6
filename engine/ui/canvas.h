#pragma once
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_component.h"
#include "engine/ui/ui_enums.h"
#include "engine/ui/ui_fwd.h"

namespace Engine {

// The root of a UI tree (or a nested layer of one with its own sorting).
//
// A root canvas in screen space covers the screen: its rectangle is the screen size divided by
// the scale factor, and its world units are screen pixels, so an overlay canvas needs no camera.
// The scaler lives here: with ScaleWithScreenSize the scale factor blends the width and height
// ratios to the reference resolution in log space (matchWidthOrHeight 0 = width, 1 = height).
// Nested canvases take the root's scale; with overrideSorting they draw (and take input) at their
// own sorting order, otherwise at their parent's.
class Canvas : public Component {
    BOWFOLK_COMPONENT(Canvas)

public:
    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    CanvasScaleMode scaleMode() const { return scaleMode_; }
    void SetScaleMode(CanvasScaleMode mode);
    const Vector2& referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(const Vector2& v);
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float v);
    // The factor in use; settable for ConstantPixelSize (ScaleWithScreenSize computes it).
    float scaleFactor() const;
    void SetScaleFactor(float v);
    // This canvas's own order; see sortingOrderInHierarchy for the one it draws at.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int v);
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool v);
    // The camera of a camera-space or world-space canvas (the rendering layer's camera).
    IUiCamera* worldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(IUiCamera* camera);
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float v) { planeDistance_ = v; }

    bool isRootCanvas() const;
    // The outermost enabled canvas above (or this one).
    Canvas& rootCanvas();
    // The sorting order this canvas draws at: its own when root or overriding, else its parent's.
    int sortingOrderInHierarchy() const;
    // The camera that maps screen points for this canvas; null for overlay canvases (and for
    // camera canvases without a camera, which then behave as overlays).
    IUiCamera* eventCamera() const;
    RectTransform& rectTransform() const;

    // Lays out every canvas of the world now, so code can read positions the layout gives in the
    // same frame (also headless, where no frame draws). Nothing in a world without a UI.
    static void ForceUpdateCanvases(World& world);

    // Sizes and places a root screen-space canvas over a screen (the UI system calls it).
    void FitToScreen(float screenWidth, float screenHeight);

    void Visit(FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Canvas* ParentCanvas() const;
    void Changed();

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    CanvasScaleMode scaleMode_ = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution_{1080.0f, 1920.0f};
    float matchWidthOrHeight_ = 0.0f;
    float scaleFactor_ = 1.0f;
    float screenWidth_ = 0.0f;
    float screenHeight_ = 0.0f;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float planeDistance_ = 100.0f;
    Ref<IUiCamera> worldCamera_;
};

}  // namespace Engine
