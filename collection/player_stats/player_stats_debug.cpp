/*
 * A development-only panel for viewing and overwriting the killed enemies count. Start subscribes
 * to the button and fills the field; each press parses the text, passes the number to the service
 * and shows the stored count again. The whole implementation compiles away in other builds.
 */
#include "collection/player_stats/player_stats_debug.h"

#if BOWFOLK_DEVELOPMENT
#include <charconv>
#include <string>

#include "collection/player_stats/i_player_stats_service.h"
#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"

namespace PlayerStats {

void PlayerStatsDebug::Inject(Engine::Injector& injector) {
    PlayerStatsService = injector.TryGet<IPlayerStatsService>();
}

void PlayerStatsDebug::Visit(Engine::FieldVisitor& v) {
    v.Field("killedEnemiesInputField", killedEnemiesInputField_);
    v.Field("updateKilledEnemiesButton", updateKilledEnemiesButton_);
}

void PlayerStatsDebug::Use(Engine::InputField* field, Engine::Button* button) {
    killedEnemiesInputField_ = field;
    updateKilledEnemiesButton_ = button;
}

Engine::InputField* PlayerStatsDebug::inputField() const {
    return killedEnemiesInputField_.Get();
}

std::optional<int32_t> PlayerStatsDebug::Parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // The entire text has to be a number: "12a" stops early and is refused, as is "3000000000",
    // which overflows int32_t, while "-5" is accepted.
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

void PlayerStatsDebug::Start() {
    if (Engine::Button* button = updateKilledEnemiesButton_.Get())
        click_ = button->onClick().Subscribe([this] { OnUpdatePressed(); });
    ShowCount();
}

void PlayerStatsDebug::OnDestroy() {
    click_.Disconnect();
}

void PlayerStatsDebug::ShowCount() {
    Engine::InputField* field = killedEnemiesInputField_.Get();
    // Written without notifying, so filling the field from code does not look like the player's
    // typing.
    if (field && PlayerStatsService)
        field->SetTextWithoutNotify(std::to_string(PlayerStatsService->KilledEnemiesCount()));
}

void PlayerStatsDebug::OnUpdatePressed() {
    Engine::InputField* field = killedEnemiesInputField_.Get();
    if (!field || !PlayerStatsService) return;
    const std::optional<int32_t> count = Parse(field->text());
    // Unreadable text changes nothing and stays in the field to be corrected.
    if (!count) return;
    PlayerStatsService->UpdateKilledEnemiesCount(*count);
    // Shows the count as the service now reports it, so a typed "007" turns into "7".
    ShowCount();
}

}  // namespace PlayerStats
#endif
