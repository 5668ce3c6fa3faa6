/*
 * Fills a loot card and runs its appearance as one tween sequence. ShowCard and AnimateResult
 * differ only in delay, effects and speed; both go through PlayAppearance, which puts the card in
 * its start pose and stores the new sequence in appearance_. Hide, a replay and destruction stop
 * that sequence through KillAppearance, so two do not drive the card at once. The widget
 * references may be empty: each is checked, and its part of the effect is skipped.
 */
#include "economy/chests/loot_card.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/world.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/color_tweens.h"
#include "engine/tween/easing.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace Meta::LootCards {

void LootCard::Setup(const std::string& logo, const std::string& name, int32_t count,
                     const std::string& countPrefix) {
    if (Engine::Image* image = lootLogo_.Get()) image->SetSpriteName(logo);
    if (Engine::Text* text = nameText_.Get()) text->SetText(name);
    if (Engine::Text* text = countText_.Get()) text->SetText(fmt::format("{0}{1}", countPrefix, count));
}

void LootCard::ShowCard() {
    PlayAppearance(true, 0.0f, showAnimationSpeed_);
}

void LootCard::AnimateResult(float delay, bool withEffects) {
    PlayAppearance(withEffects, delay, resultAnimationSpeed_);
}

void LootCard::Hide() {
    KillAppearance();
    SetParticleShown(false);
    if (Engine::CanvasGroup* group = canvasGroup_.Get()) group->SetAlpha(0.0f);
}

void LootCard::KillAppearance() {
    if (appearance_.IsActive()) appearance_.Kill();
    appearance_ = Engine::Sequence();
}

void LootCard::SetParticleShown(bool shown) {
    if (Engine::GameObject* particle = appearanceParticle_.Get()) particle->SetActive(shown);
}

void LootCard::PlayAppearance(bool withEffects, float delay, float speed) {
    KillAppearance();
    // The start pose is set here, before the delay runs, so a card with a canvas group is already
    // invisible while it waits. Switching the particle off lets the callback below switch it on
    // again in a replay.
    SetParticleShown(false);
    Engine::CanvasGroup* group = canvasGroup_.Get();
    if (group) group->SetAlpha(0.0f);
    transform().SetLocalScale(Engine::Vector3(startScale_, startScale_, startScale_));
    Engine::Image* cover = cover_.Get();
    if (cover) cover->SetColor(cover->color().WithAlpha(startCoverFade_));

    // A speed of 0 or less would stretch the appearance forever: it then plays at once.
    const float rate = speed > 0.0f ? speed : 1.0f;
    // Times are divided by the speed: a punchTime of 0.44 at speed 2.2 gives 0.2. Negative times
    // count as 0.
    const float d = std::max(punchTime_, 0.0f) / rate;
    const float a = std::max(appearanceTime_, 0.0f) / rate;

    Engine::Sequence sequence = Engine::Tweens::CreateSequence(world());
    sequence.SetEase(Engine::Ease::Linear);
    sequence.SetLink(gameObject());
    if (delay > 0.0f) sequence.AppendInterval(delay);
    sequence.Append(Engine::Tweens::Scale(transform(), minScale_, a));
    if (group) sequence.Join(Engine::Tweens::Fade(*group, 1.0f, a));
    // Sits between the two scalings, so the particle comes on when the card has reached minScale.
    if (withEffects) sequence.AppendCallback([this] { SetParticleShown(true); });
    sequence.Append(Engine::Tweens::Scale(transform(), 1.0f, d));
    if (cover) {
        // Joined right after the scaling back to 1, so the flash runs alongside it and lasts as
        // long: with d = 0.2 the cover brightens for 0.05 and fades for 0.15.
        Engine::Sequence flash = Engine::Tweens::CreateSequence(world());
        flash.SetLink(gameObject());
        flash.Append(Engine::Tweens::Fade(*cover, 1.0f, 0.25f * d).SetEase(Engine::Ease::OutCubic));
        flash.Append(Engine::Tweens::Fade(*cover, 0.0f, 0.75f * d).SetEase(Engine::Ease::InCubic));
        sequence.Join(flash);
    }
    appearance_ = sequence;
}

void LootCard::OnDestroy() {
    KillAppearance();
}

void LootCard::Visit(Engine::FieldVisitor& v) {
    v.Field("canvasGroup", canvasGroup_);
    v.Field("lootLogo", lootLogo_);
    v.Field("nameText", nameText_);
    v.Field("countText", countText_);
    v.Field("cover", cover_);
    v.Field("appearanceParticle", appearanceParticle_);
    v.Field("startScale", startScale_);
    v.Field("minScale", minScale_);
    v.Field("startCoverFade", startCoverFade_);
    v.Field("appearanceTime", appearanceTime_);
    v.Field("punchTime", punchTime_);
    v.Field("showAnimationSpeed", showAnimationSpeed_);
    v.Field("resultAnimationSpeed", resultAnimationSpeed_);
}

}  // namespace Meta::LootCards
