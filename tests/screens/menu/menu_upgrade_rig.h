/*
 * Wires the real upgrade buttons to fakes through the dependency container, so a test can drive a
 * tap and read what came of it. The Rig constructor binds the fakes and opens the screen world;
 * the test then sets gold, levels and answers, and Build instantiates the template and refreshes
 * the buttons once. One EconomySave is shared by the scene, the balance formulas and the
 * container, so a level raised by the scene is the level the next price is worked out from. Most
 * setters here raise no event, so values changed after Build need a refresh or an event to show.
 * Scene calls and signals are kept as strings in the order they came.
 */
#pragma once
// The menu's upgrade buttons over a small stand-in scene: a castle of a few unit places and steps,
// archers that stand on it as the army grows, a gold wallet holding what a test gives it, the
// shipped balance formulas over a fresh economy save, and a reward service and advertiser that
// answer as a test says. The panel (army, gear and castle) and a gold reward button are built from
// a small template under the screen canvas, injected as the menu is.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "economy/rewards/reward_service.h"
#include "engine/core/game_object.h"
#include "engine/di/signal_bus.h"
#include "engine/routines/task_completion_source.h"
#include "engine/scene/template_instantiator.h"
#include "engine/ui/text.h"
#include "framework/game/progression_signals.h"
#include "persistence/configs/features_config.h"
#include "persistence/game_configs/balance_config.h"
#include "persistence/game_configs/gear_upgrade_bar_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/menu/menu_upgrade_scene.h"
#include "screens/menu/ui_army_button.h"
#include "screens/menu/ui_castle_button.h"
#include "screens/menu/ui_gear_button.h"
#include "screens/menu/ui_gold_reward_button.h"
#include "screens/menu/ui_menu_upgrade_buttons.h"
#include "services/ads_analytics/contracts/i_advertiser.h"
#include "tests/screens/game_screen_test_world.h"

namespace MenuUpgradeTest {

using State = Bowfolk::AMenuUpgradeButton::UpgradeButtonState;
using Result = Bowfolk::Davizer::Result;

// A castle whose step `i` brings places[i] unit places, and archers that fill them one by one.
class FakeScene final : public Bowfolk::IMenuUpgradeScene {
public:
    // Shared with the rig, which sets it in its constructor. While null, the castle level reads 0
    // and the Update methods only record their call.
    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy;
    // Places the castle has after each step (index = castle level); empty: no castle.
    std::vector<int> placesAtStep = {2, 4, 6};
    // False stands for a level without a castle: UnitPlaces gives 0, while CastleModuleCount and
    // ExtraPlacesAfterStep give -1.
    bool hasCastle = true;
    int archers = 0;
    int levelId = 5, levelInPack = 2, packId = 0;
    // Health + damage of each tier template; the skin lists this many templates.
    std::vector<float> tierStrength = {15.0f, 21.5f};
    // False empties all that depends on the skin: no icon name, no tier template, a strength of 0
    // and a count of 0.
    bool hasSkin = true;
    // Each update and effect in call order, so a test can check the sequence as well as the fact
    // of a call.
    std::vector<std::string> calls;

    int CastleLevel() const { return economy ? economy->CastleLevel() : 0; }
    // Looks up the places for the current castle level, holding at the last step: with {2, 4, 6},
    // level 1 gives 4 and level 5 still gives 6. The empty check comes first because the last
    // index would otherwise be -1.
    int UnitPlaces() const override {
        if (!hasCastle || placesAtStep.empty()) return 0;
        return placesAtStep[static_cast<size_t>(
            std::min<int>(CastleLevel(), static_cast<int>(placesAtStep.size()) - 1))];
    }
    int PlacedArchers() const override { return archers; }
    int CastleModuleCount() const override { return hasCastle ? static_cast<int>(placesAtStep.size()) : -1; }
    // Compares a step's total with the places there are now. With {2, 4, 6} at castle level 0,
    // step 1 gives 4 - 2 = 2 and step 2 gives 4; a step already passed gives a negative number.
    // Outside the list the answer is 0, which differs from the -1 of having no castle.
    int ExtraPlacesAfterStep(int step) const override {
        if (!hasCastle) return -1;
        if (step < 0 || step >= static_cast<int>(placesAtStep.size())) return 0;
        return placesAtStep[static_cast<size_t>(step)] - UnitPlaces();
    }
    int LevelId() const override { return levelId; }
    int LevelInPack() const override { return levelInPack; }
    int PackId() const override { return packId; }
    std::string SkinIcon(int tier) const override {
        return hasSkin ? "tier_icon_" + std::to_string(tier) : "";
    }
    // Says yes for whatever tier is asked as long as there is a skin, even past TierTemplateCount.
    bool HasTierTemplate(int) const override { return hasSkin; }
    // Tiers past the last template keep its strength: with the two defaults, tier 0 gives 15 and
    // tier 7 gives 21.5.
    float TierStrength(int tier) const override {
        if (!hasSkin || tierStrength.empty()) return 0.0f;
        return tierStrength[static_cast<size_t>(
            std::min<int>(tier, static_cast<int>(tierStrength.size()) - 1))];
    }
    int TierTemplateCount() const override { return hasSkin ? static_cast<int>(tierStrength.size()) : 0; }
    // Raises the saved level and stands one more archer on the castle. It does not compare with
    // UnitPlaces, so keeping the army within its places is up to the caller.
    void UpdateArmy() override {
        calls.push_back("army");
        if (economy) economy->SetArmyLevel(economy->ArmyLevel() + 1);
        ++archers;
    }
    void UpdateCastle() override {
        calls.push_back("castle");
        if (economy) economy->SetCastleLevel(economy->CastleLevel() + 1);
    }
    void UpdateGear() override {
        calls.push_back("gear");
        if (economy) economy->SetGearLevel(economy->GearLevel() + 1);
    }
    // Unlike the other updates, the level rises by the amount passed and not by one, and the
    // amount is part of the recorded text.
    void UpdateKillReward(int amount) override {
        calls.push_back("kill reward " + std::to_string(amount));
        if (economy) economy->SetKillRewardLevel(economy->KillRewardLevel() + amount);
    }
    void RefreshUnitSkin() override { calls.push_back("refresh skin"); }
    void PlayLevelUpVfx() override { calls.push_back("level up vfx"); }
};

// Balances by currency name, spent and credited as a wallet does.
class GoldWallet final : public Thornvale::Wallet::IWallet {
public:
    // The transparent std::less<> lets find compare a name in the form it comes in; operator[]
    // needs a std::string key, hence the conversions where balances are written.
    std::map<std::string, int32_t, std::less<>> balances;
    // Counts the successful spends only, so a refused purchase leaves it as it was.
    int spends = 0;

    Engine::Event<>& UpdatedEvent() override { return updated_; }
    // No method of this wallet raises this event; its own changes are announced through
    // UpdatedEvent alone.
    Engine::Event<const Thornvale::Wallet::ICurrencyType&>& CurrencyUpdatedEvent() override {
        return currency_;
    }
    using IWallet::GetAmountOf;
    // A currency never credited reads as 0, and reading it adds no entry to the map.
    Thornvale::Wallet::Amount GetAmountOf(const Thornvale::Wallet::ICurrencyType& type) const override {
        auto it = balances.find(type.Name());
        return it == balances.end() ? 0 : it->second;
    }
    using IWallet::GetAccountOf;
    // The return type is a reference, so there is no empty account to give back; throwing makes an
    // unexpected use fail loudly.
    Thornvale::Wallet::Account& GetAccountOf(const Thornvale::Wallet::ICurrencyType&) override {
        throw std::logic_error("no accounts in this wallet");
    }
    void Add(const Thornvale::Wallet::Money& money) override {
        balances[std::string(money.Type().Name())] += money.Amount().Value();
        // Raised after the balance is written, so a listener that reads the wallet from its
        // handler sees the new sum. TrySpend keeps the same order.
        updated_.Invoke();
    }
    // A refusal changes nothing: no balance, no count and no event.
    bool TrySpend(const Thornvale::Wallet::Money& money) override {
        if (!CanSpent(money)) return false;
        balances[std::string(money.Type().Name())] -= money.Amount().Value();
        ++spends;
        updated_.Invoke();
        return true;
    }
    bool CanSpent(const Thornvale::Wallet::Money& money) const override {
        // The sign check matters for spending: a sum of -5 would pass the comparison with a
        // balance of 0, and subtracting it would add 5. An exact match passes, so 110 can pay 110.
        return money.Amount().Value() >= 0 && GetAmountOf(money.Type()) >= money.Amount();
    }
    using IWallet::Reset;
    // Sets the balance to zero without an event, so views keep their old look until they are next
    // refreshed.
    void Reset(const Thornvale::Wallet::ICurrencyType& type) override {
        balances[std::string(type.Name())] = 0;
    }
    bool Apply(const std::vector<Thornvale::Wallet::WalletChange>&) override { return false; }

    int Gold() const { return GetAmountOf<Thornvale::Wallet::Gold>().Value(); }
    // Writes the balance under the key that Gold's lookup uses and raises no event. Call it before
    // Build, or refresh the buttons afterwards.
    void SetGold(int amount) { balances["Gold"] = amount; }

private:
    Engine::Event<> updated_;
    Engine::Event<const Thornvale::Wallet::ICurrencyType&> currency_;
};

// A reward service whose answers are plain fields. Its availability and its result are
// independent, so a test can see whether the caller checks the first before asking for the second.
class FakeRewards final : public Bowfolk::Davizer::IRewardService {
public:
    // Records the request, then returns a task that is already completed, so the result is taken
    // from the field at the moment of asking; changing it later does not affect this task.
    Engine::Task<Result> TryGetReward(std::string adUnitId) override {
        asked.push_back(adUnitId);
        Engine::TaskCompletionSource<Result> done;
        done.TrySetResult(result);
        return done.task();
    }
    bool IsRewardAvailable(const std::string&) const override { return available; }
    bool IsRewardCapped(const std::string&) const override { return false; }
    bool IsRewardAvailableFor(Thornvale::UI::RewardSource) const override { return available; }
    Engine::Event<>& Updated() override { return updated; }

    bool available = true;
    Result result = Result::Watched;
    std::vector<std::string> asked;
    Engine::Event<> updated;
};

// Reports rewarded videos as ready or not through one flag, the same for every placement. Changing
// the flag is silent, so a test invokes changed itself if the buttons are to hear of it.
class FakeAdvertiser final : public Bowfolk::IAdvertiser {
public:
    bool loaded = true;
    Engine::Event<bool> changed;
    void ShowBanner(int) override {}
    void HideBanner() override {}
    bool HasRewardedVideos() const override { return loaded; }
    Engine::Event<bool>& RewardedAdAvailabilityChanged() override { return changed; }
    bool HasRewardedVideoAndNotCapped(const std::string&) const override { return loaded; }
    Engine::Task<Bowfolk::AdWatchResult> ShowRewardedAd(const std::string&) override { return {}; }
    bool HasInterstitialAndNotCapped(const std::string&, int) const override { return false; }
    Engine::Task<Bowfolk::AdWatchResult> ShowInterstitialAd(const std::string&) override { return {}; }
};

// One upgrade button's object: its face, labels, coin, info line, and the parts a kind adds.
inline std::string ButtonJson(const std::string& base, const std::string& name, const std::string& type,
                              const std::string& extraFields, const std::string& extraChildren, float x) {
    // The button's path from the template's root, used as the prefix of its references: "Panel/"
    // and "GearButton" give "Panel/GearButton", so its price label is "Panel/GearButton/Cost". An
    // empty base puts the button directly under the root.
    const std::string p = base + name;
    // Writes a RectTransform component as JSON; std::to_string gives six decimals, such as
    // -350.000000, which is a valid JSON number.
    auto rect = [](float px, float py, float w, float h) {
        return R"({"type": "RectTransform", "fields": {"anchoredPosition": {"x": )" + std::to_string(px) +
               R"(, "y": )" + std::to_string(py) + R"(}, "sizeDelta": {"x": )" + std::to_string(w) +
               R"(, "y": )" + std::to_string(h) + "}}}";
    };
    // The labels are no raycast targets, so a tap on the text is left to the button's face.
    auto text = [&](const std::string& child, float py) {
        return R"({"name": ")" + child + R"(", "components": [)" + rect(0, py, 200, 50) +
               R"(, {"type": "Text", "fields": {"raycastTarget": false}}]})";
    };
    // Extra fields are appended after the last field and extra children after Info, so a nonempty
    // extra must begin with its own comma, while an empty one leaves the JSON valid. Cost and
    // MaxLevel share one spot, being two labels for the same place.
    return R"({"name": ")" + name + R"(", "components": [)" + rect(x, 0, 300, 230) +
           R"(, {"type": "Image", "fields": {"sprite": "face"}}, {"type": "Button", "fields": {"targetGraphic": ")" +
           p + R"("}}, {"type": ")" + type + R"(", "fields": {"button": ")" + p + R"(", "levelLabel": ")" +
           p + R"(/Level", "costLabel": ")" + p + R"(/Cost", "maxLevelLabel": ")" + p +
           R"(/MaxLevel", "icon": ")" + p + R"(/Icon", "iconCoin": ")" + p + R"(/Coin", "background": ")" +
           p + R"(", "info": ")" + p + R"(/Info", "infoLabel": ")" + p +
           R"(/Info/Label", "infoText": "more", "infoHighlightText": "+1",
           "whiteMenu": "face", "greyMenu": "face_grey", "whiteCoin": "coin", "adsIcon": "ad", "davizerIcon": "davizer",
           "greyMaterial": {"r": 0.5, "g": 0.5, "b": 0.5, "a": 1}, "uiLetterings": "Letterings",
           "startLetteringsPos": ")" +
           p + "\"" + extraFields + R"(}}], "children": [)" + text("Level", 40) + ", " + text("Cost", -60) +
           ", " + text("MaxLevel", -60) + R"(, {"name": "Icon", "components": [)" + rect(-70, 0, 90, 90) +
           R"(, {"type": "Image"}]},
           {"name": "Coin", "components": [)" +
           rect(-70, -60, 50, 50) + R"(, {"type": "Image"}]},
           {"name": "Info", "components": [)" +
           rect(0, 140, 300, 50) + R"(], "children": [)" + text("Label", 0) + "]}" + extraChildren + "]}";
}

// Puts the three buttons in one panel, centred at -350, 0 and 350. Each is 300 wide, so they leave
// gaps of 50 and span 1000 of the panel's 1040.
inline std::string PanelJson() {
    const std::string b = "Panel/";
    // The army button also refers to the castle button beside it. Its extra child Two starts
    // inactive, so when a test sees it shown, something has switched it on.
    const std::string army =
        ButtonJson(b, "ArmyButton", "UIArmyButton",
                   R"(, "castleButton": "Panel/CastleButton", "adVisual": "Panel/ArmyButton/Two")",
                   R"(, {"name": "Two", "active": false, "components": [{"type": "RectTransform"}]})", -350);
    // The gear button adds a bar running from 0 to 1 that takes no input, with a label and a Max
    // object that starts inactive.
    const std::string gear = ButtonJson(
        b, "GearButton", "UIGearButton",
        R"(, "progressBar": "Panel/GearButton/Bar", "barProgressLabel": "Panel/GearButton/Bar/Label",
           "maxBarReachedObject": "Panel/GearButton/Bar/Max")",
        R"(, {"name": "Bar", "components": [{"type": "RectTransform", "fields": {"sizeDelta": {"x": 260, "y": 30}}},
              {"type": "Slider", "fields": {"minValue": 0, "maxValue": 1, "interactable": false}}],
              "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                           {"name": "Max", "active": false, "components": [{"type": "RectTransform"}]}]})",
        0);
    const std::string castle = ButtonJson(b, "CastleButton", "UICastleButton", "", "", 350);
    // The root stretches over its parent. The gold button is a sibling of the panel and not its
    // child, so refreshing the panel's buttons does not reach it. Letterings is the object each
    // button's uiLetterings field points to.
    return R"({"name": "UpgradeTest", "components": [{"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0},
        "anchorMax": {"x": 1, "y": 1}, "sizeDelta": {"x": 0, "y": 0}}}],
      "children": [
        {"name": "Panel", "components": [{"type": "RectTransform", "fields": {"sizeDelta": {"x": 1040, "y": 240}}},
          {"type": "UIMenuUpgradeButtons", "fields": {"armyButton": "Panel/ArmyButton", "gearButton": "Panel/GearButton",
                                                      "castleButton": "Panel/CastleButton"}}],
         "children": [)" +
           army + ", " + gear + ", " + castle + R"(]},
        )" +
           ButtonJson("", "GoldButton", "UIGoldRewardButton", "", "", 0) +
           R"(,
        {"name": "Letterings", "components": [{"type": "RectTransform"},
          {"type": "UILetterings", "fields": {"letteringPrefab": "UI/Battle/LetteringKilled"}}]}]})";
}

// The rig: the panel and the gold button under the screen canvas, with every service a test sets.
struct Rig {
    Rig() {
        // The scene and the balance get the same save that is bound below. Separate ones would let
        // the scene raise a level while prices stayed at the old one.
        scene->economy = economy;
        balance->EconomySave = economy;
        gearBar->levels = std::vector<Bowfolk::GearUpgradeBarConfig::BarLevelEntry>{{2}, {3}};
        w.container.Bind<Bowfolk::IMenuUpgradeScene>().FromInstance(scene);
        w.container.Bind<Thornvale::Wallet::IWallet>().FromInstance(wallet);
        w.container.Bind<Bowfolk::Davizer::IRewardService>().FromInstance(rewards);
        w.container.Bind<Bowfolk::IAdvertiser>().FromInstance(advertiser);
        w.container.Bind<Thornvale::Bowfolk::BalanceConfig>().FromInstance(balance);
        w.container.Bind<Thornvale::Bowfolk::FeaturesConfig>().FromInstance(features);
        w.container.Bind<Bowfolk::GearUpgradeBarConfig>().FromInstance(gearBar);
        w.container.Bind<Thornvale::Bowfolk::Save::EconomySave>().FromInstance(economy);
        w.container.signalBus().DeclareSignal<Bowfolk::Signals::UpgradeArmy>();
        w.container.signalBus().DeclareSignal<Bowfolk::Signals::PlayerArrowSkinLeveledUp>();
        // Each signal becomes one line of text: its upgrade type, then Free or Coins, then the
        // level. A currency other than Free is written as Coins.
        heard = w.container.signalBus().Subscribe<Bowfolk::Signals::UpgradeArmy>(
            [this](const Bowfolk::Signals::UpgradeArmy& s) {
                signals.push_back(
                    s.UpgradeType +
                    (s.CurrencyType == Bowfolk::Signals::CurrencyType::Free ? " Free " : " Coins ") +
                    std::to_string(s.Level));
            });
        // Both handlers capture the rig's address, so a rig has to stay where it was constructed
        // and must not be copied or moved.
        skinHeard = w.container.signalBus().Subscribe<Bowfolk::Signals::PlayerArrowSkinLeveledUp>(
            [this] { signals.push_back("skin leveled up"); });
        // Opened last, when the bindings are already in place.
        w.Open();
    }

    // Builds the panel (after the test set the scene, wallet and services) and refreshes it once,
    // as the menu's first refresh does.
    void Build() {
        w.Write("UI/Test/UpgradeTest", PanelJson());
        Engine::InstantiateOptions options;
        options.parent = &w.canvas->transform();
        // Injection goes through the same container the fakes were bound in, which is how the
        // buttons come to use them.
        options.inject = [this](Engine::GameObject& made) { w.container.InjectGameObject(made); };
        root = w.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("UI/Test/UpgradeTest",
                                                                                     options);
        // A fatal assertion only leaves Build, not the test that called it; the pointers not yet
        // set are then still null.
        ASSERT_NE(root, nullptr);
        // Gives the new components a frame before they are looked up and refreshed.
        w.world.Step(1);
        panel = root->GetComponentInChildren<Bowfolk::UIMenuUpgradeButtons>(true);
        gold = root->GetComponentInChildren<Bowfolk::UIGoldRewardButton>(true);
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(gold, nullptr);
        // Taken from the panel's own fields and not searched for, so the test works with the very
        // buttons the panel refreshes.
        army = panel->ArmyButton();
        gear = panel->GearButton();
        castle = panel->CastleButton();
        panel->UpdateButtonsView();
        // The gold button stands outside the panel and needs its own refresh.
        gold->UpdateView();
    }
    // Takes a path below UpgradeTest, such as "Panel/GearButton/Cost". A missing object and an
    // object without a Text both give "<no text>", so a comparison fails with a readable message
    // and no null pointer is followed.
    std::string Text(const std::string& path) const {
        Engine::GameObject* object = w.driver.Find("UpgradeTest/" + path);
        Engine::Text* text = object ? object->GetComponent<Engine::Text>() : nullptr;
        return text ? text->text() : std::string("<no text>");
    }
    bool Shown(const std::string& path) const {
        Engine::GameObject* object = w.driver.Find("UpgradeTest/" + path);
        // Asks for the whole chain of parents, so an active label inside an inactive object is not
        // shown. An object that is not found also counts as not shown, so a false answer does not
        // prove that the path exists.
        return object && object->activeInHierarchy();
    }
    // The texts of the letterings shown so far.
    std::vector<std::string> Letterings() const {
        // Goes through the direct children that are active and collects every Text beneath each,
        // so one lettering may add more than one string. Without the parent the list is empty.
        std::vector<std::string> texts;
        Engine::GameObject* parent = w.driver.Find("UpgradeTest/Letterings");
        if (!parent) return texts;
        for (Engine::Transform* child : parent->transform().children())
            if (child->gameObject().activeSelf())
                for (Engine::Text* text : child->gameObject().GetComponentsInChildren<Engine::Text>(true))
                    texts.push_back(text->text());
        return texts;
    }

    // Declared first, so it is constructed before the fakes and destroyed after them.
    GameScreenTest::GameScreenWorld w;
    std::shared_ptr<FakeScene> scene = std::make_shared<FakeScene>();
    std::shared_ptr<GoldWallet> wallet = std::make_shared<GoldWallet>();
    std::shared_ptr<FakeRewards> rewards = std::make_shared<FakeRewards>();
    std::shared_ptr<FakeAdvertiser> advertiser = std::make_shared<FakeAdvertiser>();
    std::shared_ptr<Thornvale::Bowfolk::BalanceConfig> balance =
        std::make_shared<Thornvale::Bowfolk::BalanceConfig>();
    std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> features =
        std::make_shared<Thornvale::Bowfolk::FeaturesConfig>();
    std::shared_ptr<Bowfolk::GearUpgradeBarConfig> gearBar =
        std::make_shared<Bowfolk::GearUpgradeBarConfig>();
    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy =
        std::make_shared<Thornvale::Bowfolk::Save::EconomySave>();
    std::vector<std::string> signals;
    Engine::Connection heard, skinHeard;
    // Plain pointers into the objects of the world, null until Build has run; the rig does not own
    // them.
    Engine::GameObject* root = nullptr;
    Bowfolk::UIMenuUpgradeButtons* panel = nullptr;
    Bowfolk::UIArmyButton* army = nullptr;
    Bowfolk::UIGearButton* gear = nullptr;
    Bowfolk::UICastleButton* castle = nullptr;
    Bowfolk::UIGoldRewardButton* gold = nullptr;
};

}  // namespace MenuUpgradeTest
