/*
 * Shows a path as a row of dots that creep along it. The first enable creates the sprites as
 * children of this object, and each Update places the visible ones on the path and hides the rest.
 * SetColor does not touch the sprites: it tweens color_, which Update reads every frame.
 */
#include "battle/units/projectiles/trajectory.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/tweens.h"

namespace Bowfolk {

// Values are taken as read; the guards against a zero step or a draw time that is not finite sit
// where they are used.
void Trajectory::Visit(Engine::FieldVisitor& v) {
    v.Field("dotTemplate", dotTemplate_);
    v.Field("step", step_);
    v.Field("stepForward", stepForward_);
    v.Field("drawTime", drawTime_);
    Engine::VisitValue(v, "transparencyCurve", transparencyCurve_);
    Engine::VisitValue(v, "sizeCurve", sizeCurve_);
    v.Field("spriteScale", spriteScale_);
    v.Field("animationSpeed", animationSpeed_);
    v.Field("colorChangeDuration", colorChangeDuration_);
    v.Field("spritesAlpha", spritesAlpha_);
    v.Field("dotCount", dotCount_);
    v.Field("color", color_);
}

int Trajectory::VisibleCount() const {
    if (!(step_ > 0.0f) || !std::isfinite(drawTime_)) return 0;
    const float count = drawTime_ / step_;
    // A drawTime_ of 1.1 with a step_ of 0.25 gives 4.4, so 4 dots, or fewer if fewer sprites
    // exist. A negative draw time gives none.
    return std::clamp(static_cast<int>(count), 0, static_cast<int>(sprites_.size()));
}

void Trajectory::OnEnable() {
    if (!dotsCreated_) CreateDots();
}

void Trajectory::CreateDots() {
    // The dots are made once, so later changes to dotCount_ or dotTemplate_ do not affect them.
    dotsCreated_ = true;
    auto& instantiator = world().GetOrCreateSystem<Engine::TemplateInstantiator>();
    for (int i = 0; i < dotCount_; ++i) {
        Engine::SpriteRenderer* sprite = nullptr;
        if (!dotTemplate_.empty()) {
            Engine::InstantiateOptions options;
            options.parent = &transform();
            Engine::GameObject* dot = instantiator.Instantiate(dotTemplate_, options);
            sprite = dot ? dot->GetComponentInChildren<Engine::SpriteRenderer>(true) : nullptr;
            if (dot && !sprite) {
                Engine::Log::Error("[Trajectory] The dot template '{}' has no sprite; plain dots stand in",
                                   dotTemplate_);
                Engine::Destroy(dot);
            }
            // One error for the template is enough: plain dots for the rest.
            if (!sprite) dotTemplate_.clear();
        }
        // Also catches the dot whose template has just failed, so the row still gets dotCount_
        // sprites.
        if (!sprite) {
            Engine::GameObject* dot = world().CreateGameObject("Dot", &transform());
            sprite = dot->AddComponent<Engine::SpriteRenderer>();
        }
        sprite->gameObject().SetActive(false);
        sprites_.emplace_back(sprite);
    }
}

void Trajectory::Update() {
    // Without a path the dots keep the state they had.
    if (!path_) return;
    const int count = VisibleCount();
    const float time = world().time().time();
    // Runs from 0 up to step_ and starts over: with step_ 0.25 and speed 1, time 2.6 gives 0.1.
    // When drawTime_ is a whole number of steps, each dot has then reached the next one's place,
    // so the restart does not show.
    const float phase = step_ > 0.0f ? std::fmod(time * animationSpeed_, step_) : 0.0f;
    for (int i = 0; i < static_cast<int>(sprites_.size()); ++i) {
        Engine::SpriteRenderer* sprite = sprites_[static_cast<size_t>(i)].Get();
        if (!sprite) continue;
        if (i >= count) {
            sprite->gameObject().SetActive(false);
            continue;
        }
        sprite->gameObject().SetActive(true);
        // With 4 dots, drawTime_ 1 and phase 0.1, dot 2 gets 0.1 + 2/4 = 0.6. count is at least 1
        // here, as a count of 0 has already sent every dot to the branch above.
        const float a = phase + (static_cast<float>(i) / static_cast<float>(count)) * drawTime_;
        const float along = drawTime_ != 0.0f ? a / drawTime_ : 0.0f;
        Engine::Vector3 position =
            path_->Evaluate(a + 0.2f) - Engine::Vector3(0.0f, 0.0f, 1.0f) * stepForward_;
        if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) {
            // Hidden for this frame only; the next Update shows the dot again if its point is
            // finite.
            sprite->gameObject().SetActive(false);
            continue;
        }
        sprite->transform().SetPosition(position);
        Engine::Color c = color_;
        // The curve gives transparency: with spritesAlpha_ 0.8, a value of 0.25 leaves 0.6, and 1
        // hides the dot. The alpha of color_ itself is overwritten.
        c.a = Engine::Mathf::Lerp(spritesAlpha_, 0.0f,
                                  Engine::Mathf::Clamp01(transparencyCurve_.Evaluate(along)));
        sprite->SetColor(c);
        sprite->transform().SetLocalScale(Engine::Vector3::one() *
                                          (spriteScale_ * sizeCurve_.Evaluate(along)));
    }
}

void Trajectory::SetColor(const Engine::Color& color) {
    // Two running tweens would both write color_. The new one starts from the colour reached so
    // far, so a change midway does not jump.
    colorTween_.Kill();
    colorTween_ = Engine::Tweens::To<Engine::Color>(
        world(), [this] { return color_; }, [this](const Engine::Color& c) { color_ = c; }, color,
        colorChangeDuration_);
    colorTween_.SetLink(gameObject());
}

void Trajectory::OnDestroy() {
    // The tween's callbacks capture this component, so it must not run on after it.
    colorTween_.Kill();
}

}  // namespace Bowfolk
