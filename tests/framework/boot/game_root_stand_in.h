#pragma once
// What the lower layers' boots of the game's own data need of the composition root, which lives
// in the top layer they cannot see: the framework's part of the game's module (the screen
// services, the music and the network check), the game's signals, and the loading scene's
// installer. The game's own tests boot the real composition root.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/installer.h"
#include "engine/di/signal_bus.h"
#include "engine/scene/component_registry.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/boot/i_module_initializer.h"
#include "framework/boot/internet_connection_checker.h"
#include "framework/boot/module_catalog.h"
#include "framework/boot/module_installer.h"
#include "framework/boot/module_order.h"
#include "framework/game/game_signals.h"
#include "framework/services/music_controller.h"
#include "framework/ui/screen_registration.h"
#include "framework/ui/ui_controller.h"
#include "tests/framework/boot/consent_module_stand_in.h"

namespace BootTestSupport {

// Stands in for the game's module at its place in discovery order; its initializer finishes at
// once.
class GameModuleStandIn final : public Thornvale::Core::ModuleInstaller {
public:
    // Finishes at once.
    class Initializer final : public Thornvale::Core::IModuleInitializer {
    public:
        Engine::Task<void> Prepare() override { co_return; }
    };

    void InstallBindings(Engine::DiContainer& container) override {
        Bowfolk::BindScreenServices(container);
        container.Bind<Bowfolk::MusicController>().FromComponentInNewPrefab("MusicController").AsSingle();
        container.Bind<Bowfolk::IInternetConnectionChecker>()
            .To<Bowfolk::InternetConnectionChecker>()
            .AsSingle();
        Bowfolk::DeclareNotificationSignals(container.signalBus());
        Bowfolk::DeclareMainGameSignals(container.signalBus());
    }
    std::shared_ptr<Thornvale::Core::IModuleInitializer> moduleInitializer() override {
        return std::make_shared<Initializer>();
    }
};

// Stands in for the loading scene's installer, under its name: binds the screen controller its
// field references.
class BowfolkLoaderInstaller final : public Engine::Component, public Engine::Installer {
    BOWFOLK_COMPONENT(BowfolkLoaderInstaller)

public:
    void Visit(Engine::FieldVisitor& visitor) override { visitor.Field("uiController", uiController_); }
    void InstallBindings(Engine::DiContainer& container) override {
        Engine::GameObject* object = uiController_.Get();
        if (auto* controller = object ? object->GetComponent<Thornvale::UI::UIController>() : nullptr)
            container.Bind<Thornvale::UI::UIController>().FromInstance(*controller);
    }

private:
    Engine::Ref<Engine::GameObject> uiController_;
};

// The loading scene carries the economy's reward-particles window, which these layers do not
// link: a component of no behaviour stands under its name.
class RewardParticlesWindowStandIn final : public Engine::Component {
    BOWFOLK_COMPONENT(RewardParticlesWindow)

public:
    void Visit(Engine::FieldVisitor& v) override { v.Field("ParticleImagesParent", parent); }

private:
    Engine::Ref<Engine::Transform> parent;
};

// The same for the update prompt the loading scene keeps hidden, and its reward slots.
class RewardItemViewStandIn final : public Engine::Component {
    BOWFOLK_COMPONENT(RewardItemView)

public:
    void Visit(Engine::FieldVisitor& v) override {
        v.Field("amountText", amountText);
        v.Field("iconImage", iconImage);
    }

private:
    Engine::Ref<Engine::Text> amountText;
    Engine::Ref<Engine::Image> iconImage;
};

class ForceUpdateWindowStandIn final : public Engine::Component {
    BOWFOLK_COMPONENT(ForceUpdateWindow)

public:
    void Visit(Engine::FieldVisitor& v) override {
        v.Field("laterButton", laterButton);
        v.Field("updateButton", updateButton);
        v.Field("rewardItems", rewardItems);
    }

private:
    Engine::Ref<Engine::Button> laterButton;
    Engine::Ref<Engine::Button> updateButton;
    std::vector<Engine::Ref<RewardItemViewStandIn>> rewardItems;
};

// The loading bar's filler belongs to the screens; here the bar simply stays where it is.
class LoadingScreenStandIn final : public Engine::Component {
    BOWFOLK_COMPONENT(LoadingScreen)

public:
    void Visit(Engine::FieldVisitor& v) override {
        v.Field("slider", slider);
        v.Field("duration", duration);
    }

private:
    Engine::Ref<Engine::GameObject> slider;
    float duration = 0.0f;
};

inline void RegisterGameRootStandIn(Engine::World& world) {
    Thornvale::Core::ModuleCatalog::Of(world).Add<GameModuleStandIn>(
        Thornvale::Core::ModuleOrder::BowfolkInstaller);
    Thornvale::Core::ModuleCatalog::Of(world).Add<ConsentModuleStandIn>(Thornvale::Core::ModuleOrder::GDPRInstaller);
    Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(world);
    registry.Register<BowfolkLoaderInstaller>();
    if (!registry.Find(RewardParticlesWindowStandIn::kTypeName))
        registry.Register<RewardParticlesWindowStandIn>();
    if (!registry.Find(RewardItemViewStandIn::kTypeName)) registry.Register<RewardItemViewStandIn>();
    if (!registry.Find(ForceUpdateWindowStandIn::kTypeName)) registry.Register<ForceUpdateWindowStandIn>();
    if (!registry.Find(LoadingScreenStandIn::kTypeName)) registry.Register<LoadingScreenStandIn>();
}

}  // namespace BootTestSupport
