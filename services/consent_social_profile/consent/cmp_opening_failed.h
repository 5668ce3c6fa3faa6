#pragma once

namespace Thornvale::Gdpr {

// Fired by the consent-settings button when opening the privacy-options form did not complete.
struct CMPOpeningFailed {};

}  // namespace Thornvale::Gdpr
