#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "economy/reward_particles/reward_particles_types.h"
#include "persistence/settings/settings.h"

namespace Thornvale::Bowfolk::UI {

// One emitter template (an object template by name) for a preset.
struct ParticleImagePair {
    ParticleImagePreset Preset = ParticleImagePreset::Default;
    std::string Prefab;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("Preset", Preset);
        v.Field("Prefab", Prefab);
    }
};

// How reward icons fly: the emitter templates, the default target and the most icons per effect.
class RewardParticlesSettings final : public Thornvale::Settings::TypedSettings<RewardParticlesSettings> {
public:
    static constexpr std::string_view kTypeName = "RewardParticlesSettings";

    std::vector<ParticleImagePair> ParticleImagePairs;
    AttractorKey DefaultAttractor = AttractorKey::GoldCurrencyView;
    ParticleImagePreset DefaultParticleImagePreset = ParticleImagePreset::Default;
    int MaxParticleCount = 20;

    // The template of the first pair with that preset, or empty.
    std::string GetParticleImagePrefab(ParticleImagePreset preset) const {
        for (const ParticleImagePair& pair : ParticleImagePairs)
            if (pair.Preset == preset) return pair.Prefab;
        return {};
    }

    void Visit(Engine::FieldVisitor& v) override {
        v.Field("ParticleImagePairs", ParticleImagePairs);
        v.Field("DefaultAttractor", DefaultAttractor);
        v.Field("DefaultParticleImagePreset", DefaultParticleImagePreset);
        v.Field("MaxParticleCount", MaxParticleCount);
    }
};

}  // namespace Thornvale::Bowfolk::UI
