/*
 * Setup works in a fixed order: it fills in the wallet's counts, claims the land, then opens the
 * chest with a callback that opens the next route. It relies on Inject having supplied the map;
 * without one it stops after the counts.
 */
#include "meta/islands/ui/ui_new_land_unlocked_screen.h"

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
    wallet_ = injector.TryGet<Thornvale::Wallet::IWallet>();
    if (auto map = injector.TryGet<IslandsMap>()) map_ = map.get();
}

void UINewLandUnlockedScreen::Visit(Engine::FieldVisitor& v) {
    UIScreen::Visit(v);
    v.Field("goldBar", goldBar_);
    v.Field("goldCount", goldCount_);
    v.Field("gemBar", gemBar_);
    v.Field("gemCount", gemCount_);
}

void UINewLandUnlockedScreen::Setup() {
    using namespace Thornvale::Wallet;
    const auto count = [this](const ICurrencyType& type) {
        return wallet_ ? std::to_string(wallet_->GetAmountOf(type).Value()) : std::string("0");
    };
    if (Engine::GameObject* bar = goldBar_.Get()) bar->transform().SetLocalScale(Engine::Vector3::zero());
    if (Engine::GameObject* bar = gemBar_.Get()) bar->transform().SetLocalScale(Engine::Vector3::zero());
    // Both counts are read before ClaimNewLand, so they show the amounts from before the chest is
    // paid, or 0 without a wallet.
    if (Engine::Text* text = goldCount_.Get()) text->SetText(count(CurrencyInstance<Gold>()));
    if (Engine::Text* text = gemCount_.Get()) text->SetText(count(CurrencyInstance<Gem>()));
    IslandsMap* map = map_.Get();
    if (!map) {
        Engine::Log::Error("[UINewLandUnlockedScreen] No islands map; the new land is not claimed");
        return;
    }
    map->ClaimNewLand();
    // The chest's callback runs later, when the map may be gone, so it holds a Ref and checks it
    // before use.
    const Engine::Ref<IslandsMap> mapRef(map);
    // Without a current location there is no chest to wait for, and the route opens at once.
    if (IslandLocation* place = map->CurrentIslandLocation())
        place->OpenChest([mapRef] {
            if (IslandsMap* m = mapRef.Get()) m->OpenNewLand();
        });
    else
        map->OpenNewLand();
}

}  // namespace Bowfolk
