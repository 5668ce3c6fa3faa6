/*
 * Hands the proposal timing values to a visitor by name. The order of the calls matches the order
 * of the members, and GoldOfferIntervalInMinutes is the one float among whole numbers.
 */
#include "persistence/game_configs/proposal_config.h"

namespace Thornvale::Bowfolk {

void ProposalConfig::Visit(Engine::FieldVisitor& v) {
    v.Field("ProposalCooldown", ProposalCooldown);
    v.Field("GoldOfferIntervalInMinutes", GoldOfferIntervalInMinutes);
    v.Field("SlingshotFirstForcedLevel", SlingshotFirstForcedLevel);
    v.Field("SlingshotTicketsThreshold", SlingshotTicketsThreshold);
    v.Field("SlingshotProposalLevelInterval", SlingshotProposalLevelInterval);
}

}  // namespace Thornvale::Bowfolk
