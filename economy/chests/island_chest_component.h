#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "economy/chests/chest_setup.h"
#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"

namespace Thornvale::Wallet {
class CurrencyFactory;
}

namespace Bowfolk {

// The chest standing on an island of the islands map: it names its chest asset and plays its
// open animation before the islands map opens it.
class IslandChestComponent final : public Engine::Component {
    BOWFOLK_COMPONENT(IslandChestComponent)

public:
    static constexpr std::string_view OpenTrigger = "Open";

    // The chest asset, read on first use; null (after one error line) when it does not load.
    const Bowfolk::ChestSetup* ChestSetup();
    // Sets the open trigger, then calls back once the controller's first clip has had its
    // length of game time (at once when there is no clip).
    void PlayOpenAnimation(std::function<void()> callback);

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;

private:
    float FirstClipLength() const;

    std::shared_ptr<Thornvale::Wallet::CurrencyFactory> currencies_;
    std::string chestSetupAsset_;
    std::optional<Bowfolk::ChestSetup> chestSetup_;
    bool loaded_ = false;
    Engine::Ref<Engine::Animator> animator_;
    Engine::Tween wait_;
};

}  // namespace Bowfolk
