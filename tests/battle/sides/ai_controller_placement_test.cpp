// The enemy side's level-start placements on a battle built in code: the booster chest on the
// ground left of the enemy's castle with the ability it gives, the hero cage at the ground's far
// end, and the placements it refuses with one line each.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/scene/ground_segment.h"
#include "battle/scene/level_content.h"
#include "battle/sides/ai_controller.h"
#include "battle/units/chest.h"
#include "battle/units/hero_cage.h"
#include "battle/units/player_ability.h"
#include "collection/contracts/i_hero_cage_service.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "persistence/game_configs/abilities_config.h"
#include "persistence/game_configs/levels_config.h"
#include "tests/battle/level/level_fixture.h"

namespace {

using Kind = Thornvale::Bowfolk::AbilityType;

// A cage that is always due, holding one named hero.
struct DueCage final : Bowfolk::IHeroCageService {
    Bowfolk::Settings::HeroArchetype hero{"Knight"};
    bool due = true;
    bool ShouldSpawnCage(int /*levelId*/) const override { return due; }
    const Bowfolk::Settings::HeroArchetype* ActiveHeroArchetype() const override { return &hero; }
    void OnLevelWon(int /*levelId*/) override {}
};

// The level world whose levels all have a chest (of `named` kind, or drawn when None), the five
// abilities, a chest template `chestScale` wide and a hero cage template.
struct ChestLevelWorld : BattleTestSupport::LevelWorld {
    explicit ChestLevelWorld(Kind named = Kind::None, float chestScale = 1.0f) {
        for (Bowfolk::LevelPack& pack : collection->LevelPacks) {
            auto chestLevels = std::make_shared<Bowfolk::Levels::Configs::LevelsConfig1>();
            for (int i = 0; i < pack.LevelsCount(); ++i) {
                Bowfolk::Levels::Configs::LevelTemplate withChest = pack.GetLevelTemplateBy(i);
                withChest.withChest = true;
                withChest.abilityType = named;
                chestLevels->LevelTemplates.push_back(withChest);
            }
            pack.UseConfig(chestLevels, chestLevels->LevelTemplates);
        }
        assets.Write("Chest.json", R"({"name": "Chest", "layer": 6, "transform": {"scale": {"x": )" +
                                       std::to_string(chestScale) + R"(, "y": 1, "z": 1}},
            "components": [{"type": "BoxCollider"}, {"type": "Chest"}]})");
        assets.Write("Cage.json", R"({"name": "Cage", "components": [{"type": "HeroCage"}]})");
        const std::pair<const char*, Kind> kinds[] = {{"Bombs", Kind::Bomb},
                                                      {"Double arrows", Kind::DoublingArrows},
                                                      {"Army", Kind::Army},
                                                      {"Pigs", Kind::Pig},
                                                      {"Meteor", Kind::Meteor}};
        for (const auto& [name, kind] : kinds)
            abilities->Abilities.push_back(std::make_shared<Bowfolk::PlayerAbility>(name, kind));
    }

    // Opens the level (ids from 0) and runs until its placements are done.
    bool Open(int levelId) {
        stages->SetFastRestart(true);
        OpenBattle(levelId);
        ai->SetChestTemplate("Chest");
        ai->SetHeroCageTemplate("Cage");
        ai->UsePlacement(stages, progress, abilities, config, cages);
        return RunUntilReady() && world.RunUntil([&] { return world.time().timeAsDouble() > 1.0; }, 600);
    }

    std::vector<std::string>& Used() { return progress->UsedAbilities(); }

    std::shared_ptr<Bowfolk::PlayerAbilityCollection> abilities =
        std::make_shared<Bowfolk::PlayerAbilityCollection>();
    std::shared_ptr<Thornvale::Bowfolk::AbilitiesConfig> config =
        std::make_shared<Thornvale::Bowfolk::AbilitiesConfig>();
    std::shared_ptr<DueCage> cages = std::make_shared<DueCage>();
};

float LeftEdge(const Bowfolk::GroundSegment& s) {
    return s.transform().position().x + s.Bounds().center().x - s.Bounds().extents().x;
}
float RightEdge(const Bowfolk::GroundSegment& s) {
    return s.transform().position().x + s.Bounds().center().x + s.Bounds().extents().x;
}

// The chest stands on the content's ground piece, on a step of its width from the piece's left
// end and left of the castle, under the enemy side, unturned, with the level's ability or a
// drawn one, which is recorded as offered; the cage stands at the piece's right end with the
// service's hero.
TEST(AIControllerPlacement, TheChestStandsLeftOfTheCastleWithItsAbilityAndTheCageAtTheFarEnd) {
    const struct {
        Kind named;
        float scale;
    } cases[] = {{Kind::Bomb, 1.0f}, {Kind::DoublingArrows, 2.0f}, {Kind::None, 1.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        ChestLevelWorld w(c.named, c.scale);
        ASSERT_TRUE(w.Open(4));
        Bowfolk::GroundSegment* segment = w.ai->currentSegment();
        ASSERT_NE(segment, nullptr);
        Bowfolk::Chest* chest = w.ai->chest();
        ASSERT_NE(chest, nullptr);
        EXPECT_EQ(chest->transform().parent(), &w.ai->transform());
        const Engine::Vector3 at = chest->transform().position();
        const float steps = (at.x - LeftEdge(*segment)) / c.scale;
        EXPECT_NEAR(steps, std::round(steps), 1e-3f);
        EXPECT_GE(at.x, LeftEdge(*segment) - 1e-3f);
        EXPECT_LT(at.x, w.ai->Content()->Bounds().min().x);
        EXPECT_FLOAT_EQ(at.y, segment->transform().position().y);
        EXPECT_FLOAT_EQ(at.z, 0.0f);
        EXPECT_EQ(chest->transform().rotation(), Engine::Quaternion::identity());
        ASSERT_NE(chest->Ability(), nullptr);
        if (c.named != Kind::None) {
            EXPECT_EQ(chest->Ability()->Type(), c.named);
        }
        EXPECT_EQ(w.Used(), std::vector<std::string>{chest->Ability()->AbilityName()});

        Bowfolk::HeroCage* cage = w.ai->heroCage();
        ASSERT_NE(cage, nullptr);
        EXPECT_FLOAT_EQ(cage->transform().position().x, RightEdge(*segment));
        ASSERT_TRUE(cage->heroArchetype().has_value());
        EXPECT_EQ(cage->heroArchetype()->saveName, "Knight");
    }
}

// No chest when one was opened since the last win, when the level has none, or when the castle
// covers the ground piece's whole left part; no cage when none is due.
TEST(AIControllerPlacement, NoChestAfterAnOpenedOneWithoutOneOnTheLevelOrWithoutRoom) {
    enum class Why { Opened, NotOnLevel, NoRoom };
    for (Why why : {Why::Opened, Why::NotOnLevel, Why::NoRoom}) {
        SCOPED_TRACE(static_cast<int>(why));
        ChestLevelWorld w;
        w.cages->due = false;
        if (why == Why::Opened) w.stages->SetChestDestroyed(true);
        if (why == Why::NotOnLevel) {
            for (Bowfolk::LevelPack& pack : w.collection->LevelPacks) {
                auto config = std::make_shared<Bowfolk::Levels::Configs::LevelsConfig1>();
                for (int i = 0; i < pack.LevelsCount(); ++i) config->LevelTemplates.push_back({});
                pack.UseConfig(config, config->LevelTemplates);
            }
        }
        if (why == Why::NoRoom) {
            // A keep wider than the ground piece.
            w.assets.Write("P1_Enemy1.json", R"({"name": "Wide", "components": [{"type": "LevelContent",
                "fields": {"castle": "Castle"}}], "children": [{"name": "Castle", "components": [{"type": "Castle"}],
                "children": [{"name": "Keep", "transform": {"position": {"x": 0, "y": 3, "z": 0},
                "scale": {"x": 30, "y": 6, "z": 4}}, "components": [{"type": "MeshFilter", "fields": {"mesh": "Cube"}},
                {"type": "MeshRenderer"}, {"type": "BoxCollider"}, {"type": "CastleModule"}]}]}]})");
        }
        Engine::LogCapture log;
        ASSERT_TRUE(w.Open(4));
        ASSERT_NE(w.ai->currentSegment(), nullptr);
        EXPECT_EQ(w.ai->chest(), nullptr);
        EXPECT_EQ(w.ai->heroCage(), nullptr);
        EXPECT_TRUE(w.Used().empty());
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << "none of these is a fault";
    }
}

// Placements that cannot be made are one error line each and skipped: no ability unlocked at the
// level, a chest template that is not wider than zero (the search would never end), and no ground
// piece under the content (neither chest nor cage).
TEST(AIControllerPlacement, AFaultyPlacementIsOneErrorLineAndNoChestNoRecordNoCage) {
    const struct {
        const char* name;
        float scale;
        bool lockAll;
        bool noGround;
        const char* line;
        size_t errors;
    } cases[] = {
        {"nothing unlocked", 1.0f, true, false, "No ability is unlocked at level 4", 1},
        {"zero wide", 0.0f, false, false, "is 0 wide", 1},
        {"turned over", -2.0f, false, false, "is -2 wide", 1},
        {"no ground", 1.0f, false, true, "stands on no ground piece: no booster chest", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChestLevelWorld w(Kind::None, c.scale);
        if (c.lockAll) {
            w.config->BombAbilityLevel = w.config->DoubleArrowAbilityLevel = w.config->ArmyAbilityLevel =
                w.config->PigAbilityLevel = w.config->MeteorAbilityLevel = 99;
        }
        // A theme without ground pieces leaves the content standing on nothing.
        if (c.noGround)
            w.assets.Write("P1_Theme.json", R"({"name": "P1_Theme", "components": [{"type": "Theme"}]})");
        w.cages->due = c.noGround;
        Engine::LogCapture log;
        ASSERT_TRUE(w.Open(4));
        EXPECT_EQ(w.ai->chest(), nullptr);
        EXPECT_EQ(w.ai->heroCage(), nullptr);
        EXPECT_TRUE(w.Used().empty());
        EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, c.line))
            << testing::PrintToString(log.Lines(Engine::LogLevel::Error));
        size_t placementErrors = 0;
        for (const std::string& line : log.Lines(Engine::LogLevel::Error))
            placementErrors += line.find("[AIController]") != std::string::npos ? 1 : 0;
        EXPECT_EQ(placementErrors, c.errors);
    }
}

// The random chest offers each unlocked ability once before any comes again: with two of three
// offered the third comes, and the next draw starts a new round among all three; abilities
// unlocked above the level never come.
TEST(AIControllerPlacement, RandomChestsOfferEveryUnlockedAbilityOnceBeforeAnyComesAgain) {
    ChestLevelWorld w;
    // Level id 4 unlocks bombs (1), doubled arrows (2), army (3) and the meteor (4), not pigs (8).
    w.config->MeteorAbilityLevel = 5;
    ASSERT_TRUE(w.Open(4));
    const std::set<std::string> unlocked = {"Bombs", "Double arrows", "Army"};
    const struct {
        std::vector<std::string> used;
        std::set<std::string> expected;
        bool restarts;
    } cases[] = {
        {{"Bombs", "Double arrows"}, {"Army"}, false},
        {{"Army", "Pigs"}, {"Bombs", "Double arrows"}, false},
        {{"Bombs", "Double arrows", "Army"}, unlocked, true},
        {{}, unlocked, false},
    };
    for (const auto& c : cases) {
        std::set<std::string> drawn;
        for (int i = 0; i < 60; ++i) {
            w.Used() = c.used;
            std::shared_ptr<Bowfolk::PlayerAbility> ability = w.ai->GetRandomAbility();
            ASSERT_NE(ability, nullptr);
            drawn.insert(ability->AbilityName());
            // The draw itself records nothing; a new round empties the record.
            EXPECT_EQ(w.Used(), c.restarts ? std::vector<std::string>{} : c.used);
        }
        EXPECT_EQ(drawn, c.expected);
    }
    // A round of random chests: each of the three once, then the round starts again.
    w.Used().clear();
    std::set<std::string> round;
    for (int i = 0; i < 3; ++i) {
        std::shared_ptr<Bowfolk::PlayerAbility> ability = w.ai->GetRandomAbility();
        w.Used().push_back(ability->AbilityName());
        round.insert(ability->AbilityName());
    }
    EXPECT_EQ(round, unlocked);
    w.ai->GetRandomAbility();
    EXPECT_TRUE(w.Used().empty());
}

}  // namespace
