#pragma once
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine
namespace Bowfolk {
struct StarterPackRewardEntry;
}

namespace Bowfolk {

// One reward of a starter pack in its popup: the reward's icon and its amount (or its name).
class StarterPackRewardView final : public Engine::Component {
    BOWFOLK_COMPONENT(StarterPackRewardView)

public:
    void Setup(const StarterPackRewardEntry& entry);
    // Below 1,000 the number as it is; else thousands with at most one decimal ("1.5K", "2K").
    static std::string FormatAmount(int32_t amount);

    void Visit(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<Engine::Image> icon_;
    Engine::Ref<Engine::Text> amountText_;
};

}  // namespace Bowfolk
