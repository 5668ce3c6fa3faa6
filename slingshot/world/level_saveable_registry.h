#pragma once
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "framework/commands/mono_provided.h"
#include "slingshot/world/level_saveable.h"

namespace SlingshotGame {

class ISlingshotLevelProvider;
class LevelStateSaver;

// Lists the level objects with saved state below it, in hierarchy order, for the level state's
// save component; the current one is reached through its lazy provider. It remembers the level
// number it was built for: the level's states are saved under that number even once the level
// provider has moved on to the next.
class LevelSaveableRegistry final : public Thornvale::Core::MonoProvided<LevelSaveableRegistry> {
    BOWFOLK_COMPONENT(LevelSaveableRegistry)

public:
    void Inject(Engine::Injector& injector) override;
    // Outside a container: the level number the registry's objects belong to.
    void UseLevelNumber(int levelNumber) { levelNumber_ = levelNumber; }
    // 0 when no level provider told it.
    int LevelNumber() const { return levelNumber_; }
    // Outside a container: the saver that keeps the level's states.
    void UseSaver(std::shared_ptr<LevelStateSaver> saver) { saver_ = std::move(saver); }
    // A listed saveable's state changed: the saver takes the level's states now.
    void SaveableChanged();

    // Saveables destroyed since the last refresh read empty.
    const std::vector<Engine::Ref<LevelSaveable<>>>& Saveables() const { return saveables_; }

    // Lists every level saveable on this object and below it, inactive ones included.
    void Refresh();
    // Refresh, then an error for each saveable without an id and ValidateUniqueIds.
    void RefreshAndValidate();
    // Logs an error for each id used by more than one listed saveable; false when it found one.
    bool ValidateUniqueIds() const;
    // Whether another level saveable below the registry has the same, non-blank id.
    bool HasDuplicateId(const LevelSaveable<>& saveable) const;

protected:
    // Broken content shows at once: ids missing or used twice are errors naming the area.
    void Awake() override { RefreshAndValidate(); }

private:
    std::vector<Engine::Ref<LevelSaveable<>>> saveables_;
    int levelNumber_ = 0;
    std::shared_ptr<LevelStateSaver> saver_;
};

// An id that is empty or only white space counts as none.
bool IsBlankLevelSaveableId(const std::string& id);

}  // namespace SlingshotGame
