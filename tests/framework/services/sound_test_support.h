#pragma once
// What the sound and music tests share: a world with a recording audio backend, an effects
// mixer, clips made in code and a settings save to set the switches on.
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/world.h"
#include "framework/services/i_sound_settings.h"
#include "framework/services/sound_data.h"

namespace SoundTest {

// The saved volumes as a test sets them.
struct FakeSoundSettings final : Bowfolk::ISoundSettings {
    float sfx = 1.0f, music = 1.0f, ambient = 1.0f;
    float SFXVol() const override { return sfx; }
    float MusicVol() const override { return music; }
    float AmbientVol() const override { return ambient; }
};

// A silent clip of the given length at 1 kHz, so one sample is one millisecond.
inline std::shared_ptr<Engine::AudioClip> Clip(const std::string& name, int milliseconds) {
    return Engine::AudioClip::Create(name, milliseconds, 1, 1000, {});
}

// A sound of one or more clips with the given streak gate.
inline std::shared_ptr<Bowfolk::SoundData> Sound(const std::string& name, int clipMilliseconds,
                                                 Engine::Vector2Int count = {1, 1},
                                                 float probability = 1.0f) {
    auto data = std::make_shared<Bowfolk::SoundData>();
    data->name = name;
    data->clips = {Clip(name + "Clip", clipMilliseconds)};
    data->count = count;
    data->probabilityAfterGuaranteeCount = probability;
    return data;
}

// A mixer as the shipped one is laid out: Effects, Music and Ambient under Master, each
// exposed under its parameter.
inline std::shared_ptr<Engine::AudioMixer> Mixer() {
    auto mixer = Engine::AudioMixer::Create("TestMixer");
    auto effects = mixer->AddGroup("Effects");
    auto music = mixer->AddGroup("Music");
    auto ambient = mixer->AddGroup("Ambient");
    mixer->ExposeVolume("sfxVol", *effects);
    mixer->ExposeVolume("musicVol", *music);
    mixer->ExposeVolume("ambientVol", *ambient);
    return mixer;
}

inline float Parameter(Engine::AudioMixer& mixer, const char* name) {
    float value = 123.0f;
    mixer.GetFloat(name, value);
    return value;
}

}  // namespace SoundTest
