#pragma once
#include "engine/core/world.h"
#include "engine/random/random.h"

namespace Bowfolk {

// The one generator every volley of a run draws its miss rolls from. It is seeded from the run's
// seed (or, without one, from a draw of the world's generator), never from the clock, so two runs
// with the same seed and input miss alike.
class BarrageMissRandom final : public Engine::WorldSystem {
public:
    explicit BarrageMissRandom(Engine::World& world);

    // In [0, 1): never 1.
    float NextUnit();
    Engine::Random& random() { return random_; }

private:
    Engine::Random random_{0};
};

}  // namespace Bowfolk
