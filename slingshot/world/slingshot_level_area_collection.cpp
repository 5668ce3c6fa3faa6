/*
 * Maps an endless run of level numbers onto a finite list of template names by wrapping round.
 */
#include "slingshot/world/slingshot_level_area_collection.h"

#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"

namespace SlingshotGame {

int SlingshotLevelAreaCollection::IndexOf(int levelNumber) const {
    if (Levels.empty()) return -1;
    // Below 1 the C++ remainder would go negative.
    const int number = levelNumber < 1 ? 1 : levelNumber;
    // With three entries, level 3 gives index 2 and level 4 wraps to 0.
    return (number - 1) % static_cast<int>(Levels.size());
}

const std::string* SlingshotLevelAreaCollection::GetLevel(int levelNumber) const {
    if (levelNumber < 1)
        Engine::Log::Warning("[SlingshotLevelAreaCollection] Level number {} is below 1; level 1 is used",
                             levelNumber);
    const int index = IndexOf(levelNumber);
    // Points into Levels, so the result holds just until that list changes.
    return index < 0 ? nullptr : &Levels[static_cast<size_t>(index)];
}

void SlingshotLevelAreaCollection::Visit(Engine::FieldVisitor& v) {
    v.Field("Levels", Levels);
}

}  // namespace SlingshotGame
