/*
 * Visits the root's settings and acts on its type in Awake; a type set after that changes only the
 * stored value.
 */
#include "framework/ui/ui_root.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/canvas.h"

namespace Thornvale::UI {

void UIRoot::Visit(Engine::FieldVisitor& v) {
    v.Field("type", type_);
    v.Field("windowsParent", windowsParent_);
    v.Field("popUpsParent", popUpsParent_);
}

void UIRoot::Awake() {
    switch (type_) {
        case UIRootType::Global:
            // The topmost object of the hierarchy is the one kept, so everything else under it
            // stays across scene loads too.
            world().DontDestroyOnLoad(&transform().root().gameObject());
            break;
        case UIRootType::Camera:
            if (auto* canvas = gameObject().GetComponent<Engine::Canvas>(); canvas && !canvas->worldCamera())
                canvas->SetWorldCamera(Engine::Camera::main(world()));
            break;
        case UIRootType::Local:
            break;
    }
}

}  // namespace Thornvale::UI
