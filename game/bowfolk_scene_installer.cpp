/*
 * Keeps a list of named object references that the derived installers bind from. The constructor
 * fixes the names, Visit or SetField fills the references, and Field reads them back for
 * BindField.
 */
#include "game/bowfolk_scene_installer.h"

#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

BowfolkSceneInstaller::BowfolkSceneInstaller(std::vector<std::string> fieldNames) {
    // Each name starts with an empty reference, so Field returns null until scene data or SetField
    // fills it.
    for (std::string& name : fieldNames)
        fields_.emplace_back(std::move(name), Engine::Ref<Engine::GameObject>{});
}

void BowfolkSceneInstaller::Visit(Engine::FieldVisitor& visitor) {
    for (auto& [name, ref] : fields_) visitor.Field(name, ref);
}

Engine::GameObject* BowfolkSceneInstaller::Field(std::string_view name) const {
    for (const auto& [field, ref] : fields_)
        if (field == name) return ref.Get();
    return nullptr;
}

// Only names given to the constructor can be set; another name matches no entry and changes
// nothing.
void BowfolkSceneInstaller::SetField(std::string_view name, Engine::GameObject* object) {
    for (auto& [field, ref] : fields_)
        if (field == name) ref = Engine::Ref<Engine::GameObject>(object);
}

void BowfolkSceneInstaller::ReportUnbound(std::string_view field, bool hasObject,
                                          std::string_view type) const {
    Engine::Log::Error("[BowfolkSceneInstaller] The field '{}' references {}; {} is not bound", field,
                       hasObject ? "an object without that component" : "nothing", type);
}

}  // namespace Bowfolk
