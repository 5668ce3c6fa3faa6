/*
 * Loads four track objects one after another, then treats them as voices that play together and
 * differ in volume. Awake starts LoadTracks, which ends by setting either initialized_ or
 * loadFailed_. Requests run as routines that poll those flags once a frame, so they may be made
 * before loading ends. A new exit from LoadTracks must set one of the two flags, or the waiting
 * routines would poll on.
 */
#include "framework/services/music_controller.h"

#include <utility>

#include "engine/assets/asset_store.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/routines/coroutine.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_template.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/tweens.h"

namespace Bowfolk {

namespace {

// In Track order, because prefabKeys_ and sources_ are indexed by the same numbers: entry 1 has to
// stay the battle track, Track::GamePlay.
constexpr const char* kTrackFields[MusicController::kTrackCount] = {
    "menuSourcePrefab", "gamePlaySourcePrefab", "slingshotMenuSourcePrefab", "slingshotGamePlaySourcePrefab"};

}  // namespace

void MusicController::Visit(Engine::FieldVisitor& v) {
    for (size_t i = 0; i < kTrackCount; ++i) v.Field(kTrackFields[i], prefabKeys_[i]);
}

void MusicController::SetTrackKey(Track track, std::string key) {
    prefabKeys_[static_cast<size_t>(track)] = std::move(key);
}

Engine::AudioSource* MusicController::source(Track track) const {
    return sources_[static_cast<size_t>(track)].Get();
}

void MusicController::Awake() {
    Engine::StartCoroutine(*this, LoadTracks());
}

void MusicController::OnDestroy() {
    // Leaves early so that teardown does not create an AssetStore just to release nothing.
    if (handles_.empty()) return;
    auto& store = world().GetOrCreateSystem<Engine::AssetStore>();
    for (Engine::AssetHandle& handle : handles_) store.Release(handle);
    handles_.clear();
}

// Raising the flag is what ends the routines waiting on the load; nothing here lowers it or tries
// again.
void MusicController::FailLoading(const std::string& key, const std::string& why) {
    loadFailed_ = true;
    Engine::Log::Error("[MusicController] The music track '{}' could not be loaded: {}; no music will play",
                       key, why);
}

Engine::Routine MusicController::LoadTracks() {
    auto& store = world().GetOrCreateSystem<Engine::AssetStore>();
    std::array<Engine::Ref<Engine::AudioSource>, kTrackCount> loaded;
    for (size_t i = 0; i < kTrackCount; ++i) {
        const std::string key = prefabKeys_[i];
        if (key.empty()) {
            // There is no key to report here, so the log names the field instead.
            FailLoading(kTrackFields[i], "no track object is set");
            co_return;
        }
        Engine::AssetHandle handle = store.LoadAsync(key);
        // Stored before the wait, so OnDestroy gives the hold back even when this load fails or
        // the object is destroyed halfway through it.
        handles_.push_back(handle);
        while (!handle.isDone()) co_await Engine::NextFrame{};
        if (handle.status() != Engine::AsyncStatus::Succeeded) {
            FailLoading(key, handle.error());
            co_return;
        }
        std::string error;
        const auto parsed =
            Engine::ObjectTemplate::Parse(Engine::ComponentRegistry::Of(world()), handle.document(),
                                          Engine::ObjectTemplate::Kind::Template, key,
                                          world().GetOrCreateSystem<Engine::AssetStore>(), error);
        if (!parsed) {
            FailLoading(key, error);
            co_return;
        }
        Engine::ObjectTemplate::BuildOptions options;
        options.parent = &transform();
        const auto roots = parsed->Build(world(), options, error);
        if (roots.empty()) {
            FailLoading(key, error);
            co_return;
        }
        world().ReleaseLifecycle(*roots.front());
        Engine::AudioSource* voice = roots.front()->GetComponentInChildren<Engine::AudioSource>(true);
        if (!voice) {
            FailLoading(key, "the track object has no AudioSource");
            co_return;
        }
        loaded[i] = voice;
    }
    // Published only once all four voices exist. If the third track fails, sources_ stays empty
    // although two objects were already built, and source returns null for every track.
    sources_ = loaded;
    initialized_ = true;
}

Engine::Routine MusicController::WaitAndStart() {
    while (!initialized_ && !loadFailed_) co_await Engine::NextFrame{};
    if (loadFailed_) co_return;
    // Set only on the successful path, so CrossFade can read it after waiting to tell a start from
    // a failed load.
    isPlaying_ = true;
    for (const auto& voice : sources_)
        if (Engine::AudioSource* s = voice.Get()) s->Play();
}

Engine::Routine MusicController::PlayAndSignal(Engine::TaskCompletionSource<void> done) {
    co_await WaitAndStart();
    // Reached after a failed load too, so a caller awaiting Play is not left hanging; isPlaying
    // tells the two outcomes apart.
    done.TrySetResult();
}

Engine::Task<void> MusicController::Play() {
    Engine::TaskCompletionSource<void> done;
    Engine::Task<void> task = done.task();
    Engine::StartCoroutine(*this, PlayAndSignal(done));
    return task;
}

Engine::Routine MusicController::CrossFade(std::array<float, kTrackCount> volumes) {
    if (!isPlaying_) co_await WaitAndStart();
    if (!isPlaying_) co_return;  // the tracks never loaded
    for (size_t i = 0; i < kTrackCount; ++i) {
        // Both tween callbacks hold their own copy of this Ref, because they run on after the
        // routine has ended, and they test it on each call in case the voice is gone by then.
        Engine::Ref<Engine::AudioSource> voice = sources_[i];
        if (!voice) continue;
        // Earlier fades are left running: the one that ends last leaves its value.
        Engine::Tweens::To<float>(
            world(), [voice] { return voice ? voice->volume() : 0.0f; },
            [voice](const float& value) {
                if (voice) voice->SetVolume(value);
            },
            volumes[i], kCrossFadeSeconds)
            .SetLink(gameObject());
    }
}

void MusicController::RequestCrossFade(Track audible) {
    // Starts as all zeros, so one entry is raised and the rest fade out: for Track::GamePlay the
    // targets are 0, 1, 0, 0.
    std::array<float, kTrackCount> volumes{};
    volumes[static_cast<size_t>(audible)] = 1.0f;
    Engine::StartCoroutine(*this, CrossFade(volumes));
}

void MusicController::PlayMenuMusic() {
    RequestCrossFade(Track::Menu);
}
void MusicController::PlayGamePlayMusic() {
    RequestCrossFade(Track::GamePlay);
}
void MusicController::PlaySlingshotMenuMusic() {
    RequestCrossFade(Track::SlingshotMenu);
}
void MusicController::PlaySlingshotGamePlayMusic() {
    RequestCrossFade(Track::SlingshotGamePlay);
}

Engine::Routine MusicController::SilenceMenuAndBattle() {
    while (!initialized_ && !loadFailed_) co_await Engine::NextFrame{};
    if (loadFailed_) co_return;
    // Only the volume changes: the voices are not stopped and isPlaying_ is left alone, so a later
    // request can fade them back up. The slingshot tracks keep their volume.
    for (Track track : {Track::Menu, Track::GamePlay})
        if (Engine::AudioSource* s = source(track)) s->SetVolume(0.0f);
}

void MusicController::StopMusic() {
    Engine::StartCoroutine(*this, SilenceMenuAndBattle());
}

}  // namespace Bowfolk
