// The hero buff over the player's heroes service: the tile's hero is found by its save name and
// built for this battle, taking the second point from a castle that already has two heroes
// without touching what the save says is equipped.
#include "collection/start_buffs/hero_buff.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/scene/castle.h"
#include "battle/sides/player_gameplay_data.h"
#include "battle/sides/player_heroes_service.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "persistence/game_configs/heroes_settings.h"
#include "persistence/game_saves/game_save_components.h"
#include "persistence/game_saves/hero_info.h"
#include "persistence/game_saves/heroes_save.h"
#include "tests/battle/scene/castle_test_support.h"
#include "tests/battle/sides/hero_test_support.h"

namespace {

using Bowfolk::StartBuffs::HeroBuff;
using HeroTestSupport::TestHero;

// A second kind of test hero, so the buff's hero can be told from the equipped ones.
class BuffHero final : public Bowfolk::DynamicConstruction {
    BOWFOLK_COMPONENT(BuffHero)

public:
    void Init() override {}
    void SetupForTurn(bool) override {}
    void Remove() override { Engine::Destroy(&gameObject()); }
    float GetPower() const override { return Health(); }
};

// A player castle with three hero points, the heroes' save and settings naming Merlin (an
// equipped kind) and Odysseus (the buff's).
struct HeroSide : CastleTestSupport::CastleField {
    HeroSide() {
        Engine::Log::SetConsoleEnabled(false);
        HeroTestSupport::Install(*this);
        Engine::ComponentRegistry::Of(world).Register<BuffHero>();
        dir.Write("Units/BuffHero.json", UnitTestSupport::FigureTemplate("BuffHero", false));
        castle = Build(CastleTestSupport::CastleTemplate(
            R"({"_isPlayerCastle": true})", {CastleTestSupport::Module("Keep", {0, 0, 0}, {6, 2, 2}, {})}));
        data->DynamicConstructionPointsCount = 3;
        heroes->Use(&world, nullptr, data, nullptr);
        heroes->UseHeroesSave(save);
        heroes->Setup(castle, nullptr);
        heroes->GenerateDynamicBuildingsPoints();
        Bowfolk::Settings::HeroArchetype merlin("Merlin"), odysseus("Odysseus");
        merlin.hero = "Units/TestHero";
        odysseus.hero = "Units/BuffHero";
        settings->SetAllHeroesArchetypes({merlin, odysseus});
        economy->PrepareInitial();
        buff = world.CreateGameObject("HeroBuff")->AddComponent<HeroBuff>();
        buff->UseServices(nullptr, economy);
        buff->UseHeroes(heroes, settings);
    }
    ~HeroSide() { Engine::Log::SetConsoleEnabled(true); }

    // `count` equipped heroes, each with its save record pointing at its point.
    void Equip(int count) {
        for (int i = 0; i < count; ++i) {
            save->Create("hero" + std::to_string(i))->SetEquipIndex(i);
            ASSERT_NE(heroes->BuildDynamicConstruction("Units/TestHero", false), nullptr);
        }
    }
    // "equipped", "buff" or "-" per point.
    std::vector<std::string> Points() const {
        std::vector<std::string> points;
        for (const Bowfolk::DynamicSlotPoint& point : heroes->DynamicConstructionPoints()) {
            Bowfolk::DynamicConstruction* hero = point.Construction.Get();
            points.push_back(!hero ? "-" : dynamic_cast<BuffHero*>(hero) ? "buff" : "equipped");
        }
        return points;
    }
    Bowfolk::Castle* castle = nullptr;
    std::shared_ptr<Bowfolk::PlayerGameplayData> data = std::make_shared<Bowfolk::PlayerGameplayData>();
    std::shared_ptr<Bowfolk::PlayerHeroesService> heroes = std::make_shared<Bowfolk::PlayerHeroesService>();
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> save =
        std::make_shared<Thornvale::Bowfolk::Save::HeroesSave>();
    std::shared_ptr<Bowfolk::Settings::HeroesSettings> settings =
        std::make_shared<Bowfolk::Settings::HeroesSettings>();
    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy =
        std::make_shared<Thornvale::Bowfolk::Save::EconomySave>();
    HeroBuff* buff = nullptr;
};

TEST(HeroBuff, TheTakenBuffBuildsItsHeroAndLendsTheSecondPointOnlyWhenTwoHeroesStand) {
    struct Case {
        int equipped;
        std::vector<std::string> points;
    };
    const Case cases[] = {
        {0, {"buff", "-", "-"}},
        {1, {"equipped", "buff", "-"}},
        {2, {"equipped", "buff", "-"}},
        {3, {"equipped", "buff", "equipped"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.equipped);
        HeroSide side;
        side.Equip(c.equipped);
        side.buff->SetHeroArchetypeName("Odysseus");
        side.buff->TryActivate();
        ASSERT_TRUE(side.buff->IsActive());
        EXPECT_EQ(side.economy->HeroBuffCount(), 0);
        side.buff->Apply();
        side.world.Step(1);
        EXPECT_EQ(side.Points(), c.points);
        // The lent point is this battle's only: every equipped hero keeps its saved place.
        for (int i = 0; i < c.equipped; ++i)
            EXPECT_EQ(side.save->Of("hero" + std::to_string(i))->EquipIndex(), i) << "hero " << i;
    }
}

TEST(HeroBuff, TheHeroIsNamedByItsSaveKeyAndAnUnknownOrUntakenOneBuildsNobody) {
    struct Case {
        const char* tile;
        bool taken;
        const char* heroName;
        std::vector<std::string> points;
    };
    const Case cases[] = {
        {"Odysseus", true, "odysseus", {"buff", "-", "-"}},
        {"odysseus", true, "odysseus", {"buff", "-", "-"}},
        {"Odysseus", false, "odysseus", {"-", "-", "-"}},
        {"Hermes", true, "", {"-", "-", "-"}},
        {"", true, "", {"-", "-", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tile) + (c.taken ? " taken" : " not taken"));
        HeroSide side;
        side.buff->SetHeroArchetypeName(c.tile);
        EXPECT_EQ(side.buff->HeroName(), c.heroName);
        if (c.taken) side.buff->TryActivate();
        side.buff->Apply();
        EXPECT_EQ(side.Points(), c.points);
    }
}

}  // namespace
