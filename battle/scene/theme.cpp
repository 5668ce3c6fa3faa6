/*
 * Loads a theme's materials and content ids, and gives the main camera's background the colour of
 * its sky material.
 */
#include "battle/scene/theme.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

void Theme::GroundSegmentsSetting::Visit(Engine::FieldVisitor& v) {
    v.Field("horizontalSegment", horizontalSegment);
    v.Field("upSegment", upSegment);
    v.Field("downSegment", downSegment);
}

void Theme::Apply() {
    if (Engine::Camera* camera = Engine::Camera::main(gameObject().world())) {
        Engine::Color sky = skyMaterial_.color();
        // Changes the local copy only, not the material: a sky of (0.4, 0.6, 0.9, 0.2) gives an
        // opaque background with alpha 1.
        sky.a = 1.0f;
        camera->SetBackgroundColor(sky);
    }
}

void Theme::Visit(Engine::FieldVisitor& v) {
    v.Field("skyMaterial", skyMaterial_);
    v.Field("groundSegmentsSetting", groundSegmentsSetting_);
    v.Field("StatueCloudMaterial", statueCloudMaterial_);
    v.Field("StatueBase", statueBase_);
}

}  // namespace Bowfolk
