#pragma once
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/core/fwd.h"
#include "engine/ui/ui_fwd.h"

namespace Engine {

class ILayoutElement;
class ILayoutController;

// What the UI walks need to know about a component's type, worked out once per concrete type:
// the layout and hit-test passes ask it for every component of every object each frame, and a
// failed dynamic_cast is far too slow for that. Interface pointers come from the offset of the
// interface in the concrete type, which is fixed (UI types use no virtual bases).
class ComponentKinds {
public:
    enum Bits : uint16_t {
        kRectTransform = 1 << 0,
        kGraphic = 1 << 1,
        kCanvas = 1 << 2,
        kCanvasGroup = 1 << 3,
        kMask = 1 << 4,
        kRectMask2D = 1 << 5,
        kLayoutElement = 1 << 6,
        kLayoutController = 1 << 7,
        kLayoutSelfController = 1 << 8,
        kLayoutElementComponent = 1 << 9,  // the LayoutElement component itself
    };
    // One concrete type.
    struct Info {
        const std::type_info* type = nullptr;
        uint16_t bits = 0;
        std::ptrdiff_t layoutElementOffset = 0;
        std::ptrdiff_t layoutControllerOffset = 0;
    };

    Info Of(const Component& component);
    bool Is(const Component& component, uint16_t bits) { return (Of(component).bits & bits) != 0; }
    ILayoutElement* AsLayoutElement(Component& component);
    ILayoutController* AsLayoutController(Component& component);

private:
    // A direct-mapped memo in front of the list: most lookups are one compare.
    static constexpr size_t kSlots = 64;
    Info slots_[kSlots];
    std::vector<Info> types_;
};

}  // namespace Engine
