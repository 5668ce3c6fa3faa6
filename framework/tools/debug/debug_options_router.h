#pragma once
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/di/fwd.h"
#include "engine/log/log.h"
#include "framework/tools/debug/debug_option.h"

namespace Thornvale::DebugPanel {

// Whether registered options are kept: development builds keep them, release builds drop them
// so the panel has nothing to show and no preference is written.
#ifdef BOWFOLK_DEVELOPMENT
inline constexpr bool kKeepDebugOptions = true;
#else
inline constexpr bool kKeepDebugOptions = false;
#endif

// The registered options of one kind, in registration order (the panel lists them so).
template <typename TOption>
class DebugOptions {
public:
    explicit DebugOptions(Engine::Prefs& prefs, bool keepOptions = kKeepDebugOptions)
        : prefs_(&prefs), keepOptions_(keepOptions) {}
    virtual ~DebugOptions() = default;

    // Initialises the option (restoring a saved value) and appends it; nothing in a release build.
    // A second option under a name already listed is initialised (so its registrant's handle
    // works, sharing the saved value) but not listed: the panel would show one switch twice.
    void AddOption(std::shared_ptr<TOption> option) {
        if (!keepOptions_ || !option) return;
        option->Init(*prefs_);
        const bool listed =
            std::any_of(Options.begin(), Options.end(),
                        [&](const std::shared_ptr<TOption>& o) { return o->name() == option->name(); });
        if (listed) {
            Engine::Log::Warning(
                "[DebugOptions] An option named '{}' is registered already; the first one stays",
                option->name());
            return;
        }
        Options.push_back(std::move(option));
    }

    // False in a release build: registration keeps nothing.
    bool keepsOptions() const { return keepOptions_; }

    std::vector<std::shared_ptr<TOption>> Options;

private:
    Engine::Prefs* prefs_;
    bool keepOptions_;
};

// Number options of the panel.
class FloatOptions final : public DebugOptions<FloatOption> {
    using DebugOptions::DebugOptions;
};
// Switches of the panel.
class ToggleOptions final : public DebugOptions<ToggleOption> {
    using DebugOptions::DebugOptions;
};
// Button groups of the panel.
class InvokableOptions final : public DebugOptions<InvokableOption> {
    using DebugOptions::DebugOptions;
};

// What modules are given to register debug options: hands each to the list of its kind.
class DebugOptionsRouter {
public:
    void Inject(Engine::Injector& injector);

    void AddOption(std::shared_ptr<FloatOption> option);
    void AddOption(std::shared_ptr<ToggleOption> option);
    void AddOption(std::shared_ptr<InvokableOption> option);

    // True when registration keeps options (a development build): the panel's button and the
    // console then stay; in a release build they remove themselves.
    bool IsLive() const;

    std::shared_ptr<FloatOptions> floatOptions;
    std::shared_ptr<ToggleOptions> toggleOptions;
    std::shared_ptr<InvokableOptions> invokableOptions;
};

// Binds the three lists (over the container's preferences) and the router, one project-wide
// instance each.
void BindDebugOptions(Engine::DiContainer& container);

}  // namespace Thornvale::DebugPanel
