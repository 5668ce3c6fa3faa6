#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/routines/task.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine
namespace Bowfolk::Davizer {
class IRewardService;
}
namespace Thornvale::Bowfolk::Save {
class EconomySave;
}
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
class UIScreen;
}  // namespace Thornvale::UI

namespace Bowfolk::StartBuffs {

// One boost tile of the start-buffs screen: free while the player has saved free uses of it,
// otherwise bought with one rewarded action; once chosen it stays chosen and takes effect when
// the screen begins to close.
class StartBuff : public Engine::Component {
public:
    // The tile's look: a free use left, a rewarded action needed, or chosen.
    enum class BuffState : int32_t { Free = 0, Ad = 1, Select = 2 };

    // The hero a buff brings into the battle (its save key); empty for the others.
    virtual std::string HeroName() const { return {}; }
    virtual std::string GetAdPlacement() const { return adPlacement_; }
    // A free use is left.
    virtual bool IsFree() const { return FreeUses() > 0; }
    // A press of the apply button: a free use when one is left, else a rewarded action. Presses
    // while a rewarded action is under way, or after the buff was chosen, are ignored.
    virtual void TryActivate();
    // Makes sure at least one free use is left (the tutorial's taught buff is always free).
    virtual void EnsureFreeAttempt();
    // Marks the buff chosen; its button no longer reacts.
    virtual void Select();
    // The effect on the battle; each buff does nothing unless chosen.
    virtual void Apply() {}

    const std::string& Name() const { return buffName_; }
    bool IsActive() const { return isActive_; }
    BuffState State() const { return state_; }
    // True while a rewarded action of this buff has not answered yet.
    bool ActivationPending() const { return activationPending_; }
    void SetState(BuffState state);
    void SetInteractable(bool interactable);
    void RefreshState();

    // Outside a container; any may be null.
    void UseServices(std::shared_ptr<Davizer::IRewardService> rewards,
                     std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy);

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    StartBuff() = default;

    // The saved free uses of this buff and their setter (the save component schedules the save).
    virtual int32_t FreeUses() const { return 0; }
    virtual void SetFreeUses(int32_t /*count*/) {}

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    Thornvale::Bowfolk::Save::EconomySave* economy() const { return economy_.get(); }

    std::string adPlacement_;

private:
    Engine::Task<void> RunRewardedActivation();
    // Listens to the screen's close and, until chosen, to the apply button.
    void Attach();
    // The open start-buffs screen this tile sits on.
    Thornvale::UI::UIScreen* FindScreen() const;

    std::shared_ptr<Davizer::IRewardService> rewards_;
    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    std::string buffName_;
    Engine::Ref<Engine::Button> applyButton_;
    Engine::Ref<Engine::GameObject> adVisual_;
    Engine::Ref<Engine::GameObject> freeVisual_;
    Engine::Ref<Engine::GameObject> selectVisual_;
    Engine::Ref<Thornvale::UI::UIScreen> screen_;
    BuffState state_ = BuffState::Free;
    bool isActive_ = false;
    bool activationPending_ = false;
    Engine::Connection pressed_;
    Engine::Connection closing_;
};

}  // namespace Bowfolk::StartBuffs
