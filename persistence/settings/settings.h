#pragma once
#include <string_view>

#include "engine/serialization/field_visitor.h"

namespace Thornvale::Settings {

// Base of every settings asset (hero archetypes, reward calendars, skins and the like): loaded
// all at once at start-up, kept by exact type and reached through a SettingsInstance<T>.
class Settings {
public:
    virtual ~Settings() = default;
    // The class name, as a settings asset names its type in "$type" (else by its file name).
    virtual std::string_view TypeName() const = 0;
    virtual void Visit(Engine::FieldVisitor& visitor) = 0;
};

// Gives a settings class its type name: class HeroesSettings final : public
// TypedSettings<HeroesSettings> { static constexpr std::string_view kTypeName = ...; }.
template <typename Derived>
class TypedSettings : public Settings {
public:
    std::string_view TypeName() const override { return Derived::kTypeName; }
};

}  // namespace Thornvale::Settings
