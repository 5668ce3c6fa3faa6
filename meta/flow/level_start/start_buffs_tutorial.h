#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_screen.h"

namespace Engine {
class GameObject;
class Prefs;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}
namespace Bowfolk::StartBuffs {
class StartBuff;
class StartBuffsScreen;
}  // namespace Bowfolk::StartBuffs

namespace Bowfolk {

// Teaches the start buffs once, over the open start-buffs screen: only the taught buff answers,
// it is free, a pointer rests on its button (at the template's offset, beside the button's label)
// until it is taken; then every buff answers again, the screen's close button comes back and
// "StartBuffsTutorialShown" is stored, so the lesson never repeats.
class StartBuffsTutorial final : public Thornvale::UI::UIScreen {
    BOWFOLK_COMPONENT(StartBuffsTutorial)

public:
    // Whether the lesson is running (buffs restricted, pointer up).
    bool IsTeaching() const { return teaching_; }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnScreenShown() override;
    void Update() override;

private:
    // Restricts the buffs; false (and the tutorial closes) when there is nothing to teach.
    bool Begin();
    // Gives the buffs and the close button back, stores the lesson as taught and closes.
    void Finish();
    // Releases the buffs without storing the lesson (the buffs screen went first).
    void Abandon();
    ::Bowfolk::StartBuffs::StartBuff* TaughtBuff() const;
    void SetAllInteractable(bool interactable) const;

    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    std::shared_ptr<Engine::Prefs> prefs_;
    Engine::Ref<::Bowfolk::StartBuffs::StartBuffsScreen> buffsScreen_;
    Engine::Ref<Engine::GameObject> pointer_;
    // Where the pointer rests in the taught button's own space: off the label it points past.
    Engine::Vector3 fingerTutorialOffset_;
    int32_t taughtBuff_ = 0;
    bool teaching_ = false;
};

}  // namespace Bowfolk
