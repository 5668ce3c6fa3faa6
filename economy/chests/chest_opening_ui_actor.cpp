/*
 * Opens a screen for each chest opening the coordinator announces. The event handler starts
 * OpenScreen, a task that waits for the screen, initializes it and follows its closing, which ends
 * in OnScreenClosed. The task can outlast the scene's use of the actor, so it holds a shared
 * pointer to it and checks disposed_ after the wait.
 */
#include "economy/chests/chest_opening_ui_actor.h"

#include <exception>
#include <string>

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/operation_canceled.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"

namespace Bowfolk {

ChestOpeningUIActor::ChestOpeningUIActor(std::shared_ptr<ChestOpeningCoordinator> coordinator,
                                         std::shared_ptr<Controllers> controllers)
    : coordinator_(std::move(coordinator)), controllers_(std::move(controllers)) {}

ChestOpeningUIActor::ChestOpeningUIActor(Engine::Injector& injector)
    : ChestOpeningUIActor(injector.TryGet<ChestOpeningCoordinator>(), injector.TryGet<Controllers>()) {}

void ChestOpeningUIActor::Initialize() {
    if (!coordinator_) {
        Engine::Log::Warning("[ChestOpeningUIActor] No chest coordinator is bound; chests show no screen");
        return;
    }
    startOpen_ = coordinator_->StartOpenEvent().Subscribe(
        [this](ChestType type, const LootResult& loot, ChestOpenSource source) {
            auto self = weak_from_this().lock();
            // Without an owner (a test's stack object) the actor runs on its own lifetime.
            if (!self) self = std::shared_ptr<ChestOpeningUIActor>(this, [](ChestOpeningUIActor*) {});
            // The task takes the loot by value, since the event's reference need not last beyond
            // this call, and nobody awaits the result.
            OpenScreen(std::move(self), type, loot, source).Forget();
        });
}

void ChestOpeningUIActor::Dispose() {
    // Disconnecting stops new openings, but not a task already waiting for its screen; that one
    // sees this flag when it resumes.
    disposed_ = true;
    startOpen_.Disconnect();
    screenClosed_.Disconnect();
}

Engine::Task<void> ChestOpeningUIActor::OpenScreen(std::shared_ptr<ChestOpeningUIActor> self, ChestType type,
                                                   LootResult loot, ChestOpenSource source) {
    // Looked up at each opening rather than stored, as the provider may have no controller.
    Thornvale::UI::UIController* controller = self->controllers_ ? self->controllers_->instance() : nullptr;
    if (!controller) {
        Engine::Log::Error(
            "[ChestOpeningUIActor] No screen controller; the {} chest's loot is credited unseen",
            ChestTypeName(type));
        co_return;
    }
    OpenChestScreenBase* screen = nullptr;
    try {
        screen = co_await controller->AddScreenAsync<OpenChestScreenBase>(
            std::string(OpenChestScreenBase::kAddressableKey));
    } catch (const Engine::OperationCanceled&) {
        co_return;  // the scene went first
    } catch (const std::exception& error) {
        Engine::Log::Error("[ChestOpeningUIActor] The chest screen could not be opened: {}", error.what());
        co_return;
    }
    if (!screen || self->disposed_) co_return;
    // Only the newest screen is followed: if an earlier one is still open, its closing no longer
    // raises the end event.
    self->screenClosed_.Disconnect();
    self->openChestScreen_ = screen;
    screen->Initialize(type, loot, source);
    // A screen that closed during Initialize did so before anyone subscribed, so its end is
    // reported directly.
    if (screen->IsClosed()) {
        self->OnScreenClosed();
        co_return;
    }
    // The handler holds a plain pointer, so the screen's event does not keep the actor alive;
    // Dispose drops the connection.
    ChestOpeningUIActor* actor = self.get();
    self->screenClosed_ = screen->OnClosed().Subscribe([actor] { actor->OnScreenClosed(); });
}

void ChestOpeningUIActor::OnScreenClosed() {
    screenClosed_.Disconnect();
    if (!disposed_) endOpenChest_.Invoke();
}

void BindChestOpeningUIActor(Engine::DiContainer& container, bool asSelf) {
    // AsSingle puts one actor behind all the bound types, so the instance that is disposed is the
    // one that subscribed.
    if (asSelf)
        container.Bind<Engine::IInitializable, Engine::IDisposable, ChestOpeningUIActor>()
            .To<ChestOpeningUIActor>()
            .AsSingle();
    else
        container.Bind<Engine::IInitializable, Engine::IDisposable>().To<ChestOpeningUIActor>().AsSingle();
}

}  // namespace Bowfolk
