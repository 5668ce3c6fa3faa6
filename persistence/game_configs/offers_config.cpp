/*
 * Hands the offer levels and the hero offer cooldown to a visitor under fixed names. The strings
 * are what the visitor sees, so a member can be renamed without touching the data as long as its
 * string stays.
 */
#include "persistence/game_configs/offers_config.h"

namespace Thornvale::Bowfolk {

void OffersConfig::Visit(Engine::FieldVisitor& v) {
    v.Field("NoAdsButtonUnlockAtLevel", NoAdsButtonUnlockAtLevel);
    v.Field("GoldOfferUnlockAtLevel", GoldOfferUnlockAtLevel);
    v.Field("NoAdsStartProposalAfterLevel", NoAdsStartProposalAfterLevel);
    v.Field("MerlinButtonUnlockAtLevel", MerlinButtonUnlockAtLevel);
    v.Field("MerlinStartProposalAfterLevel", MerlinStartProposalAfterLevel);
    v.Field("LevelToUnlockHeroOfferButtons", LevelToUnlockHeroOfferButtons);
    v.Field("HeroOfferButtonCooldown", HeroOfferButtonCooldown);
    v.Field("OdysseusButtonUnlockAtLevel", OdysseusButtonUnlockAtLevel);
    v.Field("OdysseusStartProposalAfterLevel", OdysseusStartProposalAfterLevel);
}

}  // namespace Thornvale::Bowfolk
