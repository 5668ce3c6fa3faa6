#pragma once
#include "engine/core/ref.h"
#include "framework/commands/lockable_command.h"

namespace Engine {
class Injector;
}
namespace Bowfolk {
class MusicController;
}

namespace SlingshotGame {

// A chain step that cross-fades the game's music to one of the slingshot mode's tracks and goes
// on at once. Without a music controller (a run without music) it does nothing.
template <bool kMenu>
class PlaySlingshotMusicCommand final : public Thornvale::Core::LockableCommand {
public:
    void Inject(Engine::Injector& injector);

protected:
    void Execute() override;

private:
    Engine::Ref<Bowfolk::MusicController> MusicController_;
};

// The mode's menu track, when the mode goes to its menu.
using PlaySlingshotMenuMusicCommand = PlaySlingshotMusicCommand<true>;
// The mode's gameplay track, when an attempt starts.
using PlaySlingshotGameMusicCommand = PlaySlingshotMusicCommand<false>;

extern template class PlaySlingshotMusicCommand<true>;
extern template class PlaySlingshotMusicCommand<false>;

}  // namespace SlingshotGame
