#pragma once
// A world with the screen framework in place: the real UI templates of data/ copied into a fresh
// asset directory (so a test can add templates of its own), the framework's services bound in a
// container, fakes for the internet and the wallet, and the screen canvas opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/contracts/i_currency_balances.h"
#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template_instantiator.h"
#include "engine/ui/ui_driver.h"
#include "framework/boot/i_internet_connection_checker.h"
#include "framework/ui/node_currency_view.h"
#include "framework/ui/screen_registration.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_menu_screen.h"
#include "framework/ui/ui_node.h"
#include "framework/ui/ui_popup_screen.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace ScreenTest {

namespace UI = Thornvale::UI;

// The network as a test sets it.
class FakeInternet final : public Bowfolk::IInternetConnectionChecker {
public:
    bool online = true;
    bool available() const override { return online; }
};

// Balances by currency name.
class FakeWallet final : public UI::ICurrencyBalances {
public:
    std::map<std::string, int32_t, std::less<>> amounts;
    int32_t GetAmountOf(std::string_view currency) const override {
        auto it = amounts.find(currency);
        return it == amounts.end() ? 0 : it->second;
    }
    std::string LogoOf(std::string_view currency) const override { return "icon_" + std::string(currency); }
};

// --- screens of the tests' own, under their class names as keys

class PlainScreen : public UI::UIScreen {
    BOWFOLK_COMPONENT(PlainScreen)
};
class OtherScreen : public UI::UIScreen {
    BOWFOLK_COMPONENT(OtherScreen)
};
class ClosablePopup : public UI::UIPopupScreen {
    BOWFOLK_COMPONENT(ClosablePopup)
};
// A popup that never gives in to the back button.
class RefusingPopup : public UI::UIPopupScreen {
    BOWFOLK_COMPONENT(RefusingPopup)

public:
    int backPresses = 0;
    bool TryCloseFromBackButton() override {
        ++backPresses;
        return false;
    }
};
// A screen whose close animation takes a second.
class SlowScreen : public UI::UIScreen {
    BOWFOLK_COMPONENT(SlowScreen)

protected:
    Engine::Sequence PlayCloseAnimation() override {
        Engine::Sequence sequence = UI::UIScreen::PlayCloseAnimation();
        sequence.AppendInterval(1.0f);
        return sequence;
    }
};

// The main menu carries the collection's hero cage button, which these layers do not link: a
// component of no behaviour stands under its name unless a test registered the real one.
class HeroCageButtonStandIn : public Engine::Component {
    BOWFOLK_COMPONENT(UIHeroCageButton)
};
// The same for the meta flow's Map button.
class MapButtonStandIn : public Engine::Component {
    BOWFOLK_COMPONENT(UIMapButton)
};
// The same for the economy's reward-particle targets on the currency nodes.
class CurrencyViewAttractorStandIn : public Engine::Component {
    BOWFOLK_COMPONENT(CurrencyViewAttractor)

public:
    void Visit(Engine::FieldVisitor& v) override {
        v.Field("attractorKey", attractorKey);
        v.Field("attractTransform", attractTransform);
        v.Field("currencyView", currencyView);
    }

private:
    std::string attractorKey;
    Engine::Ref<Engine::Transform> attractTransform;
    Engine::Ref<UI::NodeCurrencyView> currencyView;
};
// The same for the meta flow's calendar button.
class DailyRewardsButtonStandIn : public Engine::Component {
    BOWFOLK_COMPONENT(DailyRewardsButton)
};
// The same for the meta flow's screen access of the menu's bottom panel buttons.
class BattleScreenAccessStandIn : public Engine::Component {
    BOWFOLK_COMPONENT(BattleScreenAccess)
};
class ShopScreenAccessStandIn : public Engine::Component {
    BOWFOLK_COMPONENT(ShopScreenAccess)
};
class HeroScreenAccessStandIn : public Engine::Component {
    BOWFOLK_COMPONENT(HeroScreenAccess)
};
class GodsScreenAccessStandIn : public Engine::Component {
    BOWFOLK_COMPONENT(GodsScreenAccess)
};
class SkinsScreenAccessStandIn : public Engine::Component {
    BOWFOLK_COMPONENT(SkinsScreenAccess)
};
// The game's menu over the framework's: a plain framework menu under the game's type name, so the
// shipped template opens as the menu these layers know.
class GameMenuScreenStandIn : public UI::UIMenuScreen {
    BOWFOLK_COMPONENT(Bowfolk::UIMenuScreen)
};
// The game screens' tab bar is a node: its stand-in must be one, or the menu's nodes fail.
class MainPanelStandIn : public UI::UINode {
    BOWFOLK_COMPONENT(UIMainPanel)
};
#define BOWFOLK_TEST_STAND_IN(Class, Name)   \
    class Class : public Engine::Component { \
        BOWFOLK_COMPONENT(Name)              \
    };
BOWFOLK_TEST_STAND_IN(MainPanelButtonStandIn, UIMainPanelButton)
BOWFOLK_TEST_STAND_IN(CounterStandIn, Counter)
BOWFOLK_TEST_STAND_IN(CounterControllerStandIn, CounterRequestersController)
BOWFOLK_TEST_STAND_IN(GodsCounterStandIn, GodsCounterRequester)
BOWFOLK_TEST_STAND_IN(HeroesCounterStandIn, HeroesCounterRequester)
BOWFOLK_TEST_STAND_IN(ShopCounterStandIn, ShopCounterRequester)
BOWFOLK_TEST_STAND_IN(SkinsCounterStandIn, SkinsCounterRequester)
BOWFOLK_TEST_STAND_IN(LevelBarStandIn, UILevelBar)
BOWFOLK_TEST_STAND_IN(MenuPressButtonStandIn, UIMenuPressButton)
BOWFOLK_TEST_STAND_IN(SettingsButtonStandIn, SettingsButton)
BOWFOLK_TEST_STAND_IN(DailyRewardOpenButtonStandIn, DailyRewardOpenButton)
BOWFOLK_TEST_STAND_IN(GoldOffersButtonStandIn, UIGoldOffersButton)
// The menu's hero progress buttons and its hero sale.
BOWFOLK_TEST_STAND_IN(MerlinButtonStandIn, UIMerlinButton)
BOWFOLK_TEST_STAND_IN(OdysseusButtonStandIn, UIOdysseusButton)
BOWFOLK_TEST_STAND_IN(HeroOfferButtonsStandIn, UIHeroOfferButtons)
BOWFOLK_TEST_STAND_IN(HeroOfferButtonStandIn, HeroOfferButton)
BOWFOLK_TEST_STAND_IN(DailyTimerStandIn, DailyTimer)
#undef BOWFOLK_TEST_STAND_IN
// The same for the game screens' upgrade panel, its buttons and their letterings.
class MenuUpgradeButtonsStandIn : public Engine::Component {
    BOWFOLK_COMPONENT(UIMenuUpgradeButtons)
};
// The menu's button to the games service's achievements screen.
class SocialAchievementsButtonStandIn : public Engine::Component {
    BOWFOLK_COMPONENT(SocialAchievementsButton)
};
class ArmyButtonStandIn : public Engine::Component {
    BOWFOLK_COMPONENT(UIArmyButton)
};
class CastleButtonStandIn : public Engine::Component {
    BOWFOLK_COMPONENT(UICastleButton)
};
class GearButtonStandIn : public Engine::Component {
    BOWFOLK_COMPONENT(UIGearButton)
};
class GoldRewardButtonStandIn : public Engine::Component {
    BOWFOLK_COMPONENT(UIGoldRewardButton)
};
class LetteringsStandIn : public Engine::Component {
    BOWFOLK_COMPONENT(UILetterings)
};
// The same for the slingshot mode's way in.
class SlingshotGameButtonStandIn : public Engine::Component {
    BOWFOLK_COMPONENT(GoToSlingshotGameButton)
};

inline void RegisterTestScreens(Engine::ComponentRegistry& registry) {
    registry.Register<PlainScreen>();
    registry.Register<OtherScreen>();
    registry.Register<ClosablePopup>();
    registry.Register<RefusingPopup>();
    registry.Register<SlowScreen>();
}

// A screen template: a full-screen rectangle with the screen component and a close button.
inline std::string ScreenTemplate(const std::string& name, const std::string& type,
                                  const std::vector<std::string>& nodes = {}) {
    std::string list;
    for (const std::string& node : nodes) list += (list.empty() ? "\"" : ", \"") + node + "\"";
    return R"({ "name": ")" + name + R"(", "components": [
        { "type": "RectTransform", "fields": { "anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                                               "sizeDelta": {"x": 0, "y": 0} } },
        { "type": ")" +
           type + R"(", "fields": { "nodes": [)" + list + R"(] } } ],
      "children": [ { "name": "Label", "components": [
        { "type": "RectTransform", "fields": { "sizeDelta": {"x": 600, "y": 100} } },
        { "type": "Text", "fields": { "text": ")" +
           name + R"(", "raycastTarget": false } } ] } ] })";
}

struct ScreenWorld {
    ScreenWorld() {
        Engine::Log::SetConsoleEnabled(false);
        Bowfolk::RegisterScreenComponents(Engine::ComponentRegistry::Of(world));
        RegisterTestScreens(Engine::ComponentRegistry::Of(world));
        const std::filesystem::path source = TestSupport::DataSource();
        std::filesystem::copy(source / "UI", assets.path() / "UI", std::filesystem::copy_options::recursive);
        std::filesystem::copy_file(source / "Addressables.json", assets.path() / "Addressables.json");
        for (const char* type :
             {"PlainScreen", "OtherScreen", "ClosablePopup", "RefusingPopup", "SlowScreen"})
            Write(type, ScreenTemplate(type, type));
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(assets.path());
        container.SetWorld(world);
        Bowfolk::BindScreenServices(container);
        container.Bind<Bowfolk::IInternetConnectionChecker>().FromInstance(internet);
        container.Bind<UI::ICurrencyBalances>().FromInstance(wallet);
    }
    ~ScreenWorld() { Engine::Log::SetConsoleEnabled(true); }

    // Writes an asset (a template under its key) into the test's asset directory.
    void Write(const std::string& name, const std::string& text) const { assets.Write(name + ".json", text); }

    // Makes the screen canvas with its controller, injected as a scene would be.
    UI::UIController& Open() {
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(world);
        if (!registry.Find(HeroCageButtonStandIn::kTypeName)) registry.Register<HeroCageButtonStandIn>();
        if (!registry.Find(MapButtonStandIn::kTypeName)) registry.Register<MapButtonStandIn>();
        if (!registry.Find(CurrencyViewAttractorStandIn::kTypeName))
            registry.Register<CurrencyViewAttractorStandIn>();
        if (!registry.Find(DailyRewardsButtonStandIn::kTypeName))
            registry.Register<DailyRewardsButtonStandIn>();
        RegisterUnlessPresent<BattleScreenAccessStandIn>(registry);
        RegisterUnlessPresent<ShopScreenAccessStandIn>(registry);
        RegisterUnlessPresent<HeroScreenAccessStandIn>(registry);
        RegisterUnlessPresent<GodsScreenAccessStandIn>(registry);
        RegisterUnlessPresent<SkinsScreenAccessStandIn>(registry);
        RegisterUnlessPresent<GameMenuScreenStandIn>(registry);
        RegisterUnlessPresent<MainPanelStandIn>(registry);
        RegisterUnlessPresent<MainPanelButtonStandIn>(registry);
        RegisterUnlessPresent<CounterStandIn>(registry);
        RegisterUnlessPresent<CounterControllerStandIn>(registry);
        RegisterUnlessPresent<GodsCounterStandIn>(registry);
        RegisterUnlessPresent<HeroesCounterStandIn>(registry);
        RegisterUnlessPresent<ShopCounterStandIn>(registry);
        RegisterUnlessPresent<SkinsCounterStandIn>(registry);
        RegisterUnlessPresent<LevelBarStandIn>(registry);
        RegisterUnlessPresent<MenuPressButtonStandIn>(registry);
        RegisterUnlessPresent<SettingsButtonStandIn>(registry);
        RegisterUnlessPresent<DailyRewardOpenButtonStandIn>(registry);
        RegisterUnlessPresent<GoldOffersButtonStandIn>(registry);
        RegisterUnlessPresent<MerlinButtonStandIn>(registry);
        RegisterUnlessPresent<OdysseusButtonStandIn>(registry);
        RegisterUnlessPresent<HeroOfferButtonsStandIn>(registry);
        RegisterUnlessPresent<HeroOfferButtonStandIn>(registry);
        RegisterUnlessPresent<DailyTimerStandIn>(registry);
        RegisterUnlessPresent<MenuUpgradeButtonsStandIn>(registry);
        RegisterUnlessPresent<SocialAchievementsButtonStandIn>(registry);
        RegisterUnlessPresent<ArmyButtonStandIn>(registry);
        RegisterUnlessPresent<CastleButtonStandIn>(registry);
        RegisterUnlessPresent<GearButtonStandIn>(registry);
        RegisterUnlessPresent<GoldRewardButtonStandIn>(registry);
        RegisterUnlessPresent<LetteringsStandIn>(registry);
        RegisterUnlessPresent<SlingshotGameButtonStandIn>(registry);
        Engine::InstantiateOptions options;
        options.inject = [this](Engine::GameObject& root) { container.InjectGameObject(root); };
        canvas =
            world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("UI/ScreenCanvas", options);
        EXPECT_NE(canvas, nullptr);
        controller = canvas ? canvas->GetComponent<UI::UIController>() : nullptr;
        EXPECT_NE(controller, nullptr);
        world.Step(1);
        return *controller;
    }

    template <typename T>
    static void RegisterUnlessPresent(Engine::ComponentRegistry& registry) {
        if (!registry.Find(T::kTypeName)) registry.Register<T>();
    }

    std::shared_ptr<UI::UIWindowCache> cache() { return container.Resolve<UI::UIWindowCache>(); }
    // Opens the main menu on top of the open screens and shows it, as the battle scene's arrival
    // does for the popups that come over it; false when it could not be made.
    bool OpenMenu() {
        auto opening = controller->AddScreenAsync<UI::UIMenuScreen>();
        if (!Await(opening, 60) || !opening.IsCompletedSuccessfully() || !opening.Result()) return false;
        controller->ShowScreen(opening.Result());
        world.Step(2);
        return true;
    }
    // Steps until the task has completed; false after maxFrames.
    template <typename TaskT>
    bool Await(const TaskT& task, int maxFrames = 10) {
        return world.RunUntil([&] { return task.IsCompleted(); }, maxFrames);
    }
    // The names of the children of the screens' parent, bottom first.
    std::vector<std::string> ScreenStack() const {
        std::vector<std::string> names;
        if (Engine::GameObject* screens = driver.Find("ScreenCanvas/Screens"))
            for (Engine::Transform* child : screens->transform().children())
                names.push_back(child->gameObject().name() +
                                (child->gameObject().activeSelf() ? "" : " (hidden)"));
        return names;
    }

    TestSupport::TempAssetDir assets;
    Engine::World world;
    Engine::DiContainer container;
    std::shared_ptr<FakeInternet> internet = std::make_shared<FakeInternet>();
    std::shared_ptr<FakeWallet> wallet = std::make_shared<FakeWallet>();
    Engine::UiDriver driver{world};
    Engine::GameObject* canvas = nullptr;
    UI::UIController* controller = nullptr;
};

}  // namespace ScreenTest
