// The tester's kill counter view: only whole decimal numbers go into the counter.
#include "collection/player_stats/player_stats_debug.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "collection/player_stats/player_stats_service.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"

#if BOWFOLK_DEVELOPMENT
namespace {

using PlayerStats::PlayerStatsDebug;

// An empty expected value means the text is refused, which keeps a refusal apart from a parsed 0.
struct ParseCase {
    const char* text;
    std::optional<int32_t> expected;
};

class PlayerStatsDebugParse : public testing::TestWithParam<ParseCase> {};

TEST_P(PlayerStatsDebugParse, TakesWholeDecimalNumbersOnly) {
    EXPECT_EQ(PlayerStatsDebug::Parse(GetParam().text), GetParam().expected);
}

// "12a" and "3.5" start with digits, so a parser that stops at the first odd character would give
// 12 and 3; here the whole text must be used up. "99999999999" is all digits but above 2147483647,
// the largest int32_t, and is refused rather than wrapped or clamped.
INSTANTIATE_TEST_SUITE_P(Table, PlayerStatsDebugParse,
                         testing::Values(ParseCase{"42", 42}, ParseCase{"-5", -5}, ParseCase{"0", 0},
                                         ParseCase{"", std::nullopt}, ParseCase{"abc", std::nullopt},
                                         ParseCase{"12a", std::nullopt}, ParseCase{"3.5", std::nullopt},
                                         ParseCase{"99999999999", std::nullopt}));

TEST(PlayerStatsDebug, ShowsTheCountAndWritesANumberBackIntoIt) {
    Engine::World world;
    auto service = std::make_shared<PlayerStats::PlayerStatsService>();
    // Counted before the view exists, so the 4 seen after the first frame is read from the service
    // and not from a later change.
    service->UpdateKilledEnemiesCount(4);
    Engine::GameObject* root = world.CreateGameObject("Debug");
    Engine::GameObject* fieldObject = world.CreateGameObject("Field");
    Engine::GameObject* buttonObject = world.CreateGameObject("Button");
    auto* field = fieldObject->AddComponent<Engine::InputField>();
    auto* button = buttonObject->AddComponent<Engine::Button>();
    auto* view = root->AddComponent<PlayerStatsDebug>();
    view->UseService(service);
    view->Use(field, button);
    world.Frame();
    EXPECT_EQ(field->text(), "4");

    int updates = 0;
    // Subscribed after the count was set to 4, so only the two button presses below can raise it.
    // A final value of 1 shows that the refused text raised nothing and -5 raised the event once.
    auto connection = service->UpdatedEvent().Subscribe([&] { ++updates; });
    // Puts the text in without the field's change event, which leaves the button press as the one
    // trigger for writing it to the service.
    field->SetTextWithoutNotify("letters");
    button->onClick().Invoke();
    EXPECT_EQ(service->KilledEnemiesCount(), 4);
    field->SetTextWithoutNotify("-5");
    button->onClick().Invoke();
    EXPECT_EQ(service->KilledEnemiesCount(), -5);
    EXPECT_EQ(field->text(), "-5");
    EXPECT_EQ(updates, 1);
}

}  // namespace
#endif
