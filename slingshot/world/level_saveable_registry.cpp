/*
 * Collects the saveable components under its object, checks their ids and passes their change
 * notices to the saver. The collected list is a snapshot as fresh as the last Refresh, which Awake
 * runs through RefreshAndValidate; the saver and ValidateUniqueIds read that list, while
 * HasDuplicateId walks the hierarchy anew.
 */
#include "slingshot/world/level_saveable_registry.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "slingshot/contracts/i_slingshot_level_provider.h"
#include "slingshot/world/level_state_saver.h"

namespace SlingshotGame {

bool IsBlankLevelSaveableId(const std::string& id) {
    // An empty id is blank too, as all_of holds for an empty range. Taking unsigned char keeps
    // isspace defined for bytes above 127.
    return std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

void LevelSaveableRegistry::Inject(Engine::Injector& injector) {
    MonoProvided::Inject(injector);
    // Levels are built for the current number, so the number at injection is this level's.
    if (auto provider = injector.TryGet<ISlingshotLevelProvider>()) levelNumber_ = provider->CurrentLevelNumber();
    saver_ = injector.TryGet<LevelStateSaver>();
}

void LevelSaveableRegistry::SaveableChanged() {
    if (saver_) saver_->CaptureLevel(*this);
}

void LevelSaveableRegistry::Refresh() {
    saveables_.clear();
    for (LevelSaveable<>* saveable : gameObject().GetComponentsInChildren<LevelSaveable<>>(true))
        saveables_.emplace_back(saveable);
}

void LevelSaveableRegistry::RefreshAndValidate() {
    Refresh();
    // Blank ids are reported here because ValidateUniqueIds passes over them; two objects without
    // an id are not duplicates of each other.
    for (const Engine::Ref<LevelSaveable<>>& ref : saveables_)
        if (const LevelSaveable<>* saveable = ref.Get(); saveable && IsBlankLevelSaveableId(saveable->Id()))
            Engine::Log::Error("[LevelSaveableRegistry] '{}' in '{}' has no level saveable id; its state is not saved",
                               saveable->gameObject().name(), gameObject().name());
    (void)ValidateUniqueIds();
}

bool LevelSaveableRegistry::ValidateUniqueIds() const {
    std::map<std::string, int> uses;
    std::vector<std::string> order;
    for (const Engine::Ref<LevelSaveable<>>& ref : saveables_) {
        const LevelSaveable<>* saveable = ref.Get();
        if (!saveable || IsBlankLevelSaveableId(saveable->Id())) continue;
        // The count before the increment is compared, so an id is listed at its second use and not
        // again: for a, b, a, a the tests see 0, 0, 1, 2 and a is reported once.
        if (uses[saveable->Id()]++ == 1) order.push_back(saveable->Id());
    }
    for (const std::string& id : order)
        Engine::Log::Error("Duplicate level saveable id '{}' in '{}'. Regenerate one of the duplicate ids.", id,
                           gameObject().name());
    return order.empty();
}

bool LevelSaveableRegistry::HasDuplicateId(const LevelSaveable<>& saveable) const {
    if (IsBlankLevelSaveableId(saveable.Id())) return false;
    for (const LevelSaveable<>* other : gameObject().GetComponentsInChildren<LevelSaveable<>>(true))
        if (other != &saveable && other->Id() == saveable.Id()) return true;
    return false;
}

}  // namespace SlingshotGame
