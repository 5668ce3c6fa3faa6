/*
 * Carries out the whole greeting in Setup: it fills the bars, claims the land and asks the
 * island's location to open its chest, with the voyage started from the chest's callback. Without
 * a map it stops before claiming anything, and without a location it starts the voyage directly.
 */
#include "screens/results/ui_new_land_unlocked_screen.h"

#include <string>

#include "economy/contracts/currencies.h"
#include "economy/contracts/currency_type.h"
#include "economy/contracts/i_wallet.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/text.h"
#include "meta/islands/island_location.h"
#include "meta/islands/islands_map.h"

namespace Bowfolk {

void UINewLandUnlockedScreen::Inject(Engine::Injector& injector) {
    UIScreen::Inject(injector);
    wallet_ = injector.TryGet<Thornvale::Wallet::IWallet>();
    // The map is held by a Ref, not kept alive by this screen, so it is looked up and checked
    // before use.
    if (auto map = injector.TryGet<IslandsMap>()) map_ = map.get();
}

void UINewLandUnlockedScreen::Visit(Engine::FieldVisitor& v) {
    UIScreen::Visit(v);
    v.Field("moneyBar", moneyBar_);
    v.Field("tokenBar", tokenBar_);
    v.Field("moneyBarCountTmp", moneyBarCountTmp_);
    v.Field("tokenBarCountTmp", tokenBarCountTmp_);
}

void UINewLandUnlockedScreen::Setup() {
    using namespace Thornvale::Wallet;
    Engine::Log::Info("Setup OpenChest");
    // Gives the wallet's amount as text, or "0" when there is no wallet.
    const auto count = [this](const ICurrencyType& type) {
        return wallet_ ? std::to_string(wallet_->GetAmountOf(type).Value()) : std::string("0");
    };
    for (Engine::GameObject* bar : {moneyBar_.Get(), tokenBar_.Get()})
        if (bar) bar->transform().SetLocalScale(Engine::Vector3::zero());
    // The counts are read before ClaimNewLand, so they show the balance from before the chest's
    // payment.
    if (Engine::Text* text = moneyBarCountTmp_.Get()) text->SetText(count(CurrencyInstance<Gold>()));
    if (Engine::Text* text = tokenBarCountTmp_.Get()) text->SetText(count(CurrencyInstance<Gem>()));
    Engine::Log::Info("Before OpenChest 1");
    Engine::Log::Info("Before OpenChest 2");
    IslandsMap* map = map_.Get();
    if (!map) {
        Engine::Log::Error("[UINewLandUnlockedScreen] No islands map; the new land is not claimed");
        return;
    }
    map->ClaimNewLand();
    // The callback captures a Ref instead of the raw pointer, because the map may be gone by the
    // time the chest has opened; the voyage is then skipped.
    const Engine::Ref<IslandsMap> mapRef(map);
    IslandLocation* place = map->CurrentIslandLocation();
    if (!place) {
        // Nothing to open: the voyage still starts, so the player is never left on the map.
        Engine::Log::Warning("[UINewLandUnlockedScreen] No island location to open a chest on; sailing on");
        map->OpenNewLand();
        return;
    }
    place->OpenChest([mapRef] {
        Engine::Log::Info("OpenChest");
        if (IslandsMap* m = mapRef.Get()) m->OpenNewLand();
    });
}

}  // namespace Bowfolk
