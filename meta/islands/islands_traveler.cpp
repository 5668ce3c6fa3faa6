/*
 * Turns pointer drags into movement of a camera rig along z, within limits that depend on pack_
 * and index_. StartDragging stores the camera and both numbers and sets isActive_, after which
 * Update runs DragCamera once a frame. That method first moves or snaps the rig, then tests the
 * resulting z against two step lines; crossing one shifts the rig by kStep, changes index_ and has
 * the map and clouds follow. The screen is opened by a separate coroutine whose outcome the
 * dragging does not depend on.
 */
#include "meta/islands/islands_traveler.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/transform_tweens.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "meta/islands/islands_clouds.h"
#include "meta/islands/islands_map.h"
#include "screens/contracts/i_islands_screens.h"

namespace Bowfolk {

void IslandsTraveler::Inject(Engine::Injector& injector) {
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    // The map and clouds are replaced only when the injector has them, so references given through
    // Use survive an injector without them.
    if (auto map = injector.TryGet<IslandsMap>()) map_ = map.get();
    if (auto clouds = injector.TryGet<IslandsClouds>()) clouds_ = clouds.get();
}

void IslandsTraveler::Use(IslandsMap* map, IslandsClouds* clouds) {
    map_ = map;
    clouds_ = clouds;
}

void IslandsTraveler::Visit(Engine::FieldVisitor& v) {
    v.Field("cameraController", cameraController_);
    v.Field("cameraSpeed", cameraSpeed_);
    v.Field("magniteDistance", magniteDistance_);
}

void IslandsTraveler::InitializeTravel(Engine::Camera* camera, int pack, int index) {
    StartDragging(camera, pack, index);
    OpenScreen().Forget();
}

void IslandsTraveler::StartDragging(Engine::Camera* camera, int pack, int index) {
    camera_ = camera;
    pack_ = pack;
    index_ = index;
    isActive_ = true;
}

Engine::Task<void> IslandsTraveler::OpenScreen() {
    Thornvale::UI::UIController* ui = controllers_ ? controllers_->instance() : nullptr;
    if (!ui) {
        Engine::Log::Error("[IslandsTraveler] No screen controller; the islands screen does not open");
        co_return;
    }
    Thornvale::UI::UIScreen* screen =
        co_await ui->AddScreenAsync<Thornvale::UI::UIScreen>(std::string(IIslandsScreen::kAddressableKey));
    // Casting a null pointer gives null, so this one check covers both a screen that failed to
    // load and one of another type.
    auto* islands = dynamic_cast<IIslandsScreen*>(screen);
    if (!islands) {
        Engine::Log::Error("[IslandsTraveler] The islands screen could not be made; the map cannot be left");
        co_return;
    }
    islands->DragMode();
    ui->ShowScreen(screen);
}

float IslandsTraveler::RigZ() const {
    const Engine::GameObject* rig = cameraController_.Get();
    return rig ? rig->transform().position().z : 0.0f;
}

void IslandsTraveler::SetRigZ(float z) {
    if (Engine::GameObject* rig = cameraController_.Get()) {
        Engine::Vector3 p = rig->transform().position();
        p.z = z;
        rig->transform().SetPosition(p);
    }
}

void IslandsTraveler::Update() {
    if (isActive_) DragCamera();
}

void IslandsTraveler::DragCamera() {
    Engine::GameObject* rig = cameraController_.Get();
    Engine::Camera* camera = camera_.Get();
    if (!rig || !camera) return;
    const Engine::Input& input = world().GetOrCreateSystem<Engine::Input>();
    const Engine::Vector3 pointer = camera->ScreenToViewportPoint(input.mousePosition());
    // Without this, the first frame of a press would measure from where the previous drag ended
    // and the rig would jump.
    if (input.GetMouseButtonDown(0)) dragOrigin_ = pointer;
    const bool held = input.GetMouseButton(0);
    if (held) {
        dragCameraTween_.Kill();
        snapped_ = false;
        // Moving the pointer down raises z: at the default speed of 200, a drop of 0.1 in viewport
        // height since the last frame adds 20.
        float z = RigZ() + (dragOrigin_.y - pointer.y) * cameraSpeed_;
        // When pack_ + index_ is 1 or less, the lower limit equals kCurrentRest and there is no
        // way back; with index_ at 1, z stops at 25, short of the forward step line at 40.
        const float low = pack_ + index_ > 1 ? -70.0f : 15.0f;
        const float high = index_ == 1 ? 25.0f : 80.0f;
        SetRigZ(std::clamp(z, low, high));
        dragOrigin_ = pointer;
    } else if (!snapped_) {
        const float z = RigZ();
        // With the default distance of 20, the rig is caught between -5 and 35, or below -40.
        // Elsewhere it stays where it was released, and since snapped_ remains false the test
        // repeats next frame.
        if (z > kCurrentRest - magniteDistance_ && z < kCurrentRest + magniteDistance_) {
            dragCameraTween_ = Engine::Tweens::MoveZ(rig->transform(), kCurrentRest, kSnapSeconds)
                                   .SetEase(Engine::Ease::OutBack);
            snapped_ = true;
        } else if (z < magniteDistance_ + kPreviousRest) {
            dragCameraTween_ = Engine::Tweens::MoveZ(rig->transform(), kPreviousRest, kSnapSeconds)
                                   .SetEase(Engine::Ease::OutBack);
            snapped_ = true;
        }
    }
    const float z = RigZ();
    if (z <= -40.0f && pack_ + index_ >= 3) {
        // A snap still running would pull the rig back across the step it just made.
        dragCameraTween_.Kill();
        // A step back from -40 lands on 35 and a step forward from 40 lands on -35, both short of
        // the opposite line, so one step cannot set off its reverse.
        SetRigZ(z + kStep);
        --index_;
        Engine::Log::Info("[IslandsTraveler] Stepped back to the lands {} to {}", pack_ + index_ - 2,
                          pack_ + index_);
        if (IslandsMap* map = map_.Get()) map->ShowIslands();
        if (IslandsClouds* clouds = clouds_.Get()) clouds->CloseClouds(CloudsType::Closed, nullptr);
    } else if (z >= 40.0f && index_ <= 0) {
        dragCameraTween_.Kill();
        SetRigZ(z - kStep);
        ++index_;
        Engine::Log::Info("[IslandsTraveler] Stepped forward to the lands {} to {}", pack_ + index_ - 2,
                          pack_ + index_);
        if (IslandsMap* map = map_.Get()) map->ShowIslands();
        if (IslandsClouds* clouds = clouds_.Get()) clouds->OpenClouds(CloudsType::Open, 0.0f, nullptr);
    }
}

}  // namespace Bowfolk
