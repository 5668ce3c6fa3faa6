// The tavern made from its shipped template over the hero card rig: which heroes get a card, the
// point markers (one per castle point, growing in, following the camera while the frame slides),
// the frame's slide and rest, the level-up effects of an upgrade with its signal, the text when no
// point is free, the close sequence and the tutorial's block.
#include "screens/collection/ui_hero_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/di/signal_bus.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "framework/game/progression_signals.h"
#include "persistence/game_configs/heroes_settings.h"
#include "persistence/settings/settings_instance.h"
#include "screens/battle/ui_lettering_killed.h"
#include "screens/battle/ui_letterings.h"
#include "screens/collection/collection_screens_registration.h"
#include "tests/collection/heroes/ui/hero_card_rig.h"

namespace {

using Bowfolk::HeroPanel;
using Bowfolk::UIHeroScreen;
using HeroCardTesting::Hero;
using HeroCardTesting::HeroCardRig;

class HeldSettings final : public Thornvale::Settings::ISettingsInstance<Bowfolk::Settings::HeroesSettings> {
public:
    std::shared_ptr<Bowfolk::Settings::HeroesSettings> settings =
        std::make_shared<Bowfolk::Settings::HeroesSettings>();
    std::shared_ptr<Bowfolk::Settings::HeroesSettings> S() const override { return settings; }
};

struct TavernRig {
    explicit TavernRig(int points = 2) {
        // The shipped vibration the tavern names.
        std::filesystem::create_directories(f.assets.path() / "Settings");
        std::filesystem::copy(TestSupport::DataSource() / "Settings/Taptic",
                              f.assets.path() / "Settings/Taptic", std::filesystem::copy_options::recursive);
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(f.rig.world());
        Bowfolk::RegisterCollectionScreenComponents(registry);
        registry.Register<Bowfolk::UILetterings>();
        registry.Register<Bowfolk::UILetteringKilled>();
        auto held = std::make_shared<HeldSettings>();
        Bowfolk::Settings::HeroArchetype hercules = Hero("Hercules", "hercules");
        hercules.hideInTavernUntilBought = true;
        held->settings->SetAllHeroesArchetypes(
            {Hero("Merlin", "merlin"), hercules, Hero("Odysseus", "odysseus"), Hero("Jarra", "jarra")});
        Engine::DiContainer& c = f.rig.container();
        c.Bind<Thornvale::Settings::ISettingsInstance<Bowfolk::Settings::HeroesSettings>>().FromInstance(
            held);
        // The rig's bus, with the signal the tavern fires.
        bus = f.rig.Get<Engine::SignalBus>();
        if (!bus->IsDeclared<Bowfolk::Signals::HeroUpgraded>())
            bus->DeclareSignal<Bowfolk::Signals::HeroUpgraded>();
        upgrades =
            bus->Subscribe<Bowfolk::Signals::HeroUpgraded>([this](const Bowfolk::Signals::HeroUpgraded& s) {
                signals.push_back(s.Name + " " + std::to_string(s.Level));
            });
        f.gameplay->DynamicConstructionPointsCount = points;
        f.heroes->GenerateDynamicBuildingsPoints();
        // A camera looking down +z at the points, so the markers have a screen place.
        Engine::GameObject* eye = f.rig.world().CreateGameObject("Main Camera");
        eye->SetTag(Engine::Camera::kMainCameraTag);
        eye->transform().SetPosition({0.0f, 5.0f, -30.0f});
        camera = eye->AddComponent<Engine::Camera>();
    }
    UIHeroScreen* Open() {
        Engine::GameObject* made = f.rig.container().InstantiateTemplate("UI/Screens/UIHeroScreen");
        UIHeroScreen* screen = made ? made->GetComponent<UIHeroScreen>() : nullptr;
        if (screen) screen->Show();
        return screen;
    }
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60.0f)); ++i) f.rig.Frame();
    }
    static std::vector<std::string> Names(const UIHeroScreen& screen) {
        std::vector<std::string> names;
        for (HeroPanel* card : screen.Panels()) names.push_back(card->gameObject().name());
        return names;
    }
    static Engine::RectTransform& Frame(UIHeroScreen& screen) {
        return *screen.transform().Find("Frame")->gameObject().GetComponent<Engine::RectTransform>();
    }
    Engine::Vector3 ScreenPointOfPoint(size_t i) const {
        const Engine::Vector3 p =
            camera->WorldToScreenPoint(f.heroes->DynamicConstructionPoints()[i].Position);
        return {p.x, p.y, 0.0f};
    }
    // The level-up effects standing under the screen.
    static int Effects(UIHeroScreen& screen) {
        int count = 0;
        for (Engine::Transform* child : screen.transform().children())
            if (child->gameObject().name() == "HeroLevelUp") ++count;
        return count;
    }

    HeroCardRig f;
    std::shared_ptr<Engine::SignalBus> bus;
    Engine::Connection upgrades;
    std::vector<std::string> signals;
    Engine::Camera* camera = nullptr;
};

// Jarra, last in the list, never gets a card; Hercules only once bought.
TEST(UIHeroScreen, JarraNeverGetsACardAndAHeroHiddenUntilBoughtOnlyOnceBought) {
    struct Case {
        bool bought;
        std::vector<std::string> cards;
    };
    for (const Case& c : {Case{false, {"HeroCard_merlin", "HeroCard_odysseus"}},
                          Case{true, {"HeroCard_merlin", "HeroCard_hercules", "HeroCard_odysseus"}}}) {
        SCOPED_TRACE(c.bought);
        TavernRig t;
        t.f.Record("hercules")->SetIsBought(c.bought);
        UIHeroScreen* screen = t.Open();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(TavernRig::Names(*screen), c.cards);
        for (HeroPanel* card : screen->Panels())
            EXPECT_EQ(card->transform().parent()->gameObject().name(), "Content");
    }
}

// Three points, two of them taken: three markers, grown in, and only the free one shown.
TEST(UIHeroScreen, EveryPointGetsAMarkerThatGrowsInAndFollowsTheCameraWhileTheFrameSlides) {
    TavernRig t(3);
    t.f.Record("merlin")->SetIsBought(true);
    t.f.Record("odysseus")->SetIsBought(true);
    t.f.heroes->BuildDynamicConstruction("Units/CardHero_merlin", false);
    t.f.heroes->BuildDynamicConstruction("Units/CardHero_odysseus", false);
    UIHeroScreen* screen = t.Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->slots().size(), 3u);
    std::vector<bool> shown;
    for (const auto& slot : screen->slots()) {
        ASSERT_NE(slot.Get(), nullptr);
        shown.push_back(slot->activeSelf());
        EXPECT_FLOAT_EQ(slot->transform().localScale().x, 0.0f) << "grows from nothing";
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true}));

    Engine::RectTransform& frame = TavernRig::Frame(*screen);
    const float height = frame.rect().height;
    // The template's place, before the slide moved it a full height down.
    const float designed = frame.anchoredPosition().y + height;
    t.Seconds(0.1f);
    // The camera moves while the frame slides: the markers stay on their points.
    t.camera->transform().SetPosition({4.0f, 8.0f, -26.0f});
    t.Seconds(0.1f);
    for (size_t i = 0; i < 3; ++i) {
        const Engine::Vector3 at = screen->slots()[i]->transform().position();
        const Engine::Vector3 expected = t.ScreenPointOfPoint(i);
        EXPECT_NEAR(at.x, expected.x, 0.5f) << i;
        EXPECT_NEAR(at.y, expected.y, 0.5f) << i;
    }
    t.Seconds(1.0f);
    EXPECT_FLOAT_EQ(screen->slots()[2]->transform().localScale().x, 0.5f) << "the template's scale";
    EXPECT_NEAR(frame.anchoredPosition().y, designed - 0.15f * height, 0.5f) << "rests 15 % low";
    EXPECT_NEAR(screen->FrameYOffset(), 0.85f * height, 0.01f);
}

// Merlin stands on both points: one effect on each, both gone 2 s later; the hero levels up once
// and the signal carries its saved level.
TEST(UIHeroScreen, AnUpgradePlaysOneEffectPerPointOfTheHeroAndFiresHeroUpgraded) {
    TavernRig t;
    t.f.Record("merlin")->SetIsBought(true);
    t.f.heroes->BuildDynamicConstruction("Units/CardHero_merlin", false);
    t.f.heroes->BuildDynamicConstruction("Units/CardHero_merlin", false);
    UIHeroScreen* screen = t.Open();
    ASSERT_NE(screen, nullptr);
    t.Seconds(1.2f);
    HeroPanel* merlin = screen->Panels().front();
    HeroCardRig::Press(*merlin, "UpgradeButton");
    EXPECT_EQ(TavernRig::Effects(*screen), 2);
    EXPECT_EQ(t.f.rig.Balance("Gem"), 915);
    int upgrades = 0;
    for (Bowfolk::DynamicConstruction* hero : t.f.heroes->Heroes())
        upgrades += dynamic_cast<HeroCardTesting::CardTestHero*>(hero)->upgrades;
    EXPECT_EQ(upgrades, 1) << "the hero levels up once";
    // The test figure keeps no level of its own: the signal carries the saved one.
    EXPECT_EQ(t.signals,
              (std::vector<std::string>{"merlin " + std::to_string(t.f.Record("merlin")->Level())}));
    t.Seconds(1.9f);
    EXPECT_EQ(TavernRig::Effects(*screen), 2);
    t.Seconds(0.2f);
    EXPECT_EQ(TavernRig::Effects(*screen), 0);
}

TEST(UIHeroScreen, NoFreePointShowsTheReasonAsALettering) {
    TavernRig t(0);
    t.f.Record("merlin")->SetIsBought(true);
    UIHeroScreen* screen = t.Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->slots().empty());
    HeroCardRig::Press(*screen->Panels().front(), "EquipButton");
    EXPECT_EQ(t.f.Record("merlin")->EquipIndex(), -1);
    auto* letterings =
        screen->transform().Find("Letterings")->gameObject().GetComponent<Bowfolk::UILetterings>();
    ASSERT_EQ(letterings->letterings().size(), 1u);
    const Engine::Text* text =
        letterings->letterings().front()->gameObject().GetComponentInChildren<Engine::Text>(true);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "No free place on the castle");
}

// The markers shrink first, then the frame drops by FrameYOffset; the screen goes at the end and
// the cards' reports no longer reach it once it started closing.
TEST(UIHeroScreen, TheCloseSequenceShrinksTheMarkersThenDropsTheFrame) {
    TavernRig t;
    t.f.Record("merlin")->SetIsBought(true);
    UIHeroScreen* screen = t.Open();
    ASSERT_NE(screen, nullptr);
    t.Seconds(1.2f);
    Engine::RectTransform& frame = TavernRig::Frame(*screen);
    const float rest = frame.anchoredPosition().y;
    const Engine::Ref<UIHeroScreen> ref(screen);
    HeroPanel* merlin = screen->Panels().front();
    screen->OnCloseClicked();
    t.Seconds(0.15f);
    EXPECT_NEAR(frame.anchoredPosition().y, rest, 0.01f) << "the markers go first";
    EXPECT_LT(screen->slots()[0]->transform().localScale().x, 0.5f);
    HeroCardRig::Press(*merlin, "UpgradeButton");
    EXPECT_TRUE(t.signals.empty()) << "no longer listening";
    t.Seconds(0.15f);
    EXPECT_FLOAT_EQ(screen->slots()[0]->transform().localScale().x, 0.0f);
    t.Seconds(0.45f);
    EXPECT_EQ(ref.Get(), nullptr) << "destroyed when the sequence ends";
}

TEST(UIHeroScreen, TheTutorialBlockKeepsOnlyTheFirstCardAndStopsTheSidewaysScroll) {
    TavernRig t;
    t.f.Record("merlin")->SetIsBought(true);
    t.f.Record("odysseus")->SetIsBought(true);
    UIHeroScreen* screen = t.Open();
    ASSERT_NE(screen, nullptr);
    auto* scroll = screen->transform().Find("Frame/Cards")->gameObject().GetComponent<Engine::ScrollRect>();
    const auto equip = [](HeroPanel* card) { return card->EquipButton()->IsInteractable(); };
    for (bool blocked : {true, false}) {
        SCOPED_TRACE(blocked);
        screen->BlockTutorButtons(blocked);
        EXPECT_EQ(scroll->horizontal(), !blocked);
        EXPECT_TRUE(equip(screen->Panels()[0]));
        EXPECT_EQ(equip(screen->Panels()[1]), !blocked);
    }
}

}  // namespace
