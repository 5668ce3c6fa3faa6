#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/fwd.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"

namespace Bowfolk {
class Theme;
namespace Loader {
class ContentLoader;
}

// Keeps the land's live theme under "[Theme]", which survives scene loads, so the next battle
// scene reuses it; entering the islands map destroys it.
class ThemeHolder final : public Engine::IInitializable {
public:
    void Inject(Engine::Injector& injector);
    // Outside a container.
    void Use(Engine::World& world, std::shared_ptr<Engine::SignalBus> bus,
             std::shared_ptr<Loader::ContentLoader> contentLoader);

    void Initialize() override;

    // A new instance of the loaded theme content `themeId` in place of the current one; null,
    // after an error line, when that content is not loaded or carries no Theme.
    Theme* ReplaceTheme(const std::string& themeId);
    // Destroys the current instance and unloads its content a frame later, unless the theme
    // held then comes from the same content.
    void ReleaseCurrentTheme();
    void DestroyCurrentTheme();
    // Destroys the instance; its content stays loaded.
    void CleanUp();

    Theme* theme() const { return theme_.Get(); }
    const std::string& ThemeId() const { return themeId_; }
    Engine::GameObject* Parent() const { return parent_.Get(); }

private:
    void UnloadThemeWhenUnused(const std::string& themeId);
    void ProcessPendingUnloads();

    Engine::World* world_ = nullptr;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<Loader::ContentLoader> contentLoader_;
    Engine::Ref<Theme> theme_;
    std::string themeId_;
    Engine::Ref<Engine::GameObject> parent_;
    std::vector<Engine::Connection> subscriptions_;
    struct PendingUnload {
        std::string themeId;
        int64_t frame;
    };
    std::vector<PendingUnload> pendingUnloads_;
    Engine::Connection unloadHook_;
    bool unloadHooked_ = false;
};

}  // namespace Bowfolk
