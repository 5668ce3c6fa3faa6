/*
 * Answers requests to mark scenes or prefabs dirty with an optional log line, leaving the object
 * untouched. Both return before any text is built when logging is off.
 */
#include "framework/tools/game_object_extensions.h"

#include <fmt/format.h>

#include "engine/core/scene.h"
#include "engine/log/log.h"
#include "framework/tools/string_log_extensions.h"

namespace Thornvale::Tools {

void GameObjectExtensions::SetSceneDirty(const Engine::GameObject& gameObject, bool log) {
    if (!log) return;
    // An object may belong to no scene; its name is then left empty in the message.
    const std::string scene = gameObject.scene() ? gameObject.scene()->name() : std::string();
    Engine::Log::Info(StringLogExtensions::ToYellow(
        fmt::format("Cannot mark scene {} with gameobject {} as dirty in non-editor environment!", scene,
                    gameObject.name())));
}

void GameObjectExtensions::SePrefabDirty(const Engine::GameObject& gameObject, bool log) {
    if (!log) return;
    Engine::Log::Info(StringLogExtensions::ToYellow(
        fmt::format("Cannot mark prefab {} non-editor environment!", gameObject.name())));
}

}  // namespace Thornvale::Tools
