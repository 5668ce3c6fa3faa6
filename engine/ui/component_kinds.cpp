/*
 * Classifies components by concrete type, paying for the dynamic casts once and answering later
 * queries from memory. A lookup tries the slot for the type, then the list, and only then the
 * casts. The interface getters add the stored offset to the component's address. Even a query can
 * write to the memo, so concurrent use needs outside locking.
 */
#include "engine/ui/component_kinds.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
namespace {

// Zero can mean either a failed cast or an interface at the very start, so the getters test the
// kind bit before using an offset.
template <typename To>
std::ptrdiff_t OffsetOf(Component& c) {
    auto* to = dynamic_cast<To*>(&c);
    if (!to) return 0;
    return reinterpret_cast<const char*>(to) - reinterpret_cast<const char*>(&c);
}

}  // namespace

ComponentKinds::Info ComponentKinds::Of(const Component& component) {
    const std::type_info* type = &typeid(component);
    // An address of 0x1230 shifts to 291 and lands in slot 35. Types that share a slot overwrite
    // each other there, but the list still holds both.
    Info& slot = slots_[(reinterpret_cast<uintptr_t>(type) >> 4) % kSlots];
    if (slot.type == type) return slot;
    for (const Info& info : types_)
        if (info.type == type) {
            slot = info;
            return info;
        }
    auto& c = const_cast<Component&>(component);
    Info info;
    info.type = type;
    if (dynamic_cast<RectTransform*>(&c)) info.bits |= kRectTransform;
    if (dynamic_cast<Graphic*>(&c)) info.bits |= kGraphic;
    if (dynamic_cast<Canvas*>(&c)) info.bits |= kCanvas;
    if (dynamic_cast<CanvasGroup*>(&c)) info.bits |= kCanvasGroup;
    if (dynamic_cast<Mask*>(&c)) info.bits |= kMask;
    if (dynamic_cast<RectMask2D*>(&c)) info.bits |= kRectMask2D;
    if (dynamic_cast<ILayoutElement*>(&c)) {
        info.bits |= kLayoutElement;
        info.layoutElementOffset = OffsetOf<ILayoutElement>(c);
    }
    if (dynamic_cast<ILayoutController*>(&c)) {
        info.bits |= kLayoutController;
        info.layoutControllerOffset = OffsetOf<ILayoutController>(c);
    }
    if (dynamic_cast<ILayoutSelfController*>(&c)) info.bits |= kLayoutSelfController;
    if (dynamic_cast<LayoutElement*>(&c)) info.bits |= kLayoutElementComponent;
    types_.push_back(info);
    slot = info;
    // Returned by value, because a later lookup may overwrite the slot or make the list
    // reallocate.
    return info;
}

ILayoutElement* ComponentKinds::AsLayoutElement(Component& component) {
    const Info info = Of(component);
    if (!(info.bits & kLayoutElement)) return nullptr;
    return reinterpret_cast<ILayoutElement*>(reinterpret_cast<char*>(&component) + info.layoutElementOffset);
}

ILayoutController* ComponentKinds::AsLayoutController(Component& component) {
    const Info info = Of(component);
    if (!(info.bits & kLayoutController)) return nullptr;
    return reinterpret_cast<ILayoutController*>(reinterpret_cast<char*>(&component) +
                                                info.layoutControllerOffset);
}

}  // namespace Engine
