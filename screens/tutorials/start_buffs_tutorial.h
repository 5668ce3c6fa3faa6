#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/routines/routine.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"
#include "framework/ui/ui_screen.h"

namespace Engine {
class Image;
class Prefs;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}

namespace Bowfolk {

class StartBuffsScreen;
namespace StartBuffs {
class StartBuff;
}

// Teaches the start buffs once, over the open start-buffs screen: the screen's close button and
// offer go, only the template's target buff answers and is free, and a pulsing finger rests on it
// until it is taken; then every buff answers again, the close button comes back and
// "StartBuffsTutorialShown" is stored, so the lesson never repeats. A level left before the buff
// was taken stores nothing and teaches again next time.
class StartBuffsTutorial final : public Thornvale::UI::UIScreen {
    BOWFOLK_COMPONENT(StartBuffsTutorial)

public:
    static constexpr float kFingerShowTime = 0.5f;
    static constexpr float kFingerHideTime = 0.3f;

    // Whether the lesson is running (buffs restricted, finger up).
    bool IsTeaching() const { return teaching_; }
    int32_t targetBuffIndex() const { return targetBuffIndex_; }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine TutorialRoutine();
    // The target buff, or null (with one error naming the template) when the index misses the list.
    StartBuffs::StartBuff* ValidTarget(StartBuffsScreen& screen) const;
    void SetAllInteractable(bool interactable) const;
    // The buffs screen went before its buff was taken: the buffs answer again, nothing is stored.
    void Abandon();
    bool TutorialShown() const;

    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    std::shared_ptr<Engine::Prefs> prefs_;
    // --- the template: Setup
    int32_t targetBuffIndex_ = 0;
    // The finger's local position on the target buff.
    Engine::Vector3 fingerTutorialOffset_;
    // --- the template: References
    Engine::Ref<Engine::Image> finger_;
    // --- state
    Engine::Ref<StartBuffsScreen> startBuffsScreen_;
    Engine::Tween fingerTween_;
    bool teaching_ = false;
};

}  // namespace Bowfolk
