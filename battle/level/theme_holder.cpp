/*
 * Holds one theme instance under an object that survives scene loads, and delays the unloading of
 * its content. Inject or Use supplies the world, bus and loader before Initialize creates the
 * parent. ReplaceTheme releases the old theme and instantiates the new one; the release queues the
 * old content's id with the frame number, and an Update hook unloads it in a later frame if the
 * held theme does not use it. The two signals go through CleanUp, which queues no unload.
 */
#include "battle/level/theme_holder.h"

#include <algorithm>

#include "battle/scene/theme.h"
#include "engine/core/game_object.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/scene/template_instantiator.h"
#include "framework/game/level_signals.h"
#include "framework/ui/content_loader.h"
#include "slingshot/contracts/slingshot_signals.h"

namespace Bowfolk {

void ThemeHolder::Inject(Engine::Injector& injector) {
    world_ = injector.container().world();
    signalBus_ = injector.TryGet<Engine::SignalBus>();
    contentLoader_ = injector.TryGet<Loader::ContentLoader>();
}

void ThemeHolder::Use(Engine::World& world, std::shared_ptr<Engine::SignalBus> bus,
                      std::shared_ptr<Loader::ContentLoader> contentLoader) {
    world_ = &world;
    signalBus_ = std::move(bus);
    contentLoader_ = std::move(contentLoader);
}

void ThemeHolder::Initialize() {
    if (signalBus_)
        subscriptions_.push_back(signalBus_->Subscribe<Signals::IslandReadyToStart>([this] { CleanUp(); }));
    // The slingshot mode has its own themes: the battle's is given back while the mode is shown.
    if (signalBus_ && signalBus_->IsDeclared<SlingshotGame::SlingshotSceneLoaded>())
        subscriptions_.push_back(
            signalBus_->Subscribe<SlingshotGame::SlingshotSceneLoaded>([this] { CleanUp(); }));
    if (!world_) {
        Engine::Log::Error("[ThemeHolder] No world; no theme can be held");
        return;
    }
    Engine::GameObject* parent = world_->CreateGameObject("[Theme]");
    world_->DontDestroyOnLoad(parent);
    parent_ = parent;
}

Theme* ThemeHolder::ReplaceTheme(const std::string& themeId) {
    // The old theme goes first, so when the new one fails below, no theme is held at all.
    ReleaseCurrentTheme();
    const Engine::ObjectTemplate* content =
        contentLoader_ ? contentLoader_->GetTemplateSync(themeId) : nullptr;
    if (!content || !world_) {
        Engine::Log::Error("[ThemeHolder] The theme '{}' is not loaded; the land has no theme", themeId);
        return nullptr;
    }
    Engine::GameObject* parent = parent_.Get();
    Engine::InstantiateOptions options;
    options.parent = parent ? &parent->transform() : nullptr;
    options.position = Engine::Vector3{0.0f, 0.0f, 0.0f};
    options.rotation = Engine::Quaternion::identity();
    Engine::GameObject* instance =
        world_->GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(*content, options);
    Theme* theme = instance ? instance->GetComponent<Theme>() : nullptr;
    if (!theme) {
        Engine::Log::Error("[ThemeHolder] The content '{}' is no theme", themeId);
        // An instance without a Theme is not recorded in theme_, so nothing could release it
        // later; it is destroyed here.
        if (instance) Engine::Destroy(instance);
        return nullptr;
    }
    theme_ = theme;
    // Set before the unload hook next looks at it: when a theme is replaced by one with the same
    // id, the queued unload finds that id held again and skips it.
    themeId_ = themeId;
    return theme;
}

void ThemeHolder::ReleaseCurrentTheme() {
    // With no live theme nothing is queued, so content whose instance CleanUp destroyed is not
    // unloaded by a later replacement.
    if (!theme_.Get()) return;
    // Copied because DestroyCurrentTheme clears themeId_.
    const std::string id = themeId_;
    DestroyCurrentTheme();
    if (!id.empty()) UnloadThemeWhenUnused(id);
}

void ThemeHolder::DestroyCurrentTheme() {
    if (Theme* theme = theme_.Get()) Engine::Destroy(&theme->gameObject());
    theme_ = nullptr;
    themeId_.clear();
}

void ThemeHolder::CleanUp() {
    DestroyCurrentTheme();
}

void ThemeHolder::UnloadThemeWhenUnused(const std::string& themeId) {
    if (!world_) return;
    pendingUnloads_.push_back({themeId, world_->time().frameCount()});
    // Kept for the holder's life once made: a hook does not remove itself while it runs.
    if (!unloadHooked_) {
        unloadHook_ = world_->AddHook(Engine::FramePhase::Update, 0, [this] { ProcessPendingUnloads(); });
        unloadHooked_ = true;
    }
}

void ThemeHolder::ProcessPendingUnloads() {
    const int64_t frame = world_->time().frameCount();
    std::vector<PendingUnload> due;
    // Entries still waiting move to the front in their order, and the iterator marks the first due
    // one. An id queued in frame 10 waits while the frame is 10 and is due from frame 11.
    auto waiting = std::stable_partition(pendingUnloads_.begin(), pendingUnloads_.end(),
                                         [frame](const PendingUnload& p) { return p.frame >= frame; });
    due.assign(waiting, pendingUnloads_.end());
    // Taken off the queue before unloading, so the loop below works on its own list.
    pendingUnloads_.erase(waiting, pendingUnloads_.end());
    // An entry skipped because its theme is held again is dropped, not retried; the next release
    // queues it anew.
    for (const PendingUnload& p : due)
        if (themeId_ != p.themeId && contentLoader_) contentLoader_->Unload(p.themeId);
}

}  // namespace Bowfolk
