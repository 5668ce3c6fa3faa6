/*
 * Tells the shop which classes its catalogue assets can hold and which buyers take payment in each
 * price currency. GameShopAssetTypes builds a fresh registry of names and classes, and
 * InstallBindings puts one such registry and the three buyers into the container. A new kind of
 * item or currency needs its registration here, and a new currency also needs a buyer bound below.
 */
#include "economy/catalogue/bowfolk_shop_installer.h"

#include "economy/catalogue/ad_currency_buyer.h"
#include "economy/catalogue/box_item.h"
#include "economy/catalogue/currency_pack_items.h"
#include "economy/catalogue/free_currency_buyer.h"
#include "economy/catalogue/gems_currency_buyer.h"
#include "economy/catalogue/god_cards_item.h"
#include "economy/catalogue/hero_item.h"
#include "economy/catalogue/no_ads_item.h"
#include "economy/catalogue/slingshot_tickets_item.h"
#include "economy/catalogue/starter_pack_items.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"

namespace Bowfolk {

std::shared_ptr<Thornvale::Shop::ShopAssetTypeRegistry> GameShopAssetTypes() {
    auto types = std::make_shared<Thornvale::Shop::ShopAssetTypeRegistry>();
    // The string is the name a class is registered under, apart from the C++ name, so renaming a
    // class must leave its string as the assets have it.
    types->RegisterItem<GoldItem>("GoldItem")
        .RegisterItem<TokensItem>("TokensItem")
        .RegisterItem<DavizerItem>("DavizerItem")
        .RegisterItem<BombsItem>("BombsItem")
        .RegisterItem<HeroItem>("HeroItem")
        .RegisterItem<NoAdsItem>("NoAdsItem")
        .RegisterItem<BoxItem>("BoxItem")
        .RegisterItem<GodCardsItem>("GodCardsItem")
        .RegisterItem<SlingshotTicketsItem>("SlingshotTicketsItem")
        .RegisterItem<StarterPackRegularNoAdsItem>("StarterPackRegularNoAdsItem")
        .RegisterItem<StarterPackRegularChestItem>("StarterPackRegularChestItem")
        .RegisterItem<StarterPackPremiumNoAdsItem>("StarterPackPremiumNoAdsItem")
        .RegisterItem<StarterPackPremiumChestItem>("StarterPackPremiumChestItem")
        .RegisterCurrency<GemsCurrency>("GemsCurrency")
        .RegisterCurrency<AdCurrency>("AdCurrency")
        .RegisterCurrency<FreeCurrency>("FreeCurrency");
    return types;
}

void BowfolkShopInstaller::InstallBindings(Engine::DiContainer& container) {
    container.Bind<Thornvale::Shop::ShopAssetTypeRegistry>().FromInstance(GameShopAssetTypes());
    // Each buyer is bound under the common IBuyer and under its own class as a single instance.
    // AdCurrencyBuyer depends on this: its set of pending items blocks a second attempt only if
    // both lookups reach the same object.
    container.Bind<Thornvale::Shop::IBuyer, AdCurrencyBuyer>().To<AdCurrencyBuyer>().AsSingle();
    container.Bind<Thornvale::Shop::IBuyer, GemsCurrencyBuyer>().To<GemsCurrencyBuyer>().AsSingle();
    container.Bind<Thornvale::Shop::IBuyer, FreeCurrencyBuyer>().To<FreeCurrencyBuyer>().AsSingle();
}

}  // namespace Bowfolk
