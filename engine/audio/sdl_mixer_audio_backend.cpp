/*
 * Plays voices through SDL_mixer channels. StartVoice decodes the clip through a cache, picks a
 * channel and records the voice id as that channel's owner. Channels are reused once a sound runs
 * out, so later calls check ownership before touching one. Decoded chunks are shared between
 * voices of a clip, while a voice that starts part-way has its own tail chunk pointing into the
 * shared data. EndFrame frees the chunks of clips that no longer exist.
 */
#include "engine/audio/sdl_mixer_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"

namespace Engine {

namespace {
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;
}  // namespace

// A failure undoes the steps already taken, in reverse, and returns null so that the caller keeps
// its current backend.
std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::Open(int frequency, int bufferFrames) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("[SdlMixerAudioBackend] no audio device ({}); sound is not played", SDL_GetError());
        return nullptr;
    }
    int f = 0, c = 0;
    Uint16 fmt = 0;
    // The call returns how often the device has been opened, so a nonzero result means someone
    // else has it.
    if (Mix_QuerySpec(&f, &fmt, &c) != 0) {
        // The mixer is one per process; sharing its channels between two owners would mix them up.
        Log::Warning("[SdlMixerAudioBackend] the audio device is already open in this process");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_OPUS);  // decoders that fail to load only lose their formats
    if (Mix_OpenAudio(frequency, MIX_DEFAULT_FORMAT, 2, bufferFrames) != 0) {
        Log::Info("[SdlMixerAudioBackend] no audio device ({}); sound is not played", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerAudioBackend> backend(new SdlMixerAudioBackend());
    // Asks for the format actually opened, which can differ from the one requested; the byte
    // offsets in StartVoice depend on it.
    Mix_QuerySpec(&backend->frequency_, &fmt, &backend->channels_);
    // Bytes for one sample across the channels: 16-bit stereo gives 2 * 2 = 4.
    backend->frameBytes_ = backend->channels_ * static_cast<int>(SDL_AUDIO_BITSIZE(fmt) / 8);
    const char* driver = SDL_GetCurrentAudioDriver();
    backend->driver_ = driver ? driver : "";
    // One entry per mixer channel, where 0 means no owner. The list must keep the size of the
    // mixer's channel count.
    backend->channelOwner_.assign(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
    Log::Info("[SdlMixerAudioBackend] playing on the '{}' audio driver at {} Hz, {} channels",
              backend->driver_, backend->frequency_, backend->channels_);
    return backend;
}

// The order matters: channels are halted before their chunks are freed, tails go before the
// decoded data they point into, and the chunks go before the mixer closes.
SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [id, voice] : voices_) Release(voice);
    voices_.clear();
    for (auto& [clip, decoded] : decoded_)
        if (decoded.chunk) Mix_FreeChunk(decoded.chunk);
    decoded_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the cached decoded chunk for a clip, decoding it on first use. The cache is keyed by
// address but holds a weak reference, so it does not keep clips alive and can tell a new clip at a
// reused address from the old one.
Mix_Chunk* SdlMixerAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = decoded_.find(clip.get());
    if (it != decoded_.end()) {
        if (it->second.clip.lock() == clip) return it->second.chunk;
        // A clip that died left its address to this one.
        if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
        decoded_.erase(it);
    }
    Decoded entry;
    entry.clip = clip;
    const auto data = clip->encodedData();
    if (!data.empty()) {
        SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
        // The 1 makes SDL_mixer close the reader itself, also when decoding fails.
        entry.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    }
    if (!entry.chunk)
        Log::Error("[SdlMixerAudioBackend] cannot decode clip '{}': {}", clip->name(), Mix_GetError());
    // A failed decode is stored as well, with a null chunk, so a broken clip is reported once and
    // not decoded at every play.
    decoded_.emplace(clip.get(), entry);
    return entry.chunk;
}

// Takes the first free channel, and if there is none doubles their number up to the cap: 32, 64,
// 128, 256. Returns a negative number when that does not help either.
int SdlMixerAudioBackend::PlayOnFreeChannel(Mix_Chunk* chunk, bool loop) {
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 && static_cast<int>(channelOwner_.size()) < kMaxChannels) {
        const int grown =
            Mix_AllocateChannels(std::min(kMaxChannels, static_cast<int>(channelOwner_.size()) * 2));
        channelOwner_.resize(static_cast<size_t>(grown), 0);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    return channel;
}

// A channel number alone proves nothing. If voice 5 ran out on channel 3 and voice 9 now plays
// there, the owner is 9 and this is false for voice 5.
bool SdlMixerAudioBackend::OwnsChannel(AudioVoiceId id, const Voice& voice) const {
    return voice.channel >= 0 && static_cast<size_t>(voice.channel) < channelOwner_.size() &&
           channelOwner_[static_cast<size_t>(voice.channel)] == id;
}

void SdlMixerAudioBackend::Apply(int channel, const AudioVoiceParams& params) {
    const float gain = std::clamp(params.gain, 0.0f, 1.0f);
    Mix_Volume(channel, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
    const float pan = std::clamp(params.pan, -1.0f, 1.0f);
    // Panning lowers the far side and leaves the near one at full: pan 0.5 gives left 128 and
    // right 255, and the centre gives 255 on both.
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
    Mix_SetPanning(channel, left, right);
}

void SdlMixerAudioBackend::Release(Voice& voice) {
    // A tail made by Mix_QuickLoad_RAW does not own its samples, so freeing it leaves the shared
    // chunk intact.
    if (voice.tail) Mix_FreeChunk(voice.tail);  // halts it if it still plays
    voice.tail = nullptr;
}

// Returns 0 whenever the voice cannot sound; AudioSystem then keeps counting its time without
// calling the backend for it.
AudioVoiceId SdlMixerAudioBackend::StartVoice(const AudioVoiceStart& start) {
    if (!start.clip) return 0;
    Mix_Chunk* chunk = ChunkFor(start.clip);
    if (!chunk) return 0;
    Voice voice;
    voice.clip = start.clip;
    voice.params = start.params;
    Mix_Chunk* toPlay = chunk;
    // A voice that starts part-way plays the tail of the chunk; a looping one starts over,
    // since a channel loops the chunk it was given.
    if (start.startTime > 0.0 && !start.params.loop && frameBytes_ > 0) {
        const double at = std::min(start.startTime, start.clip->lengthSeconds());
        // Rounding down to whole frames before converting to bytes keeps the cut on a frame
        // boundary, so the left and right samples stay in place. At 44100 Hz with 4-byte frames,
        // 0.5 s is 22050 frames or 88200 bytes.
        const auto frames = static_cast<Uint32>(at * frequency_);
        const Uint32 offset = frames * static_cast<Uint32>(frameBytes_);
        // Nothing is left to play from this point on.
        if (offset >= chunk->alen) return 0;
        voice.tail = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
        if (voice.tail) toPlay = voice.tail;
    }
    const int channel = PlayOnFreeChannel(toPlay, start.params.loop);
    if (channel < 0) {
        Log::Warning("[SdlMixerAudioBackend] no free channel for clip '{}'", start.clip->name());
        // The voice is not stored, so its tail has to be freed here or it would leak.
        Release(voice);
        return 0;
    }
    const AudioVoiceId id = nextVoice_++;
    voice.channel = channel;
    // Overwriting the owner also detaches the earlier voice that ran out on this channel.
    channelOwner_[static_cast<size_t>(channel)] = id;
    Apply(channel, start.params);
    voices_.emplace(id, std::move(voice));
    return id;
}

void SdlMixerAudioBackend::UpdateVoice(AudioVoiceId id, const AudioVoiceParams& params) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    Voice& voice = it->second;
    // Mix_Playing counts a paused channel as playing, so a paused voice is not mistaken for one
    // that ran out.
    const bool sounding = OwnsChannel(id, voice) && Mix_Playing(voice.channel);
    if (params.loop && !sounding) {
        // Looping was turned on after a single play ran out: keep it going from the start.
        Release(voice);
        if (Mix_Chunk* chunk = ChunkFor(voice.clip)) {
            const int channel = PlayOnFreeChannel(chunk, true);
            // A negative channel makes OwnsChannel false, so the settings below are skipped and a
            // later update with looping on tries again.
            voice.channel = channel;
            if (channel >= 0) channelOwner_[static_cast<size_t>(channel)] = id;
        }
    }
    voice.params = params;
    if (OwnsChannel(id, voice)) Apply(voice.channel, params);
}

void SdlMixerAudioBackend::SetVoicePaused(AudioVoiceId id, bool paused) {
    auto it = voices_.find(id);
    if (it == voices_.end() || !OwnsChannel(id, it->second)) return;
    if (paused)
        Mix_Pause(it->second.channel);
    else
        Mix_Resume(it->second.channel);
}

void SdlMixerAudioBackend::StopVoice(AudioVoiceId id, int64_t /*frame*/) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    Voice& voice = it->second;
    // Without this check, stopping a voice that already ran out could cut off another one on the
    // same channel.
    if (OwnsChannel(id, voice)) {
        Mix_HaltChannel(voice.channel);
        channelOwner_[static_cast<size_t>(voice.channel)] = 0;
    }
    Release(voice);
    voices_.erase(it);
}

bool SdlMixerAudioBackend::IsVoiceSounding(AudioVoiceId id) const {
    auto it = voices_.find(id);
    return it != voices_.end() && OwnsChannel(id, it->second) && Mix_Playing(it->second.channel) != 0;
}

void SdlMixerAudioBackend::EndFrame(int64_t /*frame*/) {
    // Chunks of clips nobody holds any more (voices hold theirs, so none of these plays).
    for (auto it = decoded_.begin(); it != decoded_.end();) {
        // The cache is not told when a clip dies, so it looks for expired references once per
        // frame.
        if (it->second.clip.expired()) {
            if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
            it = decoded_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
