/*
 * Fits a screen-space root canvas to the screen and tells the UI system when layout or pointer
 * targets need rework. Setters store their value and mark one or the other dirty, which does
 * nothing while the world has no UiSystem. A nested canvas takes its scale and event camera from
 * the topmost enabled canvas above it, found by climbing through ParentCanvas.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_fields.h"
#include "engine/ui/ui_system.h"

namespace Engine {

void Canvas::Awake() {
    EnsureRectTransform(gameObject());
    // The first canvas brings the UI's frame work with it: layout, input and events.
    world().GetOrCreateSystem<EventSystem>();
}

void Canvas::OnEnable() {
    // Registering comes first because it creates the system if needed; Changed only looks it up,
    // so the first canvas's mark would otherwise be lost.
    world().GetOrCreateSystem<UiSystem>().RegisterCanvas(*this);
    Changed();
}

void Canvas::OnDisable() {
    if (auto* ui = world().TryGetSystem<UiSystem>()) ui->UnregisterCanvas(*this);
}

void Canvas::Changed() {
    // The scale and the render mode reach everything under the root canvas.
    if (auto* ui = world().TryGetSystem<UiSystem>()) ui->MarkCanvasLayoutDirty(transform());
}

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    Changed();
}
void Canvas::SetScaleMode(CanvasScaleMode mode) {
    scaleMode_ = mode;
    Changed();
}
void Canvas::SetReferenceResolution(const Vector2& v) {
    referenceResolution_ = v;
    Changed();
}
void Canvas::SetMatchWidthOrHeight(float v) {
    matchWidthOrHeight_ = Mathf::Clamp01(v);
    Changed();
}
void Canvas::SetScaleFactor(float v) {
    // Written as a negated test so that NaN is refused too; FitToScreen divides by the scale.
    if (!(v > 0.0f) || !std::isfinite(v)) return;
    scaleFactor_ = v;
    Changed();
}
// Sorting and cameras decide which graphic is on top under the pointer, not the layout.
void Canvas::SetSortingOrder(int v) {
    if (v == sortingOrder_) return;
    sortingOrder_ = v;
    if (auto* ui = world().TryGetSystem<UiSystem>()) ui->MarkTargetsDirty();
}
void Canvas::SetOverrideSorting(bool v) {
    if (v == overrideSorting_) return;
    overrideSorting_ = v;
    if (auto* ui = world().TryGetSystem<UiSystem>()) ui->MarkTargetsDirty();
}
void Canvas::SetWorldCamera(IUiCamera* camera) {
    worldCamera_ = camera;
    if (auto* ui = world().TryGetSystem<UiSystem>()) ui->MarkTargetsDirty();
}

RectTransform& Canvas::rectTransform() const {
    return EnsureRectTransform(gameObject());
}

Canvas* Canvas::ParentCanvas() const {
    // The climb starts at the parent, so a canvas never finds itself. Disabled canvases are passed
    // over, which makes a canvas with only disabled ones above it a root.
    for (Transform* t = transform().parent(); t; t = t->parent())
        for (Canvas* c : t->gameObject().GetComponents<Canvas>())
            if (c->enabled()) return c;
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    return ParentCanvas() == nullptr;
}

Canvas& Canvas::rootCanvas() {
    Canvas* c = this;
    while (Canvas* p = c->ParentCanvas()) c = p;
    return *c;
}

int Canvas::sortingOrderInHierarchy() const {
    // An override ends the climb here; without one the order comes from the nearest canvas above
    // that overrides, or from the root.
    if (overrideSorting_) return sortingOrder_;
    const Canvas* parent = ParentCanvas();
    return parent ? parent->sortingOrderInHierarchy() : sortingOrder_;
}

float Canvas::scaleFactor() const {
    const Canvas* parent = ParentCanvas();
    if (parent) return parent->scaleFactor();
    if (scaleMode_ == CanvasScaleMode::ConstantPixelSize || renderMode_ == RenderMode::WorldSpace)
        return scaleFactor_;
    // Before FitToScreen has recorded a screen size, or with an empty reference, the ratios below
    // have no usable logarithm.
    if (screenWidth_ <= 0.0f || screenHeight_ <= 0.0f || referenceResolution_.x <= 0.0f ||
        referenceResolution_.y <= 0.0f)
        return 1.0f;
    // Blending logarithms makes doubling and halving cancel out. A 1600 by 300 screen on an 800 by
    // 600 reference has ratios 2 and 0.5, logs 1 and -1; a match of 0.5 gives scale 1, where a
    // plain average would give 1.25.
    const float logWidth = std::log2(screenWidth_ / referenceResolution_.x);
    const float logHeight = std::log2(screenHeight_ / referenceResolution_.y);
    return std::exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight_));
}

IUiCamera* Canvas::eventCamera() const {
    const Canvas* root = this;
    while (const Canvas* p = root->ParentCanvas()) root = p;
    // The root's render mode decides, not this canvas's own.
    if (root->renderMode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
    return root->worldCamera_.Get();
}

void Canvas::ForceUpdateCanvases(World& world) {
    if (auto* ui = world.TryGetSystem<UiSystem>()) ui->UpdateLayout();
}

void Canvas::FitToScreen(float screenWidth, float screenHeight) {
    // Stored before the early return and before scaleFactor is called, which computes from these
    // two values.
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
    if (renderMode_ == RenderMode::WorldSpace || !isRootCanvas()) return;
    // World units of a screen-space canvas are pixels: the drawer of a camera canvas maps them
    // onto the camera's plane at planeDistance.
    const float scale = scaleFactor();
    RectTransform& rt = rectTransform();
    rt.SetAnchors(Vector2::zero(), Vector2::zero());
    rt.SetPivot(Vector2(0.5f, 0.5f));
    // At scale 2 a 1920 by 1080 screen gives a 960 by 540 rectangle, which the local scale brings
    // back to full size.
    rt.SetSizeDelta(Vector2(screenWidth / scale, screenHeight / scale));
    // Scale, position and rotation are written only when they differ, so fitting the same screen
    // again leaves them untouched.
    if (rt.localScale() != Vector3(scale, scale, scale)) rt.SetLocalScale(Vector3(scale, scale, scale));
    const Vector3 centre(screenWidth * 0.5f, screenHeight * 0.5f, 0.0f);
    if (rt.localPosition() != centre) rt.SetLocalPosition(centre);
    if (rt.localRotation() != Quaternion::identity()) rt.SetLocalRotation(Quaternion::identity());
}

void Canvas::Visit(FieldVisitor& v) {
    v.Field("renderMode", renderMode_);
    v.Field("scaleMode", scaleMode_);
    v.Field("referenceResolution", referenceResolution_);
    v.Field("matchWidthOrHeight", matchWidthOrHeight_);
    v.Field("scaleFactor", scaleFactor_);
    v.Field("sortingOrder", sortingOrder_);
    v.Field("overrideSorting", overrideSorting_);
    v.Field("planeDistance", planeDistance_);
    // Reading fills the fields without going through the setters, so the layout is marked here.
    if (v.IsReading()) Changed();
}

}  // namespace Engine
