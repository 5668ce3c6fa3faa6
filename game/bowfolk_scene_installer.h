#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/installer.h"
#include "engine/di/type_name.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

// A scene's installer of the game: its fields reference the scene's own objects, which it binds
// into the scene's container (below the application-wide one).
class BowfolkSceneInstaller : public Engine::Component, public Engine::Installer {
public:
    void Visit(Engine::FieldVisitor& visitor) override;
    // The object a field references; null when the field is empty or unknown.
    Engine::GameObject* Field(std::string_view name) const;
    // Points a field at an object (scene data does this through Visit).
    void SetField(std::string_view name, Engine::GameObject* object);

protected:
    explicit BowfolkSceneInstaller(std::vector<std::string> fieldNames);

    // Binds the component T of the object a field references, under the given contracts (T
    // itself when none are given). A field that references nothing, or an object without T, is
    // one error line and no binding, so the scene still comes up.
    template <typename T, typename... Contracts>
    void BindField(Engine::DiContainer& container, std::string_view field) const {
        T* component = FieldComponent<T>(field);
        if (!component) return;
        if constexpr (sizeof...(Contracts) == 0)
            container.Bind<T>().FromInstance(*component);
        else
            container.Bind<Contracts...>().template To<T>().FromInstance(*component);
    }

private:
    template <typename T>
    T* FieldComponent(std::string_view field) const {
        Engine::GameObject* object = Field(field);
        T* component = object ? object->GetComponent<T>() : nullptr;
        if (!component) ReportUnbound(field, object != nullptr, Engine::ShortTypeName<T>());
        return component;
    }
    void ReportUnbound(std::string_view field, bool hasObject, std::string_view type) const;

    std::vector<std::pair<std::string, Engine::Ref<Engine::GameObject>>> fields_;
};

}  // namespace Bowfolk
