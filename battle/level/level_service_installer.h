#pragma once

namespace Engine {
class DiContainer;
}

namespace Bowfolk {

// Binds the level progress service as one shared instance under itself, its save contracts and
// ILevelProgress (what the balance formulas read). Its save-data class is listed with the game's
// save components, so this adds no save-type list of its own.
void BindLevelService(Engine::DiContainer& container);

}  // namespace Bowfolk
