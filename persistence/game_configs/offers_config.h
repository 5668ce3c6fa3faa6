#pragma once
#include <cstdint>
#include <string_view>

#include "persistence/configs/config.h"

namespace Thornvale::Bowfolk {

// The levels at which the offer buttons show and the offer proposals start.
class OffersConfig final : public Configs::TypedConfig<OffersConfig> {
public:
    static constexpr std::string_view kTypeName = "OffersConfig";

    int32_t NoAdsButtonUnlockAtLevel = 2;
    int32_t GoldOfferUnlockAtLevel = 4;
    int32_t NoAdsStartProposalAfterLevel = 5;
    int32_t MerlinButtonUnlockAtLevel = 2;
    int32_t MerlinStartProposalAfterLevel = 13;
    int32_t LevelToUnlockHeroOfferButtons = 5;
    // Hours before a hero offer button returns.
    int32_t HeroOfferButtonCooldown = 2;
    int32_t OdysseusButtonUnlockAtLevel = 2;
    int32_t OdysseusStartProposalAfterLevel = 17;

    void Visit(Engine::FieldVisitor& v) override;
};

}  // namespace Thornvale::Bowfolk
