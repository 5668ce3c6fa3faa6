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

protected:
    ACounterRequester() = default;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // The source event CheckCondition follows while enabled; none when the source is missing.
    virtual Engine::Connection SubscribeToSource() = 0;
    // Dirty exactly when `condition` holds.
    void SetDirty(bool condition) { condition ? EnableCounter() : DisableCounter(); }
    // A missing or locked tab button counts as locked.
    static bool Blocked(const Engine::Ref<UIMainPanelButton>& button);

private:
    bool requestDirty_ = false;
    Engine::Event<> onCounterChanged_;
    Engine::Connection source_;
};

// A god whose next perk upgrade the wallet can pay, the gods tab being open.
class GodsCounterRequester final : public ACounterRequester {
    BOWFOLK_COMPONENT(GodsCounterRequester)

public:
    void CheckCondition() override;
    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    Engine::Connection SubscribeToSource() override;

private:
    Engine::Ref<UIMainPanelButton> menuButton_;
    std::shared_ptr<GodsShop> shop_;
    std::shared_ptr<Thornvale::Settings::ISettingsInstance<Thornvale::Bowfolk::GodAssetsCollection>> gods_;
    std::shared_ptr<Thornvale::Wallet::IWallet> wallet_;
};

// A bought hero whose gem upgrade the wallet can pay, the heroes tab being open.
class HeroesCounterRequester final : public ACounterRequester {
    BOWFOLK_COMPONENT(HeroesCounterRequester)

public:
    void CheckCondition() override;
    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    Engine::Connection SubscribeToSource() override;

private:
    Engine::Ref<UIMainPanelButton> menuButton_;
    std::shared_ptr<Thornvale::Core::IProvider<IHeroManager>> heroes_;
    std::shared_ptr<Thornvale::Wallet::IWallet> wallet_;
};

// A daily shop reward that can be taken now, the shop tab being open.
class ShopCounterRequester final : public ACounterRequester {
    BOWFOLK_COMPONENT(ShopCounterRequester)

public:
    void CheckCondition() override;
    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    Engine::Connection SubscribeToSource() override;

private:
    Engine::Ref<UIMainPanelButton> shopButton_;
    std::shared_ptr<DailyRewardsController> daily_;
};

// A colour, armament or trail skin not yet seen, the skins tab being open.
class SkinsCounterRequester final : public ACounterRequester {
    BOWFOLK_COMPONENT(SkinsCounterRequester)

public:
    void CheckCondition() override;
    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    Engine::Connection SubscribeToSource() override;

private:
    Engine::Ref<UIMainPanelButton> menuButton_;
    std::shared_ptr<ISkinsService> skins_;
};

}  // namespace Bowfolk
