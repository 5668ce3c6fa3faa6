/*
 * Keeps the bar's width, its trailing bar and the unit count in step with the owners given to
 * Setup. A change event leads to UpdateOwnersInfo, which sums the owners afresh, so nothing
 * accumulates between events; DoAnimation then turns units or health into a share and starts the
 * tweens. The event handlers capture this, so the connections must not outlive the component.
 */
#include "screens/battle/ui_health_bar.h"

#include <algorithm>
#include <cmath>

#include "battle/sides/i_units_owner.h"
#include "engine/math/mathf.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/ui/rect_tweens.h"

namespace Bowfolk {

namespace {
constexpr float kShakeTime = 0.5f;
constexpr int kShakeVibrato = 50;
constexpr float kShakeRandomness = 180.0f;
}  // namespace

void UIHealthBar::Visit(Engine::FieldVisitor& v) {
    v.Field("unitsCount", unitsCount_);
    v.Field("icon", icon_);
    v.Field("healthBar", healthBar_);
    v.Field("whiteBar", whiteBar_);
    v.Field("waitTime", waitTime_);
    v.Field("minWidth", minWidth_);
    v.Field("maxWidth", maxWidth_);
}

float UIHealthBar::Share(float part, float whole) {
    // The negated comparison also catches a NaN whole, since comparing with NaN gives false.
    if (!(whole > 0.0f) || std::isnan(part)) return 0.0f;
    return Engine::Mathf::Clamp01(part / whole);
}

float UIHealthBar::DurationFor(float waitTime, float currentWidth, float newWidth) {
    if (!(newWidth > 0.0f)) return 0.0f;
    // Shrinking takes longer than waitTime and growing takes less: with 0.5 s, going from 385 to
    // 215 takes 0.5 * 385 / 215, about 0.9 s, and going back about 0.28 s.
    return std::max(0.0f, waitTime * currentWidth / newWidth);
}

void UIHealthBar::Setup(std::vector<IUnitsOwner*> owners, const std::string& icon, bool onlyCountAsPercent) {
    // Without this, a second Setup would leave the former owners still triggering recounts.
    ownerConnections_.Clear();
    unitsOwners_.clear();
    width_ = maxWidth_ - minWidth_;
    int count = 0;
    for (IUnitsOwner* owner : owners) {
        if (!owner) continue;
        unitsOwners_.emplace_back(owner);
        ownerConnections_.Add(owner->OnUnitsStateChanged().Subscribe([this] { UpdateOwnersInfo(); }));
        count += owner->CurrentUnitCount();
    }
    if (Engine::Text* text = unitsCount_.Get()) text->SetText(std::to_string(std::max(count, 0)));
    // Must be set before UpdateOwnersInfo runs below, because the measure is chosen from it.
    onlyCountAsPercent_ = onlyCountAsPercent;
    if (Engine::Image* image = icon_.Get(); image && !icon.empty()) image->SetSpriteName(icon);
    UpdateOwnersInfo();
}

void UIHealthBar::UpdateOwnersInfo() {
    float maxHealth = 0.0f;
    float health = 0.0f;
    int current = 0;
    int total = 0;
    // A side destroyed mid-battle counts as nothing left.
    for (const auto& ref : unitsOwners_) {
        IUnitsOwner* owner = ref.Get();
        if (!owner) continue;
        maxHealth += owner->MaxHealth();
        health += owner->Health();
        current += owner->CurrentUnitCount();
        total += owner->TotalUnitCount();
    }
    DoAnimation(health, maxHealth, current, total);
}

void UIHealthBar::DoAnimation(float currentHealth, float maxHealth, int unitCount, int totalUnitsCount) {
    const float percent = onlyCountAsPercent_
                              ? Share(static_cast<float>(unitCount), static_cast<float>(totalUnitsCount))
                              : Share(currentHealth, maxHealth);
    DoAnimation(percent, unitCount);
}

void UIHealthBar::DoAnimation(float percent, int unitCount) {
    if (barTween_.IsActive()) {
        barTween_.Kill();
        barBackTween_.Kill();
    }
    // Completed rather than killed, so the next shake does not start from a displaced anchor.
    if (barShake_.IsActive()) barShake_.Complete();
    if (Engine::Text* text = unitsCount_.Get()) text->SetText(std::to_string(std::max(unitCount, 0)));
    Engine::RectTransform* bar = healthBar_.Get();
    if (!bar) return;
    const float clamped = std::isnan(percent) ? 0.0f : Engine::Mathf::Clamp01(percent);
    // With the default widths, a share of 0.5 gives 0.5 * 340 + 45 = 215, and an empty side still
    // shows a bar 45 wide.
    const float newWidth = clamped * static_cast<float>(width_) + static_cast<float>(minWidth_);
    // Measured from the width on screen, which may be midway through an interrupted change.
    const float duration = DurationFor(waitTime_, bar->sizeDelta().x, newWidth);
    const Engine::Vector2 size(newWidth, static_cast<float>(heigth_));
    barTween_ = Thornvale::UI::RectTweens::SizeTo(*bar, size, duration).SetEase(Engine::Ease::OutQuad);
    barShake_ =
        Thornvale::UI::RectTweens::ShakeAnchor(*bar, kShakeTime, Engine::Vector2(0.0f, 5.0f), kShakeVibrato,
                                               kShakeRandomness, true, true, shakeRandom_);
    // The trail waits out the main bar's duration, then takes as long again: 0.9 s for the bar
    // means the trail settles after about 1.8 s.
    if (Engine::RectTransform* white = whiteBar_.Get())
        barBackTween_ = Thornvale::UI::RectTweens::SizeTo(*white, size, duration)
                            .SetDelay(duration)
                            .SetEase(Engine::Ease::InQuad);
}

void UIHealthBar::OnDestroy() {
    ownerConnections_.Clear();
    barTween_.Kill();
    barBackTween_.Kill();
    barShake_.Kill();
}

}  // namespace Bowfolk
