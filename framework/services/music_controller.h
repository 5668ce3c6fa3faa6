#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/assets/asset_handle.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/routines/task.h"
#include "engine/routines/task_completion_source.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class AudioSource;
}

namespace Bowfolk {

// The game's background music: four tracks (menu, battle, slingshot-mode menu, slingshot-mode
// gameplay) loaded as addressable objects under this one, all playing together once started;
// switching tracks is a half-second volume cross-fade, silence is volume 0. One lives for the
// whole run. If a track fails to load, that is logged once and every music request, pending
// or later, ends without effect.
class MusicController : public Engine::Component {
    BOWFOLK_COMPONENT(MusicController)

public:
    // The tracks, in loading and starting order.
    enum class Track : size_t { Menu = 0, GamePlay = 1, SlingshotMenu = 2, SlingshotGamePlay = 3 };
    static constexpr size_t kTrackCount = 4;
    static constexpr float kCrossFadeSeconds = 0.5f;

    // The four track objects' addressable keys: menuSourcePrefab, gamePlaySourcePrefab,
    // slingshotMenuSourcePrefab, slingshotGamePlaySourcePrefab.
    void Visit(Engine::FieldVisitor& visitor) override;
    void SetTrackKey(Track track, std::string key);

    // Fire and forget: cross-fade to one track (starting all four first when they are not yet).
    void PlayMenuMusic();
    void PlayGamePlayMusic();
    void PlaySlingshotMenuMusic();
    void PlaySlingshotGamePlayMusic();
    // Fire and forget: once loaded, silences the menu and battle tracks at once.
    void StopMusic();
    // Waits for the tracks to load, then starts all four. Ends without effect when they failed.
    Engine::Task<void> Play();

    // The track's voice once loaded; null before (or when it failed).
    Engine::AudioSource* source(Track track) const;
    Engine::AudioSource* menuSource() const { return source(Track::Menu); }
    Engine::AudioSource* gamePlaySource() const { return source(Track::GamePlay); }
    Engine::AudioSource* slingshotMenuSource() const { return source(Track::SlingshotMenu); }
    Engine::AudioSource* slingshotGamePlaySource() const { return source(Track::SlingshotGamePlay); }
    bool isPlaying() const { return isPlaying_; }
    bool initialized() const { return initialized_; }
    // A track failed to load: no music will play in this run.
    bool loadFailed() const { return loadFailed_; }

protected:
    // Starts loading the tracks.
    void Awake() override;
    // Gives the tracks' asset holds back.
    void OnDestroy() override;

private:
    Engine::Routine LoadTracks();
    // Play's body: wait for loading (or its failure), then start the four voices.
    Engine::Routine WaitAndStart();
    Engine::Routine PlayAndSignal(Engine::TaskCompletionSource<void> done);
    Engine::Routine CrossFade(std::array<float, kTrackCount> volumes);
    Engine::Routine SilenceMenuAndBattle();
    void RequestCrossFade(Track audible);
    void FailLoading(const std::string& key, const std::string& why);

    std::array<std::string, kTrackCount> prefabKeys_;
    std::array<Engine::Ref<Engine::AudioSource>, kTrackCount> sources_;
    std::vector<Engine::AssetHandle> handles_;
    bool isPlaying_ = false;
    bool initialized_ = false;
    bool loadFailed_ = false;
};

}  // namespace Bowfolk
