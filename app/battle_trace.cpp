/*
 * Turns battle signals on a container's bus into JSON fields and keeps the latest level's result
 * beside them. Attach registers one callback per signal type; each fills the JSON object it is
 * handed, and those for a start, a win and a failure also update levelNumber_, outcome_ and
 * outcomeFrame_. Outcome reads these three for the summary line, so it knows only what came
 * through the subscribed bus. TurnSide instead asks the live level at the moment a turn signal
 * fires, through the provider Attach resolved.
 */
#include "app/battle_trace.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "battle/level/level.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "framework/commands/provider.h"
#include "framework/game/game_signals.h"

namespace Bowfolk {

namespace {

// An ordered_json keeps its members in the order written here, so the level's fields read the same
// way on every line.
nlohmann::ordered_json Info(const LevelInfo& info) {
    return {{"levelId", info.levelId},
            {"levelNumber", info.levelNumber},
            {"levelsPlayed", info.levelsPlayed},
            {"levelName", info.levelName}};
}

std::string_view StateName(Signals::LevelState state) {
    for (const Engine::EnumEntry& entry : Signals::kLevelStateNames)
        if (entry.value == static_cast<int64_t>(state)) return entry.name;
    // A value without an entry in the table still gives a readable field instead of losing the
    // line.
    return "?";
}

std::string_view AbilityName(AbilityType type) {
    for (const Engine::EnumEntry& entry : kAbilityTypeNames)
        if (entry.value == static_cast<int64_t>(type)) return entry.name;
    return "?";
}

}  // namespace

// The world is held as a plain pointer and read again whenever a level is won or lost, so it must
// outlive the trace.
BattleTrace::BattleTrace(Engine::World& world, std::filesystem::path file)
    : SignalTraceOf(world, std::move(file), "BattleTrace"), world_(&world) {}

void BattleTrace::Attach(Engine::DiContainer& container) {
    // The container may have no such provider; levels_ is then null and TurnSide answers "none".
    levels_ = container.TryResolve<Thornvale::Core::IProvider<Level>>();
    Engine::SignalBus& bus = container.signalBus();
    // For signals recorded without fields of their own: it adds nothing to the object.
    auto none = [](Json&, const auto&) {};
    Trace<Signals::LevelSet>(bus, "LevelSet",
                             [](Json& j, const Signals::LevelSet& s) { j["level"] = Info(s.levelInfo()); });
    Trace<Signals::LevelReadyToStart>(bus, "LevelReadyToStart", none);
    // Pop-up showings and outcomes as the analytics records carry them.
    Trace<PopupAnalyticsEvent>(bus, "PopupAnalyticsEvent", [](Json& j, const PopupAnalyticsEvent& s) {
        j["popupId"] = s.PopupId;
        j["showReason"] = s.ShowReason;
        j["result"] = s.Result;
        j["tabId"] = s.TabId;
    });
    Trace<Signals::StartEntryPopupsChain>(bus, "StartEntryPopupsChain",
                                          [](Json& j, const Signals::StartEntryPopupsChain& s) {
                                              j["hasProposalScreen"] = s.HasProposalScreen();
                                              j["hasSlingshotProposal"] = s.HasSlingshotProposal();
                                          });
    // Starting a level clears the earlier result. After level 3 was lost, a new start of level 3
    // sets outcome_ to 0 and Outcome reads "battle: level 3 in progress". The old outcomeFrame_
    // may stay, because Outcome prints it only for a finished battle.
    Trace<Signals::LevelStarted>(bus, "LevelStarted", [this](Json& j, const Signals::LevelStarted& s) {
        j["level"] = Info(s.levelInfo());
        levelNumber_ = s.levelInfo().levelNumber;
        outcome_ = 0;
    });
    Trace<Signals::TurnBegin>(bus, "TurnBegin",
                              [this](Json& j, const Signals::TurnBegin&) { j["side"] = TurnSide(); });
    // The side is looked up while the signal is handled, so it names whichever team the level
    // holds at that moment, not one carried by the signal.
    Trace<Signals::TurnEnd>(bus, "TurnEnd", [this](Json& j, const Signals::TurnEnd& s) {
        j["side"] = TurnSide();
        j["state"] = std::string(StateName(s.State()));
    });
    Trace<Signals::PlayerShot>(bus, "PlayerShot", [](Json& j, const Signals::PlayerShot& s) {
        j["angle"] = s.Data().Angle;
        j["power"] = s.Data().Power;
        j["snapped"] = s.Data().Snapped;
    });
    Trace<Signals::EnemyShot>(bus, "EnemyShot", none);
    Trace<Signals::DragEnd>(bus, "DragEnd", [](Json& j, const Signals::DragEnd& s) {
        j["aimDirection"] = s.AimDirection();
        j["inCenterBounds"] = s.InCenterBounds();
    });
    Trace<UnitKilled>(bus, "UnitKilled",
                      [](Json& j, const UnitKilled& s) { j["moneyReward"] = s.MoneyReward(); });
    Trace<Signals::ArrowExplosion>(bus, "ArrowExplosion", none);
    Trace<Signals::BoosterChestCollected>(bus, "BoosterChestCollected",
                                          [](Json& j, const Signals::BoosterChestCollected& s) {
                                              j["abilityType"] = std::string(AbilityName(s.AbilityType));
                                          });
    Trace<Signals::LevelBoosterChestResult>(bus, "LevelBoosterChestResult",
                                            [](Json& j, const Signals::LevelBoosterChestResult& s) {
                                                j["levelNumber"] = s.LevelNumber;
                                                j["hadChest"] = s.HadChest;
                                                j["wasOpened"] = s.WasOpened;
                                                j["abilityName"] = s.AbilityName;
                                            });
    // Completion is only written down; the result for the summary comes from LevelWin and
    // LevelFailed.
    Trace<Signals::LevelCompleted>(bus, "LevelCompleted", [](Json& j, const Signals::LevelCompleted& s) {
        j["level"] = Info(s.levelInfo());
    });
    Trace<Signals::LevelWin>(bus, "LevelWin", [this](Json& j, const Signals::LevelWin& s) {
        j["levelNumber"] = s.levelNumber();
        j["attemptCount"] = s.attemptCount();
        // Set here as well as at the start, so the result and the level number it belongs to come
        // from the same signal.
        levelNumber_ = s.levelNumber();
        outcome_ = 1;
        outcomeFrame_ = world_->time().frameCount();
    });
    Trace<Signals::LevelFailed>(bus, "LevelFailed", [this](Json& j, const Signals::LevelFailed& s) {
        j["level"] = Info(s.levelInfo());
        levelNumber_ = s.levelInfo().levelNumber;
        outcome_ = 2;
        outcomeFrame_ = world_->time().frameCount();
    });
    // A restart leaves the recorded result alone: until the next LevelStarted, Outcome still
    // reports the battle before it.
    Trace<Signals::LevelRestarted>(bus, "LevelRestarted", [](Json& j, const Signals::LevelRestarted& s) {
        j["level"] = Info(s.levelInfo());
        j["restartMethod"] = s.restartMethod();
    });
    Trace<Signals::LevelLeaved>(bus, "LevelLeaved", [](Json& j, const Signals::LevelLeaved& s) {
        j["level"] = Info(s.levelInfo());
        j["savedLevelTime"] = s.savedLevelTime();
    });
}

// Level number 0 stands for no battle, so it is tested first. With levelNumber_ 4, outcome_ 2 and
// outcomeFrame_ 1500 the text is "battle: level 4 lost at frame 1500".
std::string BattleTrace::Outcome() const {
    if (levelNumber_ == 0) return "battle: none";
    if (outcome_ == 0) return fmt::format("battle: level {} in progress", levelNumber_);
    return fmt::format("battle: level {} {} at frame {}", levelNumber_, outcome_ == 1 ? "won" : "lost",
                       outcomeFrame_);
}

// A missing provider, a provider without a level and a negative team all give "none"; team 0 is
// the player and any higher number the enemy. The results are string literals, so the pointer
// stays valid.
const char* BattleTrace::TurnSide() const {
    const Level* level = levels_ ? levels_->instance() : nullptr;
    if (!level || level->TurnTeam() < 0) return "none";
    return level->TurnTeam() == 0 ? "player" : "enemy";
}

}  // namespace Bowfolk
