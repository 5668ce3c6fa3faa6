#pragma once
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/type_name.h"
#include "engine/log/log.h"
#include "framework/game/bowfolk_bindings.h"

namespace Bowfolk {

// Binds the component T of the scene object an installer field references, under the given
// contracts (T itself when none are given). A field that references nothing, or an object
// without T, is one error line and no binding, so the scene still comes up.
template <typename T, typename... Contracts>
void BindSceneInstance(Engine::DiContainer& container, const ISceneFields& fields, std::string_view field) {
    Engine::GameObject* object = fields.Field(field);
    T* component = object ? object->GetComponent<T>() : nullptr;
    if (!component) {
        Engine::Log::Error("[BowfolkSceneInstaller] The field '{}' references {}; {} is not bound", field,
                           object ? "an object without that component" : "nothing",
                           Engine::ShortTypeName<T>());
        return;
    }
    if constexpr (sizeof...(Contracts) == 0)
        container.Bind<T>().FromInstance(*component);
    else
        container.Bind<Contracts...>().template To<T>().FromInstance(*component);
}

}  // namespace Bowfolk
