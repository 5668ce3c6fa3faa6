/*
 * Lists the fields of the particle modules for a FieldVisitor, so one Visit per struct holds the
 * names and order of its data. The name tables above the structs pair enum numbers with the text
 * used for them, and the FieldEnumNames overloads find the right table from the enum's type.
 * Colours are nested objects. Emission rates expose the constant part of their MinMaxCurve.
 */
#include "engine/animation/particle_system_modules.h"

#include "engine/serialization/field_visitor.h"

namespace Engine {

namespace {
// The numbers repeat those of ParticleSystemStopAction, so a change to the enum has to be made
// here too.
inline constexpr EnumEntry kStopActionNames[] = {
    {"None", 0}, {"Disable", 1}, {"Destroy", 2}, {"Callback", 3}};
// The numbers have gaps (Cone is 4, Circle 10), so an entry's place in the table is not its value.
inline constexpr EnumEntry kShapeNames[] = {{"Sphere", 0}, {"Hemisphere", 1}, {"Cone", 4},
                                            {"Box", 5},    {"Circle", 10},    {"Edge", 12}};

// Colours as objects with r, g, b and a, the way the data writes them.
void VisitColor(FieldVisitor& v, std::string_view name, Color& c) {
    // A false return leaves before EndObject, which closes an object that was really entered.
    if (!v.BeginObject(name, {"Color"})) return;
    v.Float("r", c.r, nullptr);
    v.Float("g", c.g, nullptr);
    v.Float("b", c.b, nullptr);
    v.Float("a", c.a, nullptr);
    v.EndObject();
}
}  // namespace

constexpr EnumNames FieldEnumNames(ParticleSystemStopAction) {
    return {"ParticleSystemStopAction", kStopActionNames};
}
constexpr EnumNames FieldEnumNames(ParticleSystemShapeType) {
    return {"ParticleSystemShapeType", kShapeNames};
}

void ParticleMainModule::Visit(FieldVisitor& v) {
    v.Field("duration", duration);
    v.Field("loop", loop);
    v.Field("startDelay", startDelay);
    v.Field("startLifetime", startLifetime);
    v.Field("startSpeed", startSpeed);
    v.Field("startSize", startSize);
    VisitColor(v, "startColor", startColor);
    v.Field("gravityModifier", gravityModifier);
    v.Field("maxParticles", maxParticles);
    v.Field("playOnAwake", playOnAwake);
    v.Field("simulationSpeed", simulationSpeed);
    v.Field("useUnscaledTime", useUnscaledTime);
    v.Field("stopAction", stopAction);
}

void ParticleBurst::Visit(FieldVisitor& v) {
    v.Field("time", time);
    v.Field("count", count);
    v.Field("cycles", cycles);
    v.Field("repeatInterval", repeatInterval);
}

void ParticleEmissionModule::Visit(FieldVisitor& v) {
    v.Field("enabled", enabled);
    // Data gives constant rates; curves are set from code.
    v.Field("rateOverTime", rateOverTime.constant);
    // MinMaxCurve::Evaluate ignores the constant while a curve is set, so a rate read here shows
    // no effect on such a module.
    v.Field("rateOverDistance", rateOverDistance.constant);
    v.Field("bursts", bursts);
}

void ParticleShapeModule::Visit(FieldVisitor& v) {
    v.Field("enabled", enabled);
    v.Field("shapeType", shapeType);
    v.Field("radius", radius);
    v.Field("angle", angle);
    v.Field("position", position);
    v.Field("scale", scale);
}

}  // namespace Engine
