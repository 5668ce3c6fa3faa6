/*
 * Wires a button to a chest opening that costs nothing: each click reads the chest asset anew and
 * hands the result to the coordinator. The click subscription lasts from OnEnable to OnDisable,
 * while the injected coordinator and currencies are checked at the click.
 */
#include "economy/chests/temp_open_chest.h"

#if BOWFOLK_DEVELOPMENT
#include "economy/chests/chest_opening_coordinator.h"
#include "economy/chests/chest_setup_loader.h"
#include "economy/wallet/currency_factory.h"
#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

void TempOpenChest::Inject(Engine::Injector& injector) {
    coordinator_ = injector.TryGet<ChestOpeningCoordinator>();
    currencies_ = injector.TryGet<Thornvale::Wallet::CurrencyFactory>();
}

void TempOpenChest::OnEnable() {
    // A button already set through the visited field wins; otherwise the one on the same game
    // object is taken. With neither, no click is subscribed.
    if (!button_) button_ = gameObject().GetComponent<Engine::Button>();
    if (Engine::Button* button = button_.Get()) click_ = button->onClick().Subscribe([this] { Open(); });
}

void TempOpenChest::OnDisable() {
    // The handler captures this, so it is dropped here rather than left to fire on a disabled
    // component.
    click_.Disconnect();
}

void TempOpenChest::Open() {
    if (!coordinator_ || !currencies_) {
        Engine::Log::Error("[TempOpenChest] No chest coordinator or currencies are bound; {} stays shut",
                           tempSetup_);
        return;
    }
    const auto chest =
        LoadChestSetup(world().GetOrCreateSystem<Engine::AssetStore>(), tempSetup_, *currencies_);
    if (!chest) return;  // the loader named the asset
    Engine::Log::Info("[TempOpenChest] Opens {} for nothing", tempSetup_);
    coordinator_->StartOpen(*chest, ChestOpenSource::Shop);
}

void TempOpenChest::Visit(Engine::FieldVisitor& v) {
    v.Field("button", button_);
    v.Field("tempSetup", tempSetup_);
}

}  // namespace Bowfolk
#endif
