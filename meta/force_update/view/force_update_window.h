#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "persistence/game_configs/force_update_config.h"

namespace Engine {
class Button;
class SignalBus;
}  // namespace Engine
namespace Platform {
class IUrlOpener;
}
namespace Thornvale::Wallet {
class CurrencyDataCollection;
}

namespace Bowfolk::ForceUpdate::View {

class RewardItemView;

// The update prompt of the loading scene (an object of the scene, not a screen): what updating
// earns, an update button that opens the store page and, unless the update is forced, a later
// button that lets start-up go on.
class ForceUpdateWindow final : public Engine::Component {
    BOWFOLK_COMPONENT(ForceUpdateWindow)

public:
    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    // Fills the reward slots and shows the later button only for an update that may wait.
    void Setup(const std::vector<Thornvale::ForceUpdate::ForceUpdateReward>& rewards,
               std::shared_ptr<const Thornvale::ForceUpdate::ForceUpdateConfig> config,
               std::string targetVersion);

    void OnUpdateClicked();
    void OnLaterClicked();

    // Raised by the later button, before the window hides.
    Engine::Event<>& ClickedLater() { return clickedLater_; }

    Engine::Button* laterButton() const { return laterButton_.Get(); }
    Engine::Button* updateButton() const { return updateButton_.Get(); }
    const std::vector<Engine::Ref<RewardItemView>>& rewardItems() const { return rewardItems_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::Button> laterButton_;
    Engine::Ref<Engine::Button> updateButton_;
    std::vector<Engine::Ref<RewardItemView>> rewardItems_;

    std::shared_ptr<Thornvale::Wallet::CurrencyDataCollection> currencyData_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<Platform::IUrlOpener> urlOpener_;
    std::shared_ptr<const Thornvale::ForceUpdate::ForceUpdateConfig> config_;
    std::string targetVersion_;
    Engine::Event<> clickedLater_;
    std::vector<Engine::Connection> buttons_;
};

}  // namespace Bowfolk::ForceUpdate::View
