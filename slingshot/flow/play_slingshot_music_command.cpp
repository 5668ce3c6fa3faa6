/*
 * Looks the music controller up at injection and, on execution, starts the menu or the gameplay
 * track, as kMenu selects at compile time.
 */
#include "slingshot/flow/play_slingshot_music_command.h"

#include "engine/di/injector.h"
#include "framework/services/music_controller.h"

namespace SlingshotGame {

template <bool kMenu>
void PlaySlingshotMusicCommand<kMenu>::Inject(Engine::Injector& injector) {
    // The controller is a scene-surviving object: held weakly, as every scene object is.
    MusicController_ =
        Engine::Ref<Bowfolk::MusicController>(injector.TryGet<Bowfolk::MusicController>().get());
}

template <bool kMenu>
void PlaySlingshotMusicCommand<kMenu>::Execute() {
    Bowfolk::MusicController* music = MusicController_.Get();
    if (!music) return;
    if constexpr (kMenu)
        music->PlaySlingshotMenuMusic();
    else
        music->PlaySlingshotGamePlayMusic();
}

// The member bodies are visible only in this source file, so both variants are instantiated here
// for the header's extern declarations to link against.
template class PlaySlingshotMusicCommand<true>;
template class PlaySlingshotMusicCommand<false>;

}  // namespace SlingshotGame
