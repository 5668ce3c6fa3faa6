/*
 * Tells the player how far the near edge of the enemy's forward group lies from the camera, on a
 * label that fades in and out. Setup stores the army and raises setup_; from then on Update
 * chooses between ShowPanel and HidePanel. SetActiveByGame only steers that choice through
 * hiddenForAiming_, which starts true, so nothing shows until the game allows it. panelVisible_
 * holds the wanted state, not the state of the running fade.
 */
#include "screens/battle/ui_distance_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/armies/battle_army.h"
#include "battle/armies/battle_group.h"
#include "battle/scene/camera_controller.h"
#include "battle/sides/ai_army_service.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/render/camera.h"
#include "engine/routines/owner.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/color_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Bowfolk {

namespace {
constexpr float kFadeTime = 0.5f;
constexpr int kEdgeMargin = 100;
}  // namespace

void UIDistancePanel::Inject(Engine::Injector& injector) {
    // Assigned only when the container has a camera, so one given through UseCamera is not
    // overwritten with nothing.
    if (auto camera = injector.TryGet<CameraController>()) camera_ = camera.get();
}

void UIDistancePanel::UseCamera(CameraController* camera) {
    camera_ = camera;
}

void UIDistancePanel::Visit(Engine::FieldVisitor& v) {
    v.Field("hideDistance", hideDistance_);
    v.Field("distanceTMP", distanceTMP_);
    v.Field("panel", panel_);
    v.Field("panelGroup", panelGroup_);
    v.Field("heightReference", heightReference_);
    v.Field("button", button_);
}

void UIDistancePanel::Awake() {
    if (Engine::Button* b = button_.Get())
        connections_.Add(b->onClick().Subscribe([this] { onClicked_.Invoke(); }));
}

void UIDistancePanel::SetPeekEnabled(bool enabled) {
    if (Engine::Button* b = button_.Get()) b->SetInteractable(enabled);
}

void UIDistancePanel::Setup(const std::shared_ptr<AIArmyService>& armyService) {
    feature_ = armyService;
    gameObject().SetActive(true);
    // On a first setup this return leaves setup_ false, and Update keeps doing nothing.
    if (!armyService || armyService->CurrentUnitsCount() < 1) {
        HidePanel();
        return;
    }
    if (Engine::RectTransform* label = panel_.Get()) label->gameObject().SetActive(false);
    // The army's foremost group is read afresh every frame, so a change of the army needs no handler.
    army_ = armyService->BattleArmy();
    setup_ = true;
}

void UIDistancePanel::SetActiveByGame(bool active) {
    // True shows nothing by itself; the next Update does so if the army is far enough away.
    hiddenForAiming_ = !active;
    if (!active) HidePanel();
}

// With a height of 1080 and a reference of 100, a camera at y 5 gives -54. At y 50 the raw value
// is -540, which is clamped to -440 (half of 1080 is 540, less the margin of 100).
float UIDistancePanel::LabelY(float cameraY, int screenHeight, float heightReference) {
    // A zero or negative reference would divide by zero or flip the direction, so 100 stands in.
    const float reference = heightReference > 0.0f ? heightReference : 100.0f;
    const float y = -(cameraY * static_cast<float>(screenHeight)) / reference;
    const float half = static_cast<float>(screenHeight / 2);
    const float low = -half + kEdgeMargin;
    const float high = half - kEdgeMargin;
    // Below a height of 200 the limits cross, and std::clamp is undefined for that. A height of
    // 150 gives low 25 and high -25, so the label is centred at 0.
    return low <= high ? std::clamp(y, low, high) : 0.0f;
}

// On false the output is left as it was, so callers must check the result first.
bool UIDistancePanel::CameraPosition(Engine::Vector3& position) const {
    if (const CameraController* camera = camera_.Get()) {
        position = camera->transform().position();
        return true;
    }
    if (const Engine::Camera* main = Engine::Camera::main(world())) {
        position = main->transform().position();
        return true;
    }
    return false;
}

void UIDistancePanel::Update() {
    if (!setup_) return;
    const std::shared_ptr<Armies::BattleArmy> army = army_.lock();
    if (!army || !army->IsAlive()) return;
    const Armies::BattleGroup* group = army->ForwardGroup();
    Engine::Vector3 camera;
    if (!group || !CameraPosition(camera)) return;
    const Engine::Bounds bounds = group->GetBounds();
    // Centre minus extent is the group's left edge. A centre at 60, an extent of 5 and a camera at
    // 10 give 45, which is above the default 20 and reads "45 m". The cast drops the fraction, and
    // a distance of exactly hideDistance_ hides the label.
    const float d = (bounds.center().x - bounds.extents().x) - camera.x;
    if (d > hideDistance_ && !hiddenForAiming_) {
        if (Engine::RectTransform* label = panel_.Get()) {
            const Engine::Camera* main = Engine::Camera::main(world());
            const int height = main ? main->screenHeight() : Engine::Camera::kDefaultScreenHeight;
            Engine::Vector2 at = label->anchoredPosition();
            at.y = LabelY(camera.y, height, heightReference_);
            label->SetAnchoredPosition(at);
        }
        if (Engine::Text* text = distanceTMP_.Get())
            text->SetText(std::to_string(static_cast<int>(d)) + " m");
        ShowPanel();
    } else {
        HidePanel();
    }
}

void UIDistancePanel::ShowPanel() {
    // Update calls this every frame the label should show; without the early return the fade would
    // restart each time.
    if (panelVisible_) return;
    panelVisible_ = true;
    if (Engine::RectTransform* label = panel_.Get()) label->gameObject().SetActive(true);
    Engine::CanvasGroup* group = panelGroup_.Get();
    if (!group) return;
    // A fade-out still running would go on writing the alpha against the new fade.
    fade_.Kill();
    group->SetAlpha(0.0f);
    fade_ = Engine::Tweens::Fade(*group, 1.0f, kFadeTime).SetEase(Engine::Ease::OutQuad);
}

void UIDistancePanel::HidePanel() {
    if (!panelVisible_) return;
    panelVisible_ = false;
    Engine::CanvasGroup* group = panelGroup_.Get();
    fade_.Kill();
    if (!group) {
        if (Engine::RectTransform* label = panel_.Get()) label->gameObject().SetActive(false);
        return;
    }
    // The label object stays active until the fade has ended, because switching it off now would
    // cut the fade short.
    fade_ = Engine::Tweens::Fade(*group, 0.0f, kFadeTime).SetEase(Engine::Ease::InQuad);
    fade_.OnComplete(Engine::Owner(*this).Bind([this] {
        // A show that came in between wins.
        if (panelVisible_) return;
        if (Engine::RectTransform* label = panel_.Get()) label->gameObject().SetActive(false);
    }));
}

void UIDistancePanel::OnDestroy() {
    // Stops a running fade from outliving the component.
    fade_.Kill();
}

}  // namespace Bowfolk
