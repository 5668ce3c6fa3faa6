#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "persistence/contracts/god_asset.h"

namespace Thornvale::Settings {
template <typename T>
class ISettingsInstance;
}
namespace Thornvale::Bowfolk {
class GodAssetsCollection;
}

namespace Gameplay::UI {

// Left and right arrows that step through the gods in collection order.
class UIGodSelectorArrows final : public Engine::Component {
    BOWFOLK_COMPONENT(UIGodSelectorArrows)

public:
    // Remembers the god's place; left works only above the first god, right only below the last.
    void SetGod(const Thornvale::Bowfolk::GodAsset* asset);
    void Step(int delta);

    int currentIndex() const { return currentIndex_; }
    Engine::Event<const Thornvale::Bowfolk::GodAsset*>& OnSelectAsset() { return onSelectAsset_; }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Thornvale::Settings::ISettingsInstance<Thornvale::Bowfolk::GodAssetsCollection>> gods_;
    Engine::Ref<Engine::Button> left_;
    Engine::Ref<Engine::Button> right_;
    int currentIndex_ = 0;
    Engine::Event<const Thornvale::Bowfolk::GodAsset*> onSelectAsset_;
    Engine::Connection leftClick_;
    Engine::Connection rightClick_;
};

}  // namespace Gameplay::UI
