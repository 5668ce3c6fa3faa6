/*
 * Swaps the theme shown under the holder, with loads that may finish late or out of order.
 * SetTheme records the request and raises themeRequestVersion_; CreateTheme drops a result whose
 * version is no longer current, and otherwise replaces the old instance. ClearTheme destroys that
 * instance and starts a routine that unloads its content a frame later. The current and requested
 * ids tell that routine whether the content is needed again.
 */
#include "slingshot/world/slingshot_theme_holder.h"

#include <algorithm>
#include <cctype>

#include "battle/scene/ground.h"
#include "battle/scene/theme.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/owner.h"
#include "engine/routines/routine.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/field_visitor.h"
#include "framework/ui/content_loader.h"

namespace SlingshotGame {

namespace {

// Empty text counts as blank too. The unsigned char matters because isspace is undefined for
// negative values other than EOF.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Waits a frame, then releases the theme's content unless it is wanted again by then.
Engine::Routine ReleaseWhenUnused(Engine::Ref<SlingshotThemeHolder> holder,
                                  std::shared_ptr<Bowfolk::Loader::ContentLoader> loader, std::string id) {
    // The arguments are held by value because ClearTheme resets its own id right after starting
    // this routine, and the holder may be gone once the wait ends.
    co_await Engine::NextFrame{};
    SlingshotThemeHolder* self = holder.Get();
    if (!self || !loader) co_return;
    if (self->CurrentThemeId() == id || self->RequestedThemeId() == id) co_return;
    loader->Unload(id);
}

}  // namespace

void SlingshotThemeHolder::Inject(Engine::Injector& injector) {
    ContentLoader_ = injector.TryGet<Bowfolk::Loader::ContentLoader>();
    MonoProvided::Inject(injector);
}

void SlingshotThemeHolder::Start() {
    // The flag alone decides; with it set, a blank startThemeId_ brings up the default theme.
    if (setThemeOnStart_) SetTheme(startThemeId_);
}

void SlingshotThemeHolder::SetTheme(const std::string& themeId) {
    const std::string target = IsBlank(themeId) ? std::string(DefaultThemeId) : themeId;
    // The instance is checked as well as the id, so a theme whose object has been destroyed is
    // loaded again.
    if (currentTheme_.Get() && currentThemeId_ == target) {
        // Cancels a pending load of another theme.
        requestedThemeId_.reset();
        ++themeRequestVersion_;
        return;
    }
    // The same theme is already on its way, and its load keeps its version.
    if (requestedThemeId_ == target) return;
    requestedThemeId_ = target;
    const int version = ++themeRequestVersion_;
    if (!ContentLoader_) {
        CreateTheme(version, target, nullptr);
        return;
    }
    // The holder may be gone when the content arrives.
    ContentLoader_->Get<Engine::GameObject>(
        target, Engine::Owner(*this).Bind([this, version, target](Engine::GameObject* content) {
            CreateTheme(version, target, content ? content->GetComponent<Bowfolk::Theme>() : nullptr);
        }));
}

// If A is requested as version 1 and B as version 2, A's late arrival is dropped here, before it
// can reset the requested id that belongs to B.
void SlingshotThemeHolder::CreateTheme(int version, const std::string& id, Bowfolk::Theme* themeTemplate) {
    if (version != themeRequestVersion_) return;
    requestedThemeId_.reset();
    const Engine::ObjectTemplate* content =
        themeTemplate && ContentLoader_ ? ContentLoader_->GetTemplateSync(id) : nullptr;
    // A failure here leaves the old theme standing, since it is cleared only below; a failure
    // after that leaves no theme shown.
    if (!content) {
        Engine::Log::Error("Unable to load Slingshot theme '{}'.", id);
        return;
    }
    ClearTheme();
    Engine::InstantiateOptions options;
    options.parent = &transform();
    Engine::GameObject* instance =
        world().GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(*content, options);
    Bowfolk::Theme* theme = instance ? instance->GetComponent<Bowfolk::Theme>() : nullptr;
    if (!theme) {
        Engine::Log::Error("Unable to load Slingshot theme '{}'.", id);
        if (instance) Engine::Destroy(instance);
        return;
    }
    // The grounds are destroyed before the theme is applied.
    for (Bowfolk::Ground* ground : instance->GetComponentsInChildren<Bowfolk::Ground>(true))
        Engine::Destroy(&ground->gameObject());
    currentTheme_ = theme;
    theme->Apply();
    currentThemeId_ = id;
}

// The id is reset here, so CreateTheme must be handed its own copy of the new id, never a
// reference to currentThemeId_.
void SlingshotThemeHolder::ClearTheme() {
    if (Bowfolk::Theme* theme = currentTheme_.Get()) {
        Engine::Destroy(&theme->gameObject());
        if (currentThemeId_ && !currentThemeId_->empty() && gameObject().activeInHierarchy())
            (void)Engine::StartCoroutine(*this, ReleaseWhenUnused(Engine::Ref<SlingshotThemeHolder>(this),
                                                                  ContentLoader_, *currentThemeId_));
    }
    currentTheme_ = nullptr;
    currentThemeId_.reset();
}

void SlingshotThemeHolder::OnDestroy() {
    // Makes any load still pending stale, so its result is ignored by CreateTheme.
    ++themeRequestVersion_;
}

void SlingshotThemeHolder::Visit(Engine::FieldVisitor& v) {
    v.Field("startThemeId", startThemeId_);
    v.Field("setThemeOnStart", setThemeOnStart_);
}

}  // namespace SlingshotGame
