#pragma once
#include <span>

#include "services/consent_social_profile/consent/arabic_mapping.h"

namespace UCM {

// The Arabic letters the consent texts use, each with its isolated presentation form; the
// joined forms follow the isolated one (final +1, initial +2, medial +3).
class ArabicTable {
public:
    // The one shared table, built on first use.
    static const ArabicTable& Instance();

    // The isolated form of a basic letter, or the code itself when it is not a table letter.
    char32_t Convert(char32_t code) const;
    std::span<const ArabicMapping> Mappings() const;

private:
    ArabicTable() = default;
};

}  // namespace UCM
