#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/text.h"

namespace Engine {
class AssetStore;
}

namespace Thornvale::DebugPanel {

// The root of every page template of the debug panel: which tab shows it and where on the tab.
class DebugComponent final : public Engine::Component {
    BOWFOLK_COMPONENT(DebugComponent)

public:
    // For authoring tools only: marks the field that names a tab.
    std::string TabId;
    int32_t Priority = 0;
    // A template with a listed tab id shows only when set.
    bool NeedToShow = true;

    void Visit(Engine::FieldVisitor& v) override;
};

// A page template as the panel knows it before it is made: its asset, its object's name and its
// DebugComponent's values.
struct DebugComponentTemplate {
    std::string asset;
    std::string objectName;
    std::string TabId;
    int32_t Priority = 0;
    bool NeedToShow = true;
};

// Every page template under `folder` whose root carries a DebugComponent, in the store's order.
// A template without one is a warning and left out.
std::vector<DebugComponentTemplate> LoadDebugComponentTemplates(const Engine::AssetStore& store,
                                                                const std::string& folder);

// The label of a template's header row: its object name without "DebugComponent".
std::string ExtractHeader(const std::string& objectName);

// The header row above each page template.
class DebugComponentHeader final : public Engine::Component {
    BOWFOLK_COMPONENT(DebugComponentHeader)

public:
    void SetName(const std::string& name);
    void Visit(Engine::FieldVisitor& v) override;

    Engine::Ref<Engine::Text> header;
};

}  // namespace Thornvale::DebugPanel
