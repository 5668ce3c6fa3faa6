/*
 * Holds a material's shader name and its properties in four maps by type: colours, floats, ints
 * and texture names. Getters fall back to a default for a missing entry, while setters add or
 * replace one. The render queue and the unlit flag are worked out on request from the stored
 * values. Visit presents the main colour, texture and emission as separate fields and folds them
 * back into the maps after reading.
 */
#include "engine/render/material.h"

#include "engine/serialization/field_visitor.h"
#include "engine/ui/ui_fields.h"

namespace Engine {

Material::Material() : Material("Default-Material") {}

Material::Material(std::string name, std::string shader)
    : name_(std::move(name)), shader_(std::move(shader)) {
    // The main colour exists from the start, so HasProperty reports it on a new material.
    colors_.emplace(std::string(kColor), Color::white());
}

bool Material::unlit() const {
    // A shader name shorter than the prefix, even an empty one, simply does not match.
    auto startsWith = [&](std::string_view prefix) { return shader_.compare(0, prefix.size(), prefix) == 0; };
    return startsWith("Unlit") || startsWith("Sprites") || startsWith("UI");
}

bool Material::HasProperty(std::string_view property) const {
    return colors_.contains(property) || floats_.contains(property) || ints_.contains(property) ||
           textures_.contains(property);
}

Color Material::GetColor(std::string_view property) const {
    const auto it = colors_.find(property);
    if (it != colors_.end()) return it->second;
    // A missing main colour must not make the material invisible, so it reads as white; other
    // colours read as clear.
    return property == kColor ? Color::white() : Color::clear();
}

void Material::SetColor(std::string_view property, const Color& c) {
    colors_.insert_or_assign(std::string(property), c);
}

float Material::GetFloat(std::string_view property) const {
    const auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
    floats_.insert_or_assign(std::string(property), value);
}

int Material::GetInt(std::string_view property) const {
    const auto it = ints_.find(property);
    return it == ints_.end() ? 0 : it->second;
}

void Material::SetInt(std::string_view property, int value) {
    ints_.insert_or_assign(std::string(property), value);
}

std::string Material::GetTexture(std::string_view property) const {
    const auto it = textures_.find(property);
    return it == textures_.end() ? std::string() : it->second;
}

void Material::SetTexture(std::string_view property, std::string textureName) {
    // An empty name removes the entry, so HasProperty no longer reports the texture.
    if (textureName.empty())
        textures_.erase(std::string(property));
    else
        textures_.insert_or_assign(std::string(property), std::move(textureName));
}

int Material::renderQueue() const {
    // A negative stored queue means automatic: alpha 0.5 goes to the transparent queue and 1 to
    // the geometry queue. The limit of 0.999 lets an alpha just short of 1 through rounding count
    // as opaque.
    if (renderQueue_ >= 0) return renderQueue_;
    return color().a < 0.999f ? kTransparentQueue : kGeometryQueue;
}

void Material::Visit(FieldVisitor& v) {
    // The main colour, texture and emission have their own members, the way data usually sets
    // them; the maps hold the rest (an entry there wins over the member).
    std::map<std::string, Color> colors(colors_.begin(), colors_.end());
    std::map<std::string, float> floats(floats_.begin(), floats_.end());
    std::map<std::string, int> ints(ints_.begin(), ints_.end());
    std::map<std::string, std::string> textures(textures_.begin(), textures_.end());
    Color main = color();
    std::string texture = mainTexture();
    Color emission = GetColor(kEmissionColor);
    const bool hadEmission = colors_.contains(kEmissionColor);
    // The three special entries leave the copies, so writing does not store them twice.
    colors.erase(std::string(kColor));
    colors.erase(std::string(kEmissionColor));
    textures.erase(std::string(kMainTexture));
    v.Field("name", name_);
    v.Field("shader", shader_);
    v.Field("color", main);
    v.Field("mainTexture", texture);
    // Emission is optional: it is read only when the data has it and written only when the
    // material does, so materials without it do not gain an entry.
    const bool readsEmission = v.IsReading() && v.Peek("emission") == FieldPresence::Present;
    if (readsEmission || (!v.IsReading() && hadEmission)) v.Field("emission", emission);
    v.Field("colors", colors);
    v.Field("floats", floats);
    v.Field("ints", ints);
    v.Field("textures", textures);
    v.Field("renderQueue", renderQueue_);
    // Writing ends here with the maps untouched; only reading replaces them.
    if (!v.IsReading()) return;
    // try_emplace does not overwrite, which is what lets an entry read from the colors map win
    // over the separate field.
    colors.try_emplace(std::string(kColor), main);
    if (readsEmission || hadEmission) colors.try_emplace(std::string(kEmissionColor), emission);
    // An empty name adds no entry, in keeping with SetTexture.
    if (!texture.empty()) textures.try_emplace(std::string(kMainTexture), texture);
    colors_ = {colors.begin(), colors.end()};
    floats_ = {floats.begin(), floats.end()};
    ints_ = {ints.begin(), ints.end()};
    textures_ = {textures.begin(), textures.end()};
}

}  // namespace Engine
