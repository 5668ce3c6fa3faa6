/*
 * Carries one castle content across scene loads by parenting it to a persistent object, and
 * destroys it on either of two signals. Inject or Use must come before Initialize, which
 * subscribes on the bus and creates the parent in the world. CleanUp leaves that parent in place,
 * so SetContent can hand over another castle later.
 */
#include "battle/level/player_castle_holder.h"

#include "battle/scene/castle.h"
#include "battle/scene/level_content.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "framework/game/level_signals.h"
#include "slingshot/contracts/slingshot_signals.h"

namespace Bowfolk {

void PlayerCastleHolder::Inject(Engine::Injector& injector) {
    world_ = injector.container().world();
    signalBus_ = injector.TryGet<Engine::SignalBus>();
}

void PlayerCastleHolder::Use(Engine::World& world, std::shared_ptr<Engine::SignalBus> bus) {
    world_ = &world;
    signalBus_ = std::move(bus);
}

void PlayerCastleHolder::Initialize() {
    if (signalBus_)
        subscriptions_.push_back(signalBus_->Subscribe<Signals::IslandReadyToStart>([this] { CleanUp(); }));
    // The castle must not stand in the slingshot scene; the next battle scene builds it again.
    if (signalBus_ && signalBus_->IsDeclared<SlingshotGame::SlingshotSceneLoaded>())
        subscriptions_.push_back(
            signalBus_->Subscribe<SlingshotGame::SlingshotSceneLoaded>([this] { CleanUp(); }));
    // Without a world parent_ stays null, and SetContent then records the content without moving
    // it.
    if (!world_) {
        Engine::Log::Error("[PlayerCastleHolder] No world; no castle can be held");
        return;
    }
    Engine::GameObject* parent = world_->CreateGameObject("[PlayerCastle]");
    world_->DontDestroyOnLoad(parent);
    parent_ = parent;
}

void PlayerCastleHolder::SetContent(LevelContent* content) {
    // Only the reference is replaced: a castle held before is not destroyed here, CleanUp does
    // that.
    content_ = content;
    Engine::GameObject* parent = parent_.Get();
    if (content && parent) content->transform().SetParent(&parent->transform(), true);
}

void PlayerCastleHolder::CleanUp() {
    LevelContent* content = content_.Get();
    if (!content) return;
    // Must come before Destroy, while the castle can still be reached through its content.
    if (Castle* castle = content->Castle()) castle->PrepareForPooling();
    Engine::Destroy(&content->gameObject());
    // Cleared at once, so a second signal finds nothing to destroy.
    content_ = nullptr;
}

}  // namespace Bowfolk
