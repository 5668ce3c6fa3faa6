#include "battle/units/projectiles/barrage_miss_random.h"

namespace Bowfolk {

namespace {

// Keeps the miss rolls apart from the shared generator's own sequence of the same seed.
constexpr uint32_t kMissStream = 0x9E3779B9u;

}  // namespace

BarrageMissRandom::BarrageMissRandom(Engine::World& world) {
    const uint32_t seed =
        world.options().seed ? static_cast<uint32_t>(*world.options().seed) : world.random().NextUInt();
    random_.InitState(static_cast<int32_t>(seed ^ kMissStream));
}

float BarrageMissRandom::NextUnit() {
    // 24 random bits over 2^24: exactly representable, so 1 never comes out.
    return static_cast<float>(random_.NextUInt() >> 8) / 16777216.0f;
}

}  // namespace Bowfolk
