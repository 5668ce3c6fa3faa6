#pragma once
// Every signal the main game installer declares, as lists of types in declaration order, and
// the calls that declare them on a bus.
#include <typeindex>
#include <vector>

#include "framework/boot/initialization_completed.h"
#include "framework/game/battle_signals.h"
#include "framework/game/level_signals.h"
#include "framework/game/menu_signals.h"
#include "framework/game/neighbour_signals.h"
#include "framework/game/progression_signals.h"
#include "framework/game/reward_signals.h"

namespace Engine {
class SignalBus;
}

namespace Bowfolk {

// A compile-time list of signal classes.
template <typename... Signals>
struct SignalList {
    static constexpr size_t size = sizeof...(Signals);

    // Calls fn.template operator()<S>() for each class, in list order.
    template <typename F>
    static void ForEach(F&& fn) {
        (fn.template operator()<Signals>(), ...);
    }
    static std::vector<std::type_index> Types() { return {std::type_index(typeid(Signals))...}; }
};

template <typename A, typename B>
struct ConcatSignalLists;
template <typename... A, typename... B>
struct ConcatSignalLists<SignalList<A...>, SignalList<B...>> {
    using type = SignalList<A..., B...>;
};

// The notification signals, declared together with the notification services.
using NotificationSignals = SignalList<NotificationScheduled, NotificationCanceled, NotificationIntended>;

// The main installer's own list of game signals, in its order.
using MainGameSignals = SignalList<
    InitializationCompleted, Signals::LevelReadyToStart, Signals::LevelStarted, Signals::LevelCompleted,
    Signals::LevelWin, Signals::LevelFailed, Signals::LevelRestarted, UnitKilled, Signals::LevelLeaved,
    Signals::IslandReadyToStart, Signals::LevelSet, Signals::OpenNewLand, Signals::GiveAbilityForAds,
    Signals::GiveWinAdRewardBonus, PopupAnalyticsEvent, OfferAnalyticsEvent, Signals::EquipAbility,
    Signals::UpgradeArmy, Signals::HeroUpgraded, Signals::PlayerArrowSkinLeveledUp, Signals::RateUsSuccess,
    Signals::FreeRewardClaimed, Signals::GodStatueUpgraded, Signals::HeroAdPurchase,
    Signals::RecruitedNewHero, Signals::PlayerShot, Signals::EnemyShot, Signals::TurnEnd, Signals::TurnBegin,
    Signals::DragEnd, Signals::StartEntryPopupsChain, Signals::DailyRewardClaimed,
    Signals::StartBuffsActivated, Signals::ChestOpened, Signals::BoosterChestCollected,
    Signals::LevelBoosterChestResult, Signals::SkinUnlocked, Signals::SkinBought, Signals::GameButtonClick,
    Signals::MenuButtonClick, Signals::SettingsToggle, Signals::ArrowExplosion>;

// All of them in the order the installer reaches them: the notification signals come with
// the services, before the installer's own list.
using GameSignals = ConcatSignalLists<NotificationSignals, MainGameSignals>::type;

static_assert(NotificationSignals::size == 3 && MainGameSignals::size == 42 && GameSignals::size == 45);

// Declares the signals of one list on the bus, in list order.
void DeclareNotificationSignals(Engine::SignalBus& bus);
void DeclareMainGameSignals(Engine::SignalBus& bus);
// All 45 game signals.
void DeclareGameSignals(Engine::SignalBus& bus);

}  // namespace Bowfolk
