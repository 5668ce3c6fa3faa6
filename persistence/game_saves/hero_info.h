/*
 * Holds a hero's progress as plain fields, used both as the live record that HeroesSave shares out
 * and as the form kept in HeroesSaveData. A generated setter writes its field and then goes
 * through Changed to the scheduler. The scheduler is a runtime link that Visit leaves out, so a
 * loaded record stays silent until HeroesSave::OnPostLoad attaches one.
 */
#pragma once
#include <cstdint>
#include <string>

#include "engine/serialization/field_visitor.h"
#include "persistence/saves/save_scheduler.h"

namespace Thornvale::Bowfolk::Save {

// One hero's saved progress. Services keep the live record and change it directly; every setter
// but SetName asks for a save once the record has the scheduler.
class HeroInfo {
public:
    HeroInfo() = default;
    explicit HeroInfo(std::string name) : name_(std::move(name)) {}
    // Leaves the scheduler null. The four bools in a row would swap without a compile error, so
    // callers must keep the order.
    HeroInfo(std::string name, int32_t level, bool isBought, int32_t equipIndex, int32_t boughtLevel,
             bool balloonFirstShowed, bool adWatched, bool timerOn, bool forceToShowProposal,
             int32_t adViewsCount)
        : name_(std::move(name)), level_(level), isBought_(isBought), equipIndex_(equipIndex),
          boughtLevel_(boughtLevel), balloonFirstShowed_(balloonFirstShowed), adWatched_(adWatched),
          timerOn_(timerOn), forceToShowProposal_(forceToShowProposal), adViewsCount_(adViewsCount) {}

    // The pointer is not owned: the scheduler must outlive the record or be replaced with null
    // first.
    void SetSaveScheduler(Thornvale::Saves::ISaveScheduler* scheduler) { scheduler_ = scheduler; }
    Thornvale::Saves::ISaveScheduler* saveScheduler() const { return scheduler_; }

    const std::string& Name() const { return name_; }
    // Changes only this field; the record stays under its old key in the HeroesSave map.
    void SetName(std::string name) { name_ = std::move(name); }
// The setter does not compare values, so writing the same value again also asks for a save.
#define BOWFOLK_HERO_PROPERTY(Type, Name, field) \
    Type Name() const { return field; }           \
    void Set##Name(Type value) {                  \
        field = value;                            \
        Changed();                                \
    }
    BOWFOLK_HERO_PROPERTY(int32_t, Level, level_)
    BOWFOLK_HERO_PROPERTY(bool, IsBought, isBought_)
    BOWFOLK_HERO_PROPERTY(int32_t, EquipIndex, equipIndex_)
    BOWFOLK_HERO_PROPERTY(int32_t, BoughtLevel, boughtLevel_)
    BOWFOLK_HERO_PROPERTY(bool, BalloonFirstShowed, balloonFirstShowed_)
    BOWFOLK_HERO_PROPERTY(bool, AdWatched, adWatched_)
    BOWFOLK_HERO_PROPERTY(bool, TimerOn, timerOn_)
    BOWFOLK_HERO_PROPERTY(bool, ForceToShowProposal, forceToShowProposal_)
    BOWFOLK_HERO_PROPERTY(int32_t, AdViewsCount, adViewsCount_)
#undef BOWFOLK_HERO_PROPERTY

    void Visit(Engine::FieldVisitor& v) {
        v.Field("Name", name_);
        v.Field("Level", level_);
        v.Field("IsBought", isBought_);
        v.Field("EquipIndex", equipIndex_);
        v.Field("BoughtLevel", boughtLevel_);
        v.Field("BalloonFirstShowed", balloonFirstShowed_);
        v.Field("AdWatched", adWatched_);
        v.Field("TimerOn", timerOn_);
        v.Field("ForceToShowProposal", forceToShowProposal_);
        v.Field("AdViewsCount", adViewsCount_);
    }

private:
    void Changed() {
        if (scheduler_) scheduler_->ScheduleSave();
    }

    std::string name_;
    int32_t level_ = 1;
    bool isBought_ = false;
    // This default and those of the other fields match the fallbacks in
    // HeroesSave::PrepareInitialSave, so a newly created hero and one moved without old entries
    // start alike.
    int32_t equipIndex_ = -1;
    int32_t boughtLevel_ = -1;
    bool balloonFirstShowed_ = false;
    bool adWatched_ = false;
    bool timerOn_ = false;
    bool forceToShowProposal_ = false;
    int32_t adViewsCount_ = 0;
    Thornvale::Saves::ISaveScheduler* scheduler_ = nullptr;
};

}  // namespace Thornvale::Bowfolk::Save
