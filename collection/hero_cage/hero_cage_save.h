#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/serialization/field_visitor.h"
#include "persistence/game_saves/legacy_saveable_component.h"
#include "persistence/saves/saveable.h"
#include "persistence/saves/shared_save_record.h"

namespace Thornvale::Bowfolk::HeroCage::Save {

// The cage's record in the save document; a new game holds no keys and no open locks.
class HeroCageSaveData final : public Thornvale::Saves::ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "HeroCage";
    int32_t KeysCollected = 0;
    int32_t OpenedLocks = 0;
    bool WasIntroduced = false;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("KeysCollected", KeysCollected);
        v.Field("OpenedLocks", OpenedLocks);
        v.Field("WasIntroduced", WasIntroduced);
    }
};

// The cage progress that survives a restart: keys held, locks opened and whether any cage was
// ever introduced. The counters belong to whichever cage is active, not to one entry. The old
// key-value progress never had a cage, so the first record is always a fresh one.
class HeroCageSave final : public Thornvale::Bowfolk::Save::LegacySaveableComponent<HeroCageSaveData> {
public:
    int32_t KeysCollected() const { return record_->KeysCollected; }
    void SetKeysCollected(int32_t value);
    int32_t OpenedLocks() const { return record_->OpenedLocks; }
    void SetOpenedLocks(int32_t value);
    bool WasIntroduced() const { return record_->WasIntroduced; }
    void SetWasIntroduced(bool value);

    std::shared_ptr<HeroCageSaveData> Serialize() override;
    void Deserialize(std::shared_ptr<HeroCageSaveData> save, Engine::DateTime lastSaveTime) override;

private:
    Thornvale::Saves::SharedSaveRecord<HeroCageSaveData> record_;
};

}  // namespace Thornvale::Bowfolk::HeroCage::Save
