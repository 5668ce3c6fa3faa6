#pragma once
// The composition root's rows for the player's statistics.

namespace Engine {
class ComponentRegistry;
class DiContainer;
}  // namespace Engine

namespace PlayerStats {

// PlayerStatsService, one shared instance under itself, its save contracts and
// IPlayerStatsService, with its record in the save document's list.
void BindPlayerStatsService(Engine::DiContainer& container);

// The statistics' debug view (development builds).
void RegisterPlayerStatsComponents(Engine::ComponentRegistry& registry);

}  // namespace PlayerStats
