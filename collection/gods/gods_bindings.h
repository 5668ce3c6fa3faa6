#pragma once
// The composition root's rows for the gods' project-wide services, one call per row.

namespace Engine {
class ComponentRegistry;
class DiContainer;
}  // namespace Engine

namespace Bowfolk {

// GodLevelAccess, over the gods save and the gods' settings.
void BindGodLevelAccess(Engine::DiContainer& container);
// GodPerkAccess with the perk library (perk assets from the world's store, archetypes from its
// unit data) and GodCurrencies, the price currencies by name.
void BindGodPerkAccess(Engine::DiContainer& container);
// GodsShop, made at once.
void BindGodsShop(Engine::DiContainer& container);
// GodCardsOfferService, drawing from the world's seeded generator.
void BindGodCardsOfferService(Engine::DiContainer& container);
// GodCardsShop, the shop's god cards packs over the cards offer (as IGodCardsShop).
void BindGodCardsShop(Engine::DiContainer& container);
// GodLevelRewardService, as itself and as the battle's IGodLevelRewardService.
void BindGodLevelRewardService(Engine::DiContainer& container);
// StatuesSettings, the settings asset "Settings/StatuesSettings".
void BindStatuesSettings(Engine::DiContainer& container);
// The providers of the battle scene's statue spawn point and gods preview (project-wide: the
// scene objects register themselves when their scene comes up).
void BindStatueSpawnPointProvider(Engine::DiContainer& container);
void BindGodsPreviewProvider(Engine::DiContainer& container);
// GodPerkRuntime over the battle scene's services (battle scene).
void BindGodPerkRuntime(Engine::DiContainer& container);
// StatuesManager, made at once, as itself, as the level's IStatuesManager and with its
// initialise and dispose steps (battle scene).
void BindStatuesManager(Engine::DiContainer& container);

// The statue, its base and spawn point, the god module's skin and the gods preview.
void RegisterGodsComponents(Engine::ComponentRegistry& registry);

}  // namespace Bowfolk
