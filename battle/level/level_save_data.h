#pragma once
// The saved level progress is one record of the game's save document; the level service
// owns it but does not describe it again.
#include "persistence/game_saves/game_save_data.h"

namespace Bowfolk {

using LevelSaveData = ::Thornvale::Bowfolk::Save::LevelSaveData;

}  // namespace Bowfolk
