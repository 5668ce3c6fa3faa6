#pragma once
// The composition root's rows for the gods' project-wide services, one call per row.

namespace Engine {
class DiContainer;
}

namespace Bowfolk::Gods {

// GodLevelAccess, over the gods save and the gods' settings.
void BindGodLevelAccess(Engine::DiContainer& container);
// GodPerkAccess with the perk library (perk assets from the world's store, archetypes from its
// unit data) and GodCurrencies, the price currencies by name.
void BindGodPerkAccess(Engine::DiContainer& container);
// GodsShop, made at once.
void BindGodsShop(Engine::DiContainer& container);
// GodCardsOfferService, drawing from the world's seeded generator.
void BindGodCardsOfferService(Engine::DiContainer& container);
// GodLevelRewardService, as itself and as the battle's IGodLevelRewardService.
void BindGodLevelRewardService(Engine::DiContainer& container);

}  // namespace Bowfolk::Gods
