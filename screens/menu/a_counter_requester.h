#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::Settings {
template <typename T>
class ISettingsInstance;
}
namespace Thornvale::Bowfolk {
class GodAssetsCollection;
}
namespace Thornvale::Wallet {
class IWallet;
}

namespace Bowfolk {

class DailyRewardsController;
class GodsShop;
class IHeroManager;
class ISkinsService;
class UIMainPanelButton;

// One reason for a badge: it watches one condition and is dirty while the condition holds. It
// asks at its first start and whenever its source says something changed; a locked tab is never
// dirty.
class ACounterRequester : public Engine::Component {
public:
    bool RequestDirty() const { return requestDirty_; }
    // Raised only when the dirty flag really changes.
    Engine::Event<>& OnCounterChanged() { return onCounterChanged_; }

    void EnableCounter();
    void DisableCounter();
    virtual void CheckCondition() = 0;

    void Visit(Engine::FieldVisitor& v) override;

protected:
    // `buttonField` names the template field of the tab the requester belongs to.
    explicit ACounterRequester(const char* buttonField) : buttonField_(buttonField) {}

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // The source event CheckCondition follows while enabled; none when the source is missing.
    virtual Engine::Connection SubscribeToSource() = 0;
    // Dirty exactly when `condition` holds.
    void SetDirty(bool condition) { condition ? EnableCounter() : DisableCounter(); }
    // The tab is missing or locked: nothing behind it calls for the player.
    bool Blocked() const;

private:
    const char* buttonField_;
    Engine::Ref<UIMainPanelButton> button_;
    bool requestDirty_ = false;
    Engine::Event<> onCounterChanged_;
    Engine::Connection source_;
};

// A god whose next perk upgrade the wallet can pay, the gods tab being open.
class GodsCounterRequester final : public ACounterRequester {
    BOWFOLK_COMPONENT(GodsCounterRequester)

public:
    GodsCounterRequester() : ACounterRequester("menuButton") {}
    void CheckCondition() override;
    void Inject(Engine::Injector& injector) override;

protected:
    Engine::Connection SubscribeToSource() override;

private:
    std::shared_ptr<GodsShop> shop_;
    std::shared_ptr<Thornvale::Settings::ISettingsInstance<Thornvale::Bowfolk::GodAssetsCollection>> gods_;
    std::shared_ptr<Thornvale::Wallet::IWallet> wallet_;
};

// A bought hero whose gem upgrade the wallet can pay, the heroes tab being open.
class HeroesCounterRequester final : public ACounterRequester {
    BOWFOLK_COMPONENT(HeroesCounterRequester)

public:
    HeroesCounterRequester() : ACounterRequester("menuButton") {}
    void CheckCondition() override;
    void Inject(Engine::Injector& injector) override;

protected:
    Engine::Connection SubscribeToSource() override;

private:
    std::shared_ptr<Thornvale::Core::IProvider<IHeroManager>> heroes_;
    std::shared_ptr<Thornvale::Wallet::IWallet> wallet_;
};

// A daily shop reward that can be taken now, the shop tab being open.
class ShopCounterRequester final : public ACounterRequester {
    BOWFOLK_COMPONENT(ShopCounterRequester)

public:
    ShopCounterRequester() : ACounterRequester("shopButton") {}
    void CheckCondition() override;
    void Inject(Engine::Injector& injector) override;

protected:
    Engine::Connection SubscribeToSource() override;

private:
    std::shared_ptr<DailyRewardsController> daily_;
};

// A colour, armament or trail skin not yet seen, the skins tab being open.
class SkinsCounterRequester final : public ACounterRequester {
    BOWFOLK_COMPONENT(SkinsCounterRequester)

public:
    SkinsCounterRequester() : ACounterRequester("menuButton") {}
    void CheckCondition() override;
    void Inject(Engine::Injector& injector) override;

protected:
    Engine::Connection SubscribeToSource() override;

private:
    std::shared_ptr<ISkinsService> skins_;
};

}  // namespace Bowfolk
