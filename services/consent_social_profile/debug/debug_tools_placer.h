#pragma once
#include <memory>
#include <string_view>

#include "engine/core/connection.h"
#include "engine/core/fwd.h"
#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"

namespace Thornvale::DebugPanel {

class DebugOptionsRouter;

// Puts the debug tools (the panel's root, the debug button and the log console) on the screen
// canvas of every scene that has one, when the project starts and whenever a scene loads. Scenes
// do not carry them in their data: a development build alone places them, so a release build
// makes none of their objects at all.
class DebugToolsPlacer final : public Engine::IInitializable {
public:
    static constexpr std::string_view kTemplate = "UI/Debug/DebugTools";

    explicit DebugToolsPlacer(Engine::Injector& injector);
    void Initialize() override;
    // Places the tools on each screen canvas that has none yet.
    void PlaceOnScreenCanvases();

private:
    Engine::DiContainer* container_;
    std::shared_ptr<DebugOptionsRouter> router_;
    Engine::Connection sceneLoaded_;
};

}  // namespace Thornvale::DebugPanel
