/*
 * Instantiates the settings' template under a control, places it by the control's rectangle and
 * starts its tapping.
 */
#include "screens/tutorials/tap_hint_pointer_factory.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "engine/ui/rect_transform.h"
#include "screens/tutorials/tap_hint_pointer.h"
#include "screens/tutorials/tap_hint_pointer_settings.h"

namespace Bowfolk {

TapHintPointer* TapHintPointerFactory::Create(Engine::RectTransform& parent,
                                              const Engine::Vector2& offset) const {
    // Missing settings give an empty name, which ends in the same error as a template that can't
    // be made.
    const std::string name = settings_ ? settings_->TapHintPointerPrefab : std::string();
    Engine::GameObject* made =
        container_ && !name.empty() ? container_->InstantiateTemplate(name, &parent) : nullptr;
    TapHintPointer* pointer = made ? made->GetComponent<TapHintPointer>() : nullptr;
    if (!pointer) {
        Engine::Log::Error("[TapHintPointerFactory] The pointer template '{}' gives no TapHintPointer", name);
        // An object without the component is destroyed, so a failed call leaves nothing under the
        // parent.
        if (made) made->world().Destroy(made);
        return nullptr;
    }
    const Engine::Rect rect = parent.rect();
    const Engine::Vector2 local = rect.center() + offset;
    // A centre of (50, 20) with an offset of (10, -5) gives the local point (60, 15), which is
    // then turned into a world position.
    made->transform().SetPositionAndRotation(parent.TransformPoint({local.x, local.y, 0.0f}),
                                             Engine::Quaternion::identity());
    pointer->StartAnimation();
    return pointer;
}

}  // namespace Bowfolk
