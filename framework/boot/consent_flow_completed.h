#pragma once

namespace Bowfolk {

// Fired by the start-up consent step once the consent flow has finished. Declared by the
// consent module.
struct ConsentFlowCompleted {};

}  // namespace Bowfolk
