#pragma once
#include <cstdint>
#include <string_view>

#include "persistence/configs/config.h"

namespace Thornvale::Bowfolk {

// How often proposals show: the cooldown between them and the slingshot proposal's cadence.
class ProposalConfig final : public Configs::TypedConfig<ProposalConfig> {
public:
    static constexpr std::string_view kTypeName = "ProposalConfig";

    // Proposal chances skipped after a proposal.
    int32_t ProposalCooldown = 5;
    float GoldOfferIntervalInMinutes = 2.0f;
    // At least 0.
    int32_t SlingshotFirstForcedLevel = 3;
    // At least 1.
    int32_t SlingshotTicketsThreshold = 5;
    // At least 1.
    int32_t SlingshotProposalLevelInterval = 5;

    void Visit(Engine::FieldVisitor& v) override;
};

}  // namespace Thornvale::Bowfolk
