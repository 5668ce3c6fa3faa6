/*
 * Presents a finished tier upgrade and animates the popup in and out. Setup fills the texts and
 * icon; OnStartShow remembers the background's colour and puts background and panel in their
 * hidden state, and the show sequence tweens from there to the remembered colour and full scale.
 * The close sequence takes both back to the hidden state. Each widget reference is checked before
 * use, so a template that lacks one skips just that part.
 */
#include "screens/menu/ui_units_level_up_popup.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/color_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Bowfolk {

namespace {
const Engine::Color kClear(0.0f, 0.0f, 0.0f, 0.0f);
}  // namespace

void UIUnitsLevelUpPopup::Visit(Engine::FieldVisitor& v) {
    UIPopupScreen::Visit(v);
    v.Field("unitIcon", unitIcon_);
    v.Field("levelLabel", levelLabel_);
    v.Field("prevPowerLabel", prevPowerLabel_);
    v.Field("currentPowerLabel", currentPowerLabel_);
    v.Field("closeButton", closeButton_);
    v.Field("background", background_);
    v.Field("rewardPanel", rewardPanel_);
    // The timings and the elastic shape are template data, so the feel of the popup can be tuned
    // without touching the sequences below.
    v.Field("animateBackgroundTime", animateBackgroundTime_);
    v.Field("showScaleTime", showScaleTime_);
    v.Field("showAmplitude", showAmplitude_);
    v.Field("showPeriod", showPeriod_);
    v.Field("hideScaleTime", hideScaleTime_);
    v.Field("hideBackgroundTime", hideBackgroundTime_);
    v.Field("afterCloseDelay", afterCloseDelay_);
}

void UIUnitsLevelUpPopup::Awake() {
    if (Engine::Button* close = closeButton_.Get())
        connections_.Add(close->onClick().Subscribe([this] { Close(false); }));
}

void UIUnitsLevelUpPopup::Setup(const std::string& icon, int barLevel, int prevPower, int currentPower) {
    if (Engine::Image* image = unitIcon_.Get(); image && !icon.empty()) image->SetSpriteName(icon);
    // barLevel counts from zero, so 0 reads "Tier 1" and 4 reads "Tier 5". It is widened to 64
    // bits before the addition, so the largest int cannot overflow.
    if (Engine::Text* label = levelLabel_.Get())
        label->SetText(fmt::format("Tier {}", int64_t{barLevel} + 1));
    if (Engine::Text* label = prevPowerLabel_.Get()) label->SetText(fmt::format("{}", prevPower));
    if (Engine::Text* label = currentPowerLabel_.Get()) label->SetText(fmt::format("{}", currentPower));
}

void UIUnitsLevelUpPopup::OnStartShow() {
    if (Engine::Image* dimmer = background_.Get()) {
        // The colour has to be read before it is cleared: the other way round, the show tween
        // would aim at full transparency and the background would never darken.
        backgroundColor_ = dimmer->color();
        dimmer->SetColor(kClear);
    }
    // The panel starts at scale zero because the show tween only names its end value, 1.
    if (Engine::RectTransform* panel = rewardPanel_.Get()) panel->SetLocalScale(Engine::Vector3::zero());
}

Engine::Sequence UIUnitsLevelUpPopup::PlayShowAnimation() {
    Engine::Sequence sequence = UIPopupScreen::PlayShowAnimation();
    if (Engine::Image* dimmer = background_.Get())
        sequence.Append(Engine::Tweens::ToColor(*dimmer, backgroundColor_, animateBackgroundTime_));
    // Joined rather than appended, so the panel grows while the background darkens; with the
    // default times both take half a second. The elastic ease overshoots full size before it
    // settles.
    if (Engine::RectTransform* panel = rewardPanel_.Get())
        sequence.Join(Engine::Tweens::Scale(*panel, 1.0f, showScaleTime_)
                          .SetEase(Engine::Ease::OutElastic, showAmplitude_, showPeriod_));
    return sequence;
}

Engine::Sequence UIUnitsLevelUpPopup::PlayCloseAnimation() {
    Engine::Sequence sequence = UIPopupScreen::PlayCloseAnimation();
    // Here the panel's shrink is the appended step and the fade is joined to it, so both leave
    // together, by default in 0.2 seconds.
    if (Engine::RectTransform* panel = rewardPanel_.Get())
        sequence.Append(Engine::Tweens::Scale(*panel, 0.0f, hideScaleTime_).SetEase(Engine::Ease::InSine));
    if (Engine::Image* dimmer = background_.Get())
        sequence.Join(Engine::Tweens::ToColor(*dimmer, kClear, hideBackgroundTime_));
    return sequence;
}

}  // namespace Bowfolk
