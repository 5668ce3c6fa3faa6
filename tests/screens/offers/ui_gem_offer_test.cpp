// The gem offer from its shipped template over a catalogue with a gem pack and the Davizer packs:
// the free gems hidden while the gold offer's free reward cools down, paid once per press by a
// rewarded action, the pack's and the free gems' showings, and the Davizer pack in its sequence.
#include "screens/offers/ui_gem_offer.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "economy/catalogue/currency_pack_items.h"
#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "economy/economy_registration.h"
#include "economy/rewards/reward_service.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/di/di_container.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "framework/ui/screen_registration.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/offers/offer_reasons.h"
#include "screens/offers/ui_davizer_offer.h"
#include "screens/screens_registration.h"
#include "tests/economy/catalogue/catalogue_rig.h"
#include "tests/engine/assets/temp_asset_dir.h"
#include "tests/services/ads_analytics/offer_analytics_double.h"

namespace {

using namespace Bowfolk;
using CatalogueTesting::CatalogueRig;
using CatalogueTesting::Price;
using Gameplay::UI::UIGemOffer;

// Records the showings as "id placement reason" and the purchases as "id currency".
class RecordingOffers final : public OfferAnalyticsTesting::OfferAnalyticsDouble {
public:
    // Kept in the order reported, and tests compare the whole list, so an extra, missing or
    // reordered showing fails.
    std::vector<std::string> shows;
    std::vector<std::string> purchases;
    Context Show(std::string offerId, std::string type, std::string placement, std::string reason,
                 std::string currency, std::string, bool, float, int32_t number, int32_t) override {
        shows.push_back(offerId + " " + placement + " " + reason);
        // The returned context carries the offer id and currency that Purchase reads back later,
        // which is how a purchase gets tied to its showing.
        return std::make_shared<OfferAnalyticsContext>(offerId, type, placement, reason, "", true, number, -1,
                                                       1.0f, currency);
    }
    void Purchase(const Context& context) override {
        // The currency is read from the context at the time of purchase, so the entry names
        // whatever the context holds then. A null context records nothing.
        if (context) purchases.push_back(context->OfferId + " " + context->Currency);
    }
};

// Sets up a world with 100 gems, one gem pack and two Davizer packs, and swaps the offer analytics
// for the recorder so that tests can read what the popup reported.
struct GemOfferRig {
    GemOfferRig() : rig(100, {"Merlin"}, TestSupport::DataSource()) {
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(rig.world());
        Engine::RegisterEngineComponents(registry);
        Bowfolk::RegisterScreenComponents(registry);
        Bowfolk::RegisterEconomyComponents(registry);
        Bowfolk::RegisterScreensComponents(registry);
        // Costs 10 gems and gives 50, so buying it raises the balance by 40.
        rig.Add<TokensItem>("gems_pack", {Price(rig.gemsCurrency, 10)})->amount = 50;
        // The two Davizer packs form the sequence the offer steps through: index 0 is the small
        // one with 5, index 1 the big one with 25.
        rig.Add<DavizerItem>("davizer_pack_small", {Price(rig.gemsCurrency, 40)})->amount = 5;
        rig.Add<DavizerItem>("davizer_pack_big", {Price(rig.gemsCurrency, 150)})->amount = 25;
        // Bound before Start and before any popup is instantiated, so the showings made on opening
        // already reach the recorder.
        rig.container().Bind<IOfferAnalytics>().FromInstance(offers);
        rig.Start();
        proposals = rig.Get<Thornvale::Bowfolk::Save::ProposalsSave>();
        // The save gets its initial state here, before a test writes its own target time or offer
        // index on top.
        proposals->PrepareInitial();
        canvas = rig.world().CreateGameObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
    }
    // Setup comes before Show, and both run before the caller sees the popup, so showings are
    // already recorded when this returns. Null means that the template or its component wasn't
    // found.
    UIGemOffer* Open() {
        Engine::GameObject* made =
            rig.container().InstantiateTemplate("UI/Screens/UIGemOffer", &canvas->transform());
        UIGemOffer* offer = made ? made->GetComponent<UIGemOffer>() : nullptr;
        if (!offer) return nullptr;
        offer->Setup();
        offer->Show();
        return offer;
    }
    // Adds the "Panel/" prefix itself, so callers pass paths that begin below the panel.
    static Engine::GameObject* Find(UIGemOffer& offer, const std::string& path) {
        Engine::Transform* found = offer.transform().Find("Panel/" + path);
        return found ? &found->gameObject() : nullptr;
    }
    static std::string Text(UIGemOffer& offer, const std::string& path) {
        Engine::GameObject* found = Find(offer, path);
        auto* text = found ? found->GetComponent<Engine::Text>() : nullptr;
        return text ? text->text() : "(none)";
    }
    // The assertion stops this helper alone, and the test continues after it. The found object
    // must have a Button.
    static void Press(UIGemOffer& offer, const std::string& path) {
        Engine::GameObject* found = Find(offer, path);
        ASSERT_NE(found, nullptr) << path;
        found->GetComponent<Engine::Button>()->onClick().Invoke();
    }

    // Default member initialisers run before the constructor body, so the recorder exists by the
    // time the body binds it. The container and the tests share the same instance.
    std::shared_ptr<RecordingOffers> offers = std::make_shared<RecordingOffers>();
    CatalogueRig rig;
    std::shared_ptr<Thornvale::Bowfolk::Save::ProposalsSave> proposals;
    Engine::GameObject* canvas = nullptr;
};

// The free gems have no cooldown of their own here: the target time saved for the gold offer
// decides whether they show. A target never set or already past shows them, and one five minutes
// ahead hides them.
TEST(UIGemOffer, TheFreeGemsHideWhileTheGoldOffersFreeRewardCoolsDown) {
    struct Case {
        const char* name;
        double targetMinutesFromNow;  // 0: never set
        bool freeShown;
    };
    for (const Case& c :
         {Case{"never set", 0.0, true}, Case{"passed", -1.0, true}, Case{"ahead", 5.0, false}}) {
        SCOPED_TRACE(c.name);
        GemOfferRig g;
        if (c.targetMinutesFromNow != 0.0)
            g.proposals->SetGoldOfferRewardTargetTime(g.rig.clock.now.AddMinutes(c.targetMinutesFromNow));
        UIGemOffer* offer = g.Open();
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(GemOfferRig::Find(*offer, "FreeReward")->activeSelf(), c.freeShown);
        EXPECT_EQ(GemOfferRig::Text(*offer, "GemPack/Amount"), "50");
        // The order is fixed: the gem pack, then the free gems if shown, then the small Davizer
        // pack. With the target ahead the list has two entries, so a hidden block must not be
        // reported as shown.
        std::vector<std::string> expected{"gems_pack gods_window not_enough_currency"};
        if (c.freeShown) expected.push_back("gods_free_tokens gods_window not_enough_currency");
        expected.push_back("davizer_pack_small gems_offer screen_open");
        EXPECT_EQ(g.offers->shows, expected);
    }
}

// The free reward is 20 gems, so the balance goes from 100 to 120 whether an advertisement or a
// Davizer paid for it. A closed advertisement leaves it at 100, reports no purchase and keeps the
// popup open.
TEST(UIGemOffer, TheFreeGemsArePaidOncePerPressAndReportedInTheCurrencyThatPaid) {
    struct Case {
        Davizer::Result result;
        int32_t gems;
        const char* purchase;
        bool closes;
    };
    for (const Case& c : {Case{Davizer::Result::Watched, 120, "gods_free_tokens ad", true},
                          Case{Davizer::Result::UseDavizer, 120, "gods_free_tokens davizer", true},
                          Case{Davizer::Result::Closed, 100, "", false}}) {
        GemOfferRig g;
        // A paid reward closes the popup, which may be destroyed during the frame below, so the
        // Ref is tested before each later use.
        const Engine::Ref<UIGemOffer> offer(g.Open());
        ASSERT_NE(offer.Get(), nullptr);
        GemOfferRig::Press(*offer, "FreeReward/CollectButton");
        // Pressed again before the first request has a result, to show that one request is made
        // and one reward paid.
        GemOfferRig::Press(*offer, "FreeReward/CollectButton");
        EXPECT_EQ(g.rig.reward->asked, 1) << "a second press while the first runs asks for nothing";
        EXPECT_EQ(g.rig.reward->placements, (std::vector<std::string>{"gems_offer"}));
        g.rig.reward->pending.TrySetResult(c.result);
        g.rig.Frame();
        EXPECT_EQ(g.rig.Balance("Gem"), c.gems);
        // An empty list is turned into an empty string, so the Closed row can share this
        // comparison with the paying rows.
        EXPECT_EQ(g.offers->purchases.empty() ? std::string() : g.offers->purchases.front(), c.purchase);
        EXPECT_EQ(!offer.Get() || offer->IsClosing(), c.closes);
        // A default DateTime means the target was never set. Collecting here must leave it that
        // way, even though that same target decides whether the free gems show.
        EXPECT_EQ(g.proposals->GoldOfferRewardTargetTime(), Engine::DateTime())
            << "the free gems start no cooldown";
    }
}

TEST(UIGemOffer, ThePackIsBoughtThroughTheShopAndClosesThePopup) {
    GemOfferRig g;
    const Engine::Ref<UIGemOffer> offer(g.Open());
    ASSERT_NE(offer.Get(), nullptr);
    GemOfferRig::Press(*offer, "GemPack/BuyButton");
    EXPECT_EQ(g.rig.Balance("Gem"), 100 - 10 + 50);
    EXPECT_TRUE(!offer.Get() || offer->IsClosing());
    EXPECT_EQ(g.rig.reward->asked, 0);
}

// Index 7 lies past the two packs and falls back to the last one, "+25". Holding even one Davizer
// hides the widget, whatever the index.
TEST(UIDavizerOffer, TheSequencesPackIsOfferedAndPastItsEndTheLastOneWhileNoDavizerIsHeld) {
    struct Case {
        int32_t index;
        int32_t davizerHeld;
        bool shown;
        const char* count;
    };
    for (const Case& c :
         {Case{0, 0, true, "+5"}, Case{1, 0, true, "+25"}, Case{7, 0, true, "+25"}, Case{0, 1, false, ""}}) {
        GemOfferRig g;
        g.proposals->SetDavizerOfferIndex(c.index);
        // The Davizer goes into the wallet before the popup opens, because the widget's visibility
        // is checked straight after opening with no frame in between.
        if (c.davizerHeld > 0)
            g.rig.Get<Thornvale::Wallet::IWallet>()->Add(Thornvale::Wallet::Money(
                Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::Davizer>(), c.davizerHeld));
        UIGemOffer* offer = g.Open();
        ASSERT_NE(offer, nullptr);
        Engine::GameObject* widget = GemOfferRig::Find(*offer, "DavizerOffer");
        EXPECT_EQ(widget->activeSelf(), c.shown) << c.index;
        // The count is compared only for a visible widget, since a hidden one has no text the
        // player could see.
        if (c.shown) {
            EXPECT_EQ(GemOfferRig::Text(*offer, "DavizerOffer/Count"), c.count) << c.index;
        }
    }
}

// Works on plain lookups and needs no rig. The empty placement gives "screen_open", the same
// reason as "gems_offer", and the "popup" source shares its placement with "menu" but differs in
// its reason.
TEST(OfferReasons, AnInScreenOfferGivesTheReasonOfItsPlacementAndAPopupThePlacementOfItsSource) {
    using Bowfolk::Offers::PlacementOfSource;
    using Bowfolk::Offers::ReasonOfPlacement;
    const std::pair<const char*, const char*> reasons[] = {{"win_screen", "end_level"},
                                                           {"start_buff_screen", "level_start"},
                                                           {"ability_popup", "ability_icon_click"},
                                                           {"get_new_skin_popup", "complete_level"},
                                                           {"gems_offer", "screen_open"},
                                                           {"", "screen_open"}};
    for (const auto& [placement, reason] : reasons)
        EXPECT_EQ(ReasonOfPlacement(placement), reason) << placement;
    const std::tuple<const char*, const char*, const char*> sources[] = {
        {"menu", "main_window", "icon_click"},
        {"shop", "shop_window", "icon_click"},
        {"popup", "main_window", "end_level"}};
    for (const auto& [source, placement, reason] : sources) {
        EXPECT_EQ(PlacementOfSource(source).placement, placement) << source;
        EXPECT_EQ(PlacementOfSource(source).reason, reason) << source;
    }
}

}  // namespace
