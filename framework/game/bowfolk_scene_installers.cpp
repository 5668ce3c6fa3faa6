/*
 * Gives each scene installer a fixed list of named object references and hands them to the scene's
 * binding rows. The concrete installers differ in their field names and in the row table they run.
 * Visit or SetField has to fill the references before InstallBindings, because the rows receive
 * the installer only as an ISceneFields and look objects up by name.
 */
#include "framework/game/bowfolk_scene_installers.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

BowfolkSceneInstaller::BowfolkSceneInstaller(std::vector<std::string> fieldNames) {
    // Each reference starts empty. No later call adds a name, so SetField with an unknown one
    // changes nothing.
    for (std::string& name : fieldNames) fields_.emplace_back(std::move(name), Engine::Ref<Engine::GameObject>{});
}

void BowfolkSceneInstaller::Visit(Engine::FieldVisitor& visitor) {
    for (auto& [name, ref] : fields_) visitor.Field(name, ref);
}

Engine::GameObject* BowfolkSceneInstaller::Field(std::string_view name) const {
    // Names must match exactly, case included: "uiController" is found, "UIController" gives null.
    for (const auto& [field, ref] : fields_)
        if (field == name) return ref.Get();
    return nullptr;
}

void BowfolkSceneInstaller::SetField(std::string_view name, Engine::GameObject* object) {
    for (auto& [field, ref] : fields_)
        if (field == name) ref = Engine::Ref<Engine::GameObject>(object);
}

void BowfolkSceneInstaller::Report(std::string_view installer, const std::vector<std::string_view>& missing) const {
    if (!missing.empty())
        Engine::Log::Info("[{}] {} bindings wait for their subsystems: {}", installer, missing.size(),
                          fmt::join(missing, ", "));
}

BowfolkLoaderInstaller::BowfolkLoaderInstaller() : BowfolkSceneInstaller({"uiController"}) {}

void BowfolkLoaderInstaller::InstallBindings(Engine::DiContainer& container) {
    Report(kTypeName, BowfolkBindings::InstallLoaderScene(container, *this));
}

// Fields and rows do not pair up one to one: SwitchIslandsService and ChestOpeningUIActor are
// islands rows with no field of their own here.
BowfolkIslandsInstaller::BowfolkIslandsInstaller()
    : BowfolkSceneInstaller({"islandsMap", "islandsTraveler", "islandsClouds", "uiController", "soundManager"}) {}

void BowfolkIslandsInstaller::InstallBindings(Engine::DiContainer& container) {
    Report(kTypeName, BowfolkBindings::InstallIslandsScene(container, *this));
}

// The row binders ask for these names as plain strings, so renaming one here without its binder
// makes Field answer null.
BowfolkMainInstaller::BowfolkMainInstaller()
    : BowfolkSceneInstaller({"level", "playerController", "aiController", "castleUnitSpawner", "ground",
                             "cameraController", "heroManager", "uiController", "soundManager", "tapticManager",
                             "proposalController", "dailyRewardsController", "navMeshService",
                             "menuTutorialsSettings", "shootTester"}) {}

void BowfolkMainInstaller::InstallBindings(Engine::DiContainer& container) {
    Report(kTypeName, BowfolkBindings::InstallMainScene(container, *this));
}

}  // namespace Bowfolk
