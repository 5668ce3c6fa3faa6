// Every record of the game's save components survives the trip through the save document's
// BSON form: written, read back and written again, the bytes are the same.
#include "persistence/game_saves/game_save_data.h"

#include <gtest/gtest.h>

#include "engine/datetime/time_zone.h"
#include "persistence/game_saves/hero_save_data.h"
#include "persistence/game_saves/player_profiler.h"
#include "persistence/saves/bson_codec.h"
#include "persistence/saves/save_keys.h"
#include "persistence/saves/save_value_reader.h"
#include "persistence/saves/save_value_writer.h"

namespace {

using namespace Thornvale::Bowfolk::Save;
using Thornvale::Saves::BsonCodec;
using Thornvale::Saves::SaveValue;

// A whole second in UTC. BSON dates carry milliseconds, so nothing is rounded away on the trip.
const Engine::DateTime kWhen(Engine::kUnixEpochTicks + 1'700'000'000LL * Engine::kTicksPerSecond,
                             Engine::DateTimeKind::Utc);

// Visit is the one description of a record's members: given a writer it stores them, and given a
// reader it fills them. That is why the record is taken by non-const reference even for writing.
// Take() comes last, once the members are in.
template <typename T>
SaveValue Write(T& record) {
    Thornvale::Saves::SaveValueWriter writer(Thornvale::Saves::kAllowedSaveTypeMarkers);
    record.Visit(writer);
    return writer.Take();
}

template <typename T>
std::vector<uint8_t> ToBson(T& record) {
    // Writing and reading both name UTC, so the bytes don't depend on the time zone of the
    // machine.
    return BsonCodec::Write(Write(record), Engine::TimeZone::Utc());
}

template <typename T>
T FromBson(const std::vector<uint8_t>& bytes) {
    const SaveValue value = BsonCodec::Read(bytes);
    T record;
    Thornvale::Saves::SaveValueReader reader(value, std::string(T::kSaveKey), Engine::TimeZone::Utc(),
                                             Thornvale::Saves::kAllowedSaveTypeMarkers);
    record.Visit(reader);
    // The error is known only after Visit has run. EXPECT is used because the fatal ASSERT form
    // can't stand in a function that returns a value.
    EXPECT_FALSE(reader.failed()) << reader.error();
    return record;
}

// Records with every member away from its default, so a member lost on the way shows.
void Fill(AdDailyRewardSaveData& r) {
    r.DailyRewardChainIndex = 2;
    r.DailyRewardClaimedCount = 5;
    r.DailyRewardIndex = 3;
    r.NextDailyProposalTime = kWhen;
}
void Fill(AdsSaveData& r) {
    r.NoAdsBought = true;
    r.ShopDayOpened = 200;
    r.CountAdAbility = 2;
}
void Fill(BalanceSaveData& r) {
    r.WinsUntilDifficultyUps = 4;
    r.CachedPlayerPower = 12.5f;
    r.DifficultyPower = 0.75f;
    r.PlayerLevelUps = 7;
    r.LevelAttempt = 3;
}
void Fill(EconomySaveData& r) {
    // Pointers to the 14 counters let the loop give them the values 10 to 23. As no two are alike,
    // a value read into the wrong member changes the bytes. A new counter must be added to this
    // array to be filled.
    int32_t* fields[] = {&r.GearLevel,   &r.ArmyLevel,       &r.CastleLevel,   &r.KillRewardLevel,
                         &r.BombCount,   &r.ArmyAbilityCount, &r.DoublingArrowsCount, &r.PigCount,
                         &r.MeteorCount, &r.CastleBuffCount, &r.HeroBuffCount, &r.DoubleGoldBuffCount,
                         &r.GearBarLevel, &r.GearBarProgress};
    int32_t n = 10;
    for (int32_t* f : fields) *f = n++;
}
void Fill(FeatureUnlockSaveData& r) { r.ShownFeatureKeys = {0, 300, 600}; }
void Fill(GameProgressSaveData& r) {
    r.NeedBuildCastle = true;
    r.LastGameWin = true;
    r.UsedAbilities = {"Meteor", "Pig"};
    r.FreeRouletteAttemptsUsed = 1;
}
void Fill(GameStagesSaveData& r) {
    r.FirstLevelCastleBuildingShowed = true;
    r.ChestDestroyed = true;
    r.TrollAdWatched = 2;
    r.HeroScreenTutor = 3;
    r.NewLandUnlocked = true;
    r.FastRestart = true;
    r.PendingLevelFiveNoAdsChoice = true;
}
void Fill(ProposalsSaveData& r) {
    r.LastProposalPopupShowedTime = kWhen;
    r.ProposalUps = 1;
    r.NextProposalPopup = 2;
    r.DebugProposal = 3;
    r.LastProposalForcedOnLevel = 4;
    r.HasEnteredSlingshot = true;
    r.LastSlingshotEntryLevel = 5;
    r.HasShownSlingshotProposal = true;
    r.LastSlingshotProposalLevel = 6;
    // Sixty seconds after kWhen, and the hero offer 120, so the three dates of this record can't
    // be mistaken for each other.
    r.GoldOfferRewardTargetTime = kWhen + Engine::TimeSpan::FromSeconds(60);
    r.DavizerOfferIndex = 7;
    r.LastHeroOfferId = "hero_offer_3";
    r.TargetHeroOfferTime = kWhen + Engine::TimeSpan::FromSeconds(120);
    r.LastSaleHeroIndex = 8;
    r.GodCardsOfferClaimIndex = 9;
}
void Fill(RateUsSaveData& r) {
    r.RateUsUsed = true;
    r.RateUsShowCount = 3;
    r.NextRateUsShowTime = kWhen;
}
void Fill(SettingsSaveData& r) {
    r.SFXVol = 0.5f;
    r.MusicVol = 0;
    r.AmbientVol = 0.25f;
    r.Taptic = -1;
}
void Fill(StarterPackSaveData& r) {
    r.RegularBought = true;
    r.PremiumBought = true;
}
void Fill(LevelSaveData& r) {
    r.CurrentLevel = 25;
    r.LevelsPlayed = 30;
    r.LastPack = 2;
    r.LastLevel = 3;
    r.RestartLevel = true;
    r.SavedProgress = 0.5f;
    r.SavedLevelTime = 31.25f;
    r.SavedGameTime = 400.5f;
    r.IsNeedToSendEventOnStart = true;
}
void Fill(GameTimersSaveData& r) { r.LastTimerStartsTimeStamps[GameTimersId::TrollSale] = kWhen; }
void Fill(HeroesSaveData& r) {
    r.TrollTimerOn = true;
    r.LastBuyTrollTime = kWhen;
    r.HeroBuyingSource = 2;
    r.Heroes.emplace("archer", HeroInfo("archer", 4, true, 1, 12, true, true, false, true, 3));
    // Built from a name alone, so the map carries a hero with default values next to a filled one.
    r.Heroes.emplace("troll", HeroInfo("troll"));
}
void Fill(GodsSaveData& r) {
    r.GodsTutorialShowed = true;
    r.SelectedGodIndex = 2;
    r.Gods.emplace("Thunder", GodInfo(3));
    r.Gods.emplace("Sea", GodInfo(0));
}
void Fill(Bowfolk::PlayerProfiler::PlayerProfilerSaveData& r) {
    r.PurchasesCount = 2;
    r.Playtime = 1234.5f;
}

// Empty on purpose: it only gives the typed tests a name to run under for each type in the list. A
// further record needs both an entry in that list and a Fill overload.
template <typename T>
class GameSaveRecordRoundTrip : public testing::Test {};

using Records = testing::Types<AdDailyRewardSaveData, AdsSaveData, BalanceSaveData, EconomySaveData,
                               FeatureUnlockSaveData, GameProgressSaveData, GameStagesSaveData, ProposalsSaveData,
                               RateUsSaveData, SettingsSaveData, StarterPackSaveData, LevelSaveData,
                               GameTimersSaveData, HeroesSaveData, GodsSaveData,
                               Bowfolk::PlayerProfiler::PlayerProfilerSaveData>;
TYPED_TEST_SUITE(GameSaveRecordRoundTrip, Records);

TYPED_TEST(GameSaveRecordRoundTrip, WritesTheSameBytesAfterReadingThemBack) {
    TypeParam record;
    Fill(record);
    // The bytes are compared instead of the records, so the records need no equality operator, and
    // a change in member order counts as a difference too.
    const std::vector<uint8_t> first = ToBson(record);
    TypeParam read = FromBson<TypeParam>(first);
    EXPECT_EQ(ToBson(read), first);
    // The filled record differs from a default one, so the trip carried real values.
    TypeParam blank;
    EXPECT_NE(ToBson(blank), first);
}

TYPED_TEST(GameSaveRecordRoundTrip, UsesAKeyOfTheSaveDocument) {
    // A key unknown to the save document is answered with null, so a record whose kSaveKey was
    // mistyped or never listed fails here.
    EXPECT_NE(Thornvale::Saves::FindSaveKey(TypeParam::kSaveKey), nullptr) << TypeParam::kSaveKey;
}

// Keeps the names in the sequence in which the value holds them; sorting them would defeat the
// order test below.
std::vector<std::string> MemberNames(const SaveValue& value) {
    std::vector<std::string> names;
    for (const auto& member : value.members()) names.push_back(member.first);
    return names;
}

TEST(GameSaveRecordFormat, MembersStandInTheOrderOfTheRecord) {
    // Default records are enough, since these members are written whatever their value. The order
    // belongs to the format: moving a member in Visit changes the bytes, even though the names
    // stay the same.
    SettingsSaveData settings;
    EXPECT_EQ(MemberNames(Write(settings)),
              (std::vector<std::string>{"SFXVol", "MusicVol", "AmbientVol", "Taptic"}));
    HeroInfo hero("archer");
    EXPECT_EQ(MemberNames(Write(hero)),
              (std::vector<std::string>{"Name", "Level", "IsBought", "EquipIndex", "BoughtLevel",
                                        "BalloonFirstShowed", "AdWatched", "TimerOn", "ForceToShowProposal",
                                        "AdViewsCount"}));
}

TEST(GameSaveRecordFormat, AnEmptyHeroOfferIdIsLeftOutAndReadsEmpty) {
    ProposalsSaveData proposals;
    const SaveValue written = Write(proposals);
    // An unset optional leaves no member behind, not even a null one. Reading such a document must
    // then succeed and leave the id unset.
    EXPECT_EQ(written.Find("LastHeroOfferId"), nullptr);
    const ProposalsSaveData read = FromBson<ProposalsSaveData>(BsonCodec::Write(written, Engine::TimeZone::Utc()));
    EXPECT_FALSE(read.LastHeroOfferId.has_value());
}

TEST(GameSaveRecordFormat, GameTimersAreKeyedByTheTimerName) {
    GameTimersSaveData timers;
    Fill(timers);
    // The map's key is the text "TrollSale" and not the enum's number, so timers already stored
    // are found again only while that text stays the same.
    const SaveValue written = Write(timers);
    const SaveValue* map = written.Find("LastTimerStartsTimeStamps");
    ASSERT_NE(map, nullptr);
    // Fatal, because the next line dereferences the result.
    ASSERT_NE(map->Find("TrollSale"), nullptr);
    // Ticks are compared, so the date's kind plays no part in this check.
    EXPECT_EQ(map->Find("TrollSale")->AsDate().Ticks(), kWhen.Ticks());
}

TEST(GameSaveRecordFormat, AStoredHeroWithoutIndicesKeepsTheirDefaults) {
    // Put together by hand, since a hero written through Visit would contain all its members. It
    // is built from the inside out, with each object complete before it is placed in the next.
    SaveValue stored = SaveValue::Object();
    SaveValue heroes = SaveValue::Object();
    SaveValue archer = SaveValue::Object();
    archer.Set("Name", SaveValue::String("archer"));
    archer.Set("IsBought", SaveValue::Bool(true));
    heroes.Set("archer", archer);
    stored.Set("Heroes", heroes);
    const HeroesSaveData read = FromBson<HeroesSaveData>(BsonCodec::Write(stored, Engine::TimeZone::Utc()));
    const HeroInfo& hero = read.Heroes.at("archer");
    EXPECT_TRUE(hero.IsBought());
    EXPECT_EQ(hero.Level(), 1);
    // Missing indices must read as -1 and the level as 1. A plain zero would name index 0 instead
    // of none.
    EXPECT_EQ(hero.EquipIndex(), -1);
    EXPECT_EQ(hero.BoughtLevel(), -1);
}

}  // namespace
