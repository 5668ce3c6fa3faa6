/*
 * Rebuilds the statue of the last attempt when a level is created. Inject gathers the
 * collaborators, Initialize subscribes Restore to the level signal, and Dispose drops the stored
 * connection. Restore removes the old statue, then leaves early unless a saved body, a matching
 * level number, a prefab, a live level and an instantiator are there. The copy is made with its
 * lifecycle held back, checked, injected, released and posed, and only then activated and
 * remembered.
 */
#include "slingshot/gameplay/slingshot_last_attempt_body_service.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/di/template_instantiator.h"
#include "engine/log/log.h"
#include "framework/commands/provider.h"
#include "slingshot/contracts/i_slingshot_level_area.h"
#include "slingshot/contracts/i_slingshot_level_area_parent.h"
#include "slingshot/contracts/i_slingshot_level_progress_service.h"
#include "slingshot/contracts/i_slingshot_level_provider.h"
#include "slingshot/contracts/slingshot_signals.h"
#include "slingshot/gameplay/slingshot_game_settings.h"
#include "slingshot/gameplay/slingshot_last_attempt_body_view.h"

namespace SlingshotGame {

void SlingshotLastAttemptBodyService::Inject(Engine::Injector& injector) {
    Services s;
    s.Signals = &injector.container().signalBus();
    s.Progress = injector.TryGet<ISlingshotLevelProgressService>();
    s.Levels = injector.TryGet<ISlingshotLevelProvider>();
    s.LevelParent = injector.TryGet<Thornvale::Core::IProvider<ISlingshotLevelAreaParent>>();
    s.Settings = injector.TryGet<SlingshotGameSettings>();
    s.Container = &injector.container();
    s_ = std::move(s);
}

void SlingshotLastAttemptBodyService::Initialize() {
    if (!s_.Signals) return;
    subscriptions_.push_back(s_.Signals->Subscribe<SlingshotLevelCreated>([this] { Restore(); }));
}

void SlingshotLastAttemptBodyService::Dispose() {
    subscriptions_.clear();
}

void SlingshotLastAttemptBodyService::Restore() {
    // The old statue goes before the early returns, so a level without a matching attempt ends up
    // with no statue and not with a stale one.
    if (Engine::GameObject* previous = statue_.Get()) Engine::Destroy(previous);
    statue_ = nullptr;
    const std::optional<SlingshotAttemptBodyData>* body =
        s_.Progress ? &s_.Progress->LastAttemptBody() : nullptr;
    if (!body || !body->has_value()) return;
    // Without a level provider the level counts as number 1: a body saved on level 3 is then
    // skipped, one saved on level 1 is shown.
    const int levelNumber = s_.Levels ? s_.Levels->CurrentLevelNumber() : 1;
    if ((*body)->LevelNumber != levelNumber) return;
    const std::string prefab = s_.Settings ? s_.Settings->LastAttemptBodyPrefab() : std::string();
    if (prefab.empty()) {
        Engine::Log::Warning(kPrefabMissing);
        return;
    }
    // Each link falls back to null when the one before it is null, so the single test of level
    // below covers a gap anywhere in the chain.
    ISlingshotLevelAreaParent* parent = s_.LevelParent ? s_.LevelParent->instance() : nullptr;
    ISlingshotLevelArea* area = parent ? parent->LiveArea() : nullptr;
    Engine::Transform* level = area ? area->LevelTransform() : nullptr;
    auto instantiator = s_.Container ? s_.Container->TryResolve<Engine::ITemplateInstantiator>() : nullptr;
    if (!level || !instantiator) {
        Engine::Log::Warning(
            "[SlingshotLastAttemptBodyService] No level to put the last attempt's statue in");
        return;
    }
    // Built with its lifecycle held back: a template saved active never wakes.
    Engine::TemplateInstanceOptions options;
    options.parent = level;
    options.deferLifecycle = true;
    Engine::GameObject* copy = instantiator->InstantiateTemplate(prefab, options);
    if (!copy) return;  // the instantiator said why
    Engine::World& world = copy->world();
    if (copy->activeSelf()) {
        Engine::Log::Warning(kPrefabActive);
        world.DestroyImmediate(copy);
        return;
    }
    auto* view = copy->GetComponent<SlingshotLastAttemptBodyView>();
    if (!view) {
        Engine::Log::Warning(
            "[SlingshotLastAttemptBodyService] The statue template '{}' has no "
            "SlingshotLastAttemptBodyView on its root",
            prefab);
        world.DestroyImmediate(copy);
        return;
    }
    // Container cannot be null here, since the instantiator came from it. Injection precedes the
    // release, so whatever the release sets going finds its dependencies in place.
    s_.Container->InjectGameObject(*copy);
    world.ReleaseLifecycle(*copy);
    // A refusing view has logged its own reason, so the copy is just destroyed and statue_ stays
    // null.
    if (!view->Restore(**body)) {
        world.DestroyImmediate(copy);
        return;
    }
    copy->SetActive(true);
    statue_ = copy;
}

void BindSlingshotLastAttemptBodyService(Engine::DiContainer& container) {
    container.Bind<SlingshotLastAttemptBodyService, Engine::IInitializable, Engine::IDisposable>()
        .To<SlingshotLastAttemptBodyService>()
        .AsSingle();
}

}  // namespace SlingshotGame
