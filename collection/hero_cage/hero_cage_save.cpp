#include "collection/hero_cage/hero_cage_save.h"

namespace Thornvale::Bowfolk::HeroCage::Save {

void HeroCageSave::SetKeysCollected(int32_t value) {
    keysCollected_ = value;
    ScheduleSave();
}

void HeroCageSave::SetOpenedLocks(int32_t value) {
    openedLocks_ = value;
    ScheduleSave();
}

void HeroCageSave::SetWasIntroduced(bool value) {
    wasIntroduced_ = value;
    ScheduleSave();
}

std::shared_ptr<HeroCageSaveData> HeroCageSave::Serialize() {
    auto save = std::make_shared<HeroCageSaveData>();
    save->KeysCollected = keysCollected_;
    save->OpenedLocks = openedLocks_;
    save->WasIntroduced = wasIntroduced_;
    return save;
}

void HeroCageSave::Deserialize(std::shared_ptr<HeroCageSaveData> save, Engine::DateTime /*lastSaveTime*/) {
    const HeroCageSaveData fresh;
    const HeroCageSaveData& from = save ? *save : fresh;
    keysCollected_ = from.KeysCollected;
    openedLocks_ = from.OpenedLocks;
    wasIntroduced_ = from.WasIntroduced;
}

}  // namespace Thornvale::Bowfolk::HeroCage::Save
