#include "slingshot/world/level_state_save.h"

#include "slingshot/world/slingshot_level_prize_state.h"

namespace SlingshotGame {

std::span<const Engine::PolymorphicType<ILevelSaveableState>> FieldPolymorphicTypes(ILevelSaveableState*) {
    // Every tag here must also be one the save may create (the save keys' allow-list).
    static const Engine::PolymorphicType<ILevelSaveableState> kTypes[] = {
        Engine::PolymorphicTypeOf<ILevelSaveableState, SlingshotLevelPrizeState>(
            SlingshotLevelPrizeState::kSaveTypeTag),
    };
    return kTypes;
}

}  // namespace SlingshotGame
