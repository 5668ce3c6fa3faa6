#pragma once
#include <memory>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_screen.h"

namespace Engine {
class Button;
class SignalBus;
}  // namespace Engine
namespace Thornvale::UI {
class UIScreenAnimation;
}

namespace Bowfolk::StartBuffs {

class StartBuff;

// The choice of one-battle boosts shown before a level begins. Its tiles take effect as it
// begins to close; right after, it announces which of them were taken.
class StartBuffsScreen final : public Thornvale::UI::UIScreen {
    BOWFOLK_COMPONENT(StartBuffsScreen)

public:
    // The buff tiles, in screen order.
    const std::vector<Engine::Ref<StartBuff>>& Buffs() const { return buffs_; }
    Engine::Button* CloseButton() const { return closeButton_.Get(); }

    // Outside a container.
    void UseSignalBus(std::shared_ptr<Engine::SignalBus> bus) { signals_ = std::move(bus); }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStartClose() override;
    Engine::Sequence PlayShowAnimation() override;
    Engine::Sequence PlayCloseAnimation() override;

private:
    std::shared_ptr<Engine::SignalBus> signals_;
    std::vector<Engine::Ref<StartBuff>> buffs_;
    Engine::Ref<Engine::Button> closeButton_;
    Engine::Ref<Thornvale::UI::UIScreenAnimation> animation_;
    Engine::Connection close_;
};

}  // namespace Bowfolk::StartBuffs
