#include "screens/battle/icon_in_world_pos.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace Bowfolk {

namespace {
constexpr float kPunch = 0.2f;
constexpr float kPunchTime = 1.0f;
constexpr int kPunchVibrato = 5;
constexpr float kPunchElasticity = 1.0f;
constexpr float kPause = 0.3f;
constexpr float kShrinkTime = 0.4f;
}  // namespace

bool IconInWorldPos::ScreenPointOf(Engine::World& world, const Engine::Vector3& at, Engine::Vector3& point) {
    const Engine::Camera* camera = Engine::Camera::main(world);
    if (!camera) return false;
    const Engine::Vector3 screen = camera->WorldToScreenPoint(at);
    // The battle screen is an overlay canvas: its world units are screen pixels.
    point = Engine::Vector3(screen.x, screen.y, 0.0f);
    return true;
}

void IconInWorldPos::Setup(Engine::Transform* target) {
    bossPos_ = target;
    LateUpdate();
}

void IconInWorldPos::LateUpdate() {
    Engine::Transform* target = bossPos_.Get();
    if (!target) return;
    Engine::Vector3 point;
    if (ScreenPointOf(world(), target->position(), point)) transform().SetPosition(point);
}

void IconInWorldPos::Hide() {
    if (hide_.IsActive()) return;
    Engine::GameObject& self = gameObject();
    hide_ = Engine::Tweens::CreateSequence(world());
    hide_
        .Append(Engine::Tweens::PunchScale(transform(), Engine::Vector3(kPunch, kPunch, kPunch), kPunchTime,
                                           kPunchVibrato, kPunchElasticity))
        .AppendInterval(kPause)
        .Append(Engine::Tweens::Scale(transform(), 0.0f, kShrinkTime).SetEase(Engine::Ease::InCirc))
        .AppendCallback([ref = Engine::Ref<Engine::GameObject>(&self)] {
            if (Engine::GameObject* icon = ref.Get()) Engine::Destroy(icon);
        });
    hide_.SetLink(self);
}

void IconInWorldPos::OnDestroy() {
    hide_.Kill();
}

}  // namespace Bowfolk
