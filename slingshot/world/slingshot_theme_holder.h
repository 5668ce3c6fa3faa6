#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "framework/commands/mono_provided.h"

namespace Bowfolk {
class Theme;
namespace Loader {
class ContentLoader;
}
}  // namespace Bowfolk

namespace SlingshotGame {

// Dresses the slingshot scene in one of the lands' themes: loads the theme by its addressable
// key, shows one instance of it under itself without its battlefield ground (the level area
// brings its own) and applies its sky. Only the newest request counts; a theme no longer shown
// is released a frame after it goes.
class SlingshotThemeHolder final : public Thornvale::Core::MonoProvided<SlingshotThemeHolder> {
    BOWFOLK_COMPONENT(SlingshotThemeHolder)

public:
    static constexpr const char* DefaultThemeId = "01_Theme_Knight";

    void Inject(Engine::Injector& injector) override;
    // Outside a container.
    void Use(std::shared_ptr<Bowfolk::Loader::ContentLoader> contentLoader) {
        ContentLoader_ = std::move(contentLoader);
    }

    // Shows the theme of that key, or the default one for a missing or blank key.
    void SetTheme(const std::string& themeId);

    Bowfolk::Theme* CurrentTheme() const { return currentTheme_.Get(); }
    const std::optional<std::string>& CurrentThemeId() const { return currentThemeId_; }
    const std::optional<std::string>& RequestedThemeId() const { return requestedThemeId_; }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void CreateTheme(int version, const std::string& id, Bowfolk::Theme* themeTemplate);
    void ClearTheme();

    std::shared_ptr<Bowfolk::Loader::ContentLoader> ContentLoader_;
    Engine::Ref<Bowfolk::Theme> currentTheme_;
    std::optional<std::string> currentThemeId_;
    std::optional<std::string> requestedThemeId_;
    int themeRequestVersion_ = 0;
    // The theme the scene asks for when it starts (scene data); none asks for nothing.
    std::string startThemeId_;
    bool setThemeOnStart_ = false;
};

}  // namespace SlingshotGame
