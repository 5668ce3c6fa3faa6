/*
 * Turns a step's type name into a new step object.
 */
#include "services/consent_social_profile/consent/base_step.h"

#include "services/consent_social_profile/consent/att_step.h"
#include "services/consent_social_profile/consent/cmp_step.h"
#include "services/consent_social_profile/consent/gdpr_step.h"
#include "services/consent_social_profile/consent/init_step.h"
#include "services/consent_social_profile/consent/settings_cmp_step.h"

namespace UCM::Steps {

// Matching is exact and case-sensitive, so "gdprStep" gives null and a caller has to test the
// result. A new step class needs its own line here, with the same text its TypeName returns.
std::unique_ptr<BaseStep> MakeStep(std::string_view typeName) {
    if (typeName == "InitStep") return std::make_unique<InitStep>();
    if (typeName == "GdprStep") return std::make_unique<GdprStep>();
    if (typeName == "CmpStep") return std::make_unique<CmpStep>();
    if (typeName == "SettingsCmpStep") return std::make_unique<SettingsCmpStep>();
    if (typeName == "AttStep") return std::make_unique<AttStep>();
    if (typeName == "PrewarmedAttStep") return std::make_unique<PrewarmedAttStep>();
    return nullptr;
}

}  // namespace UCM::Steps
