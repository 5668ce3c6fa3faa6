/*
 * Loads six lighting values from data and copies them into the world's shader globals; Apply
 * rewrites the whole set, so a changed field shows from the next Update.
 */
#include "battle/scene/scene_lighting.h"

#include "engine/core/world.h"
#include "engine/render/shader_globals.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

void SceneLighting::Visit(Engine::FieldVisitor& v) {
    v.Field("shadowColor", shadowColor_);
    v.Field("environmentColor", environmentColor_);
    v.Field("fogColor", fogColor_);
    v.Field("fogHeight", fogHeight_);
    v.Field("fogGradation", fogGradation_);
    v.Field("fogDepth", fogDepth_);
}

void SceneLighting::Apply() {
    auto& globals = world().GetOrCreateSystem<Engine::ShaderGlobals>();
    // The shadow tint is used as a vector whose fourth part the shaders treat as strength: none.
    globals.SetColor(kShadowColor, Engine::Color(shadowColor_.r, shadowColor_.g, shadowColor_.b, 0.0f));
    // The environment colour of the data reaches the shaders under the rim name; the two names
    // differ, so search for both when changing either.
    globals.SetColor(kRimColor, environmentColor_);
    globals.SetColor(kFogColor, fogColor_);
    globals.SetFloat(kFogHeight, fogHeight_);
    globals.SetFloat(kFogGradation, fogGradation_);
    globals.SetFloat(kFogDepth, fogDepth_);
}

}  // namespace Bowfolk
