/*
 * Follows parent links up to Master to join names into a path and multiply gains, so one silent
 * ancestor silences a group.
 */
#include "engine/audio/audio_mixer_group.h"

#include "engine/audio/audio_mixer.h"

namespace Engine {

std::string AudioMixerGroup::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

float AudioMixerGroup::effectiveGain() const {
    float gain = 1.0f;
    for (const AudioMixerGroup* g = this; g; g = g->parent_) gain *= AudioMixer::DecibelsToGain(g->volume());
    return gain;
}

}  // namespace Engine
