#pragma once
#include "services/consent_social_profile/consent/consent_environment.h"

namespace UCM {

// Bound by a run that nobody watches: the terms window and the consent form answer for the
// player (accept, consent) instead of waiting for a tap.
struct UnattendedConsent {
    bool answer = true;
};

// The GET the consent lookups use; bound by tests to answer without a network.
struct ConsentHttp {
    ConsentHttpGet get;
};

}  // namespace UCM
