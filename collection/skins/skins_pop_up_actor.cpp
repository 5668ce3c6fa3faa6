/*
 * Chooses a skin to offer and runs its popup from opening to closing. ChooseSkin puts a newly
 * unlocked skin first and otherwise lets a counter space out the offers of unlocked, unbought
 * ones. TryShowPopUpAsync hands the choice to the Show coroutine, and TryShowPopUp starts the same
 * work without waiting for its end. They share isShowing_: Show holds it for its whole run, and
 * ChooseSkin returns null while it is set.
 */
#include "collection/skins/skins_pop_up_actor.h"

#include <exception>
#include <string>
#include <utility>

#include "battle/level/level_service.h"
#include "collection/contracts/i_skins_service.h"
#include "collection/skins/skins_settings.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "persistence/configs/features_config.h"
#include "persistence/settings/settings_instance.h"
#include "screens/contracts/i_new_skin_popup.h"

namespace Bowfolk {

namespace {

// Lets the next menu visit try again however the showing ends, also when the task is dropped.
struct ShowingFlag {
    // Refers to the actor's isShowing_, so the actor has to outlive this object; for an owned
    // actor, Show's self parameter sees to that.
    bool& flag;
    explicit ShowingFlag(bool& f) : flag(f) { flag = true; }
    ~ShowingFlag() { flag = false; }
    // A copy would clear the flag at its own destruction while the popup is still open.
    ShowingFlag(const ShowingFlag&) = delete;
    ShowingFlag& operator=(const ShowingFlag&) = delete;
};

}  // namespace

SkinsPopUpActor::SkinsPopUpActor(
    std::shared_ptr<ISkinsService> skins, std::shared_ptr<const Thornvale::Bowfolk::FeaturesConfig> features,
    std::shared_ptr<const LevelService> levels,
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers, int32_t interval)
    : skins_(std::move(skins)),
      features_(std::move(features)),
      levels_(std::move(levels)),
      controllers_(std::move(controllers)),
      interval_(interval) {}

bool SkinsPopUpActor::MayShowRotation() {
    const int32_t interval = nextUnlockedPopUpInterval();
    // Values below 2 let every call through without counting, which also keeps zero out of the
    // modulo. An interval of 3 refuses calls 1 and 2, lets call 3 through, and then 6 and 9.
    if (interval < 2) return true;
    ++nextUnlockedPopUpCalls_;
    return nextUnlockedPopUpCalls_ % interval == 0;
}

Skins::ISkin* SkinsPopUpActor::ChooseSkin() {
    if (!skins_ || !levels_) return nullptr;
    const int32_t unlockLevel =
        features_ ? features_->SkinsUnlockAtLevel : Thornvale::Bowfolk::FeaturesConfig().SkinsUnlockAtLevel;
    if (levels_->CurrentLevel() < unlockLevel) return nullptr;
    // Checked before the lookups, so a visit during an open popup does not advance the rotation
    // counter.
    if (isShowing_) return nullptr;
    Skins::ISkin* skin = nullptr;
    if (skins_->TryGetNewUnlockedSkinForPopup(skin) && skin) return skin;
    skin = nullptr;
    // MayShowRotation counts the call, so its place matters: a visit that found a new skin is not
    // counted, while one that finds no unbought skin is.
    if (MayShowRotation() && skins_->TryGetNextUnlockedNotBoughtSkin(skin)) return skin;
    return nullptr;
}

Engine::Task<bool> SkinsPopUpActor::TryShowPopUpAsync() {
    Skins::ISkin* chosen = ChooseSkin();
    if (!chosen) return Engine::Task<bool>::FromResult(false);
    auto self = weak_from_this().lock();
    // Without an owner (a test's own object) the actor runs on its own lifetime.
    if (!self) self = std::shared_ptr<SkinsPopUpActor>(this, [](SkinsPopUpActor*) {});
    // Skin and actor go into the coroutine as shared pointers by value, so the skin, and an actor
    // that has an owner, live until the popup is closed.
    return Show(std::move(self), chosen->shared_from_this());
}

bool SkinsPopUpActor::TryShowPopUp() {
    Engine::Task<bool> showing = TryShowPopUpAsync();
    // Result is read only once the task has completed. False here means it has already ended with
    // nothing shown; a task still waiting for its screen counts as started and gives true.
    if (showing.IsCompletedSuccessfully() && !showing.Result()) return false;
    showing.Forget();
    return !showing.IsFaulted() && !showing.IsCanceled();
}

Engine::Task<bool> SkinsPopUpActor::Show(std::shared_ptr<SkinsPopUpActor> self,
                                         std::shared_ptr<Skins::ISkin> skin) {
    const ShowingFlag showing(self->isShowing_);
    Thornvale::UI::UIController* controller = self->controllers_ ? self->controllers_->instance() : nullptr;
    if (!controller) {
        Engine::Log::Error("[SkinsPopUpActor] No screen controller; the popup for skin '{}' is not shown",
                           skin->ID());
        co_return false;
    }
    // The popup is a screen of the layers above: opened by its key and filled through its contract.
    Thornvale::UI::UIScreen* popup = co_await controller->AddScreenAsync<Thornvale::UI::UIScreen>(
        std::string(INewSkinPopup::kAddressableKey));
    auto* offer = dynamic_cast<INewSkinPopup*>(popup);
    if (!offer) {
        // A template without the popup cannot present the skin: drop it rather than show it blank.
        if (popup) popup->Close(true);
        Engine::Log::Error("[SkinsPopUpActor] The popup for skin '{}' could not be made", skin->ID());
        co_return false;
    }
    // The skin is set before ShowScreen, so the popup is filled when it is presented.
    offer->Setup(skin);
    // Setup may not reach the controller through a scene that is going away.
    if (Thornvale::UI::UIController* still = self->controllers_ ? self->controllers_->instance() : nullptr)
        still->ShowScreen(popup);
    // Waiting here keeps the flag set until the popup closes. The result then says that the popup
    // was shown, not that the skin was bought.
    co_await popup->WaitUntilClosed();
    co_return true;
}

int32_t SkinsPopUpActor::nextUnlockedPopUpInterval() const {
    // Loaded settings win over the constructor's interval. They are asked for on each call, so
    // settings that load later still take effect.
    const std::shared_ptr<SkinsSettings> loaded = settings_ ? settings_->S() : nullptr;
    return loaded ? loaded->NextUnlockedPopUpInterval() : interval_;
}

void BindSkinsPopUpActor(Engine::DiContainer& container) {
    container.Bind<SkinsPopUpActor>()
        .FromMethod([](Engine::Injector& injector) {
            // Shared ownership matters here, since TryShowPopUpAsync locks the actor's weak
            // pointer to keep it alive during a showing. The dependencies are optional: without
            // the skins service or the levels no skin is chosen, and without a controller Show
            // logs an error and returns false.
            auto actor = std::make_shared<SkinsPopUpActor>(
                injector.TryGet<ISkinsService>(), injector.TryGet<Thornvale::Bowfolk::FeaturesConfig>(),
                injector.TryGet<LevelService>(),
                injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>());
            actor->UseSettings(injector.TryGet<Thornvale::Settings::ISettingsInstance<SkinsSettings>>());
            return actor;
        })
        .AsSingle();
}

}  // namespace Bowfolk
