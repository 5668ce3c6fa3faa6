/*
 * Declares the component that ties a button to a menu action, with the table that gives those
 * actions their names.
 */
#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/serialization/field_visitor.h"

namespace Engine {
class Button;
}

namespace Bowfolk {

// Binds one of the main menu's buttons to the menu's press handler the template names.
class UIMenuPressButton final : public Engine::Component {
    BOWFOLK_COMPONENT(UIMenuPressButton)

public:
    // Each number is repeated beside its name in kMenuPressActionNames, so a new action needs an
    // entry there as well as a case in Press.
    enum class Action : int32_t {
        Shop = 0,
        Settings = 1,
        NoAds = 2,
        StarterPack = 3,
        TrollOffer = 4,
        MerlinOffer = 5,
        OdysseusOffer = 6,
    };

    void Press();
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::Button> button_;
    Action action_ = Action::Shop;
    Engine::Connection click_;
};

inline constexpr Engine::EnumEntry kMenuPressActionNames[] = {
    {"Shop", 0},       {"Settings", 1},    {"NoAds", 2},         {"StarterPack", 3},
    {"TrollOffer", 4}, {"MerlinOffer", 5}, {"OdysseusOffer", 6},
};
// The argument only selects the overload by its type. Argument-dependent lookup finds this
// function because it sits in the enum's own namespace.
constexpr Engine::EnumNames FieldEnumNames(UIMenuPressButton::Action) {
    return {"Action", kMenuPressActionNames};
}

}  // namespace Bowfolk
