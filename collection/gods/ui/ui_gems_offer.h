#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/text.h"

namespace UI::ScreensElements {

// The in-screen offer of a gem pack for a placement. It lists the catalogue's gem packs; the
// catalogue has none yet, so it says so.
class UIGemsOffer final : public Engine::Component {
    BOWFOLK_COMPONENT(UIGemsOffer)

public:
    void Show(const std::string& placement);
    void Hide();

    const std::string& placement() const { return placement_; }
    int packCount() const { return 0; }

    void Visit(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<Engine::Text> emptyLabel_;
    std::string placement_;
};

}  // namespace UI::ScreensElements
