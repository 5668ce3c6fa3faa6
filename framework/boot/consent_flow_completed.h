#pragma once

namespace Thornvale::Gdpr {

// Fired by the start-up consent step once the consent flow has finished. Declared by the
// consent module.
struct ConsentFlowCompleted {};

}  // namespace Thornvale::Gdpr
