#include "collection/hero_cage/hero_cage_save.h"

namespace Thornvale::Bowfolk::HeroCage::Save {

void HeroCageSave::SetKeysCollected(int32_t value) {
    record_.Edit().KeysCollected = value;
    ScheduleSave();
}

void HeroCageSave::SetOpenedLocks(int32_t value) {
    record_.Edit().OpenedLocks = value;
    ScheduleSave();
}

void HeroCageSave::SetWasIntroduced(bool value) {
    record_.Edit().WasIntroduced = value;
    ScheduleSave();
}

std::shared_ptr<HeroCageSaveData> HeroCageSave::Serialize() {
    // The record itself, shared with the document: the next change copies it first.
    return record_.Snapshot();
}

void HeroCageSave::Deserialize(std::shared_ptr<HeroCageSaveData> save, Engine::DateTime /*lastSaveTime*/) {
    record_.Reset(std::move(save));
}

}  // namespace Thornvale::Bowfolk::HeroCage::Save
