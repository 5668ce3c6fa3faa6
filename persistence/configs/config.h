#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/serialization/field_visitor.h"
#include "persistence/configs/iconfig.h"

namespace Thornvale::Configs {

// Base of every tuning asset in "Configs/": its values come from the asset and may be
// overridden by a remote JSON value at start-up.
//
// A subclass lists its tuning members in Visit (those are what remote JSON can set, by name)
// and any private state its code keeps in VisitState (reset by a fill, never set by JSON).
// Members it does not visit (injected services, pointers to other assets) survive fills.
class Config : public IConfig {
public:
    Config() = default;
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    // The asset's file name without extension; not part of its JSON.
    const std::string& Name() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool Applied() const { return applied_; }
    // Sets Applied, then raises AppliedEvent.
    void MarkApplied() override;
    Engine::Event<>& AppliedEvent() { return appliedEvent_; }

    // The class name the asset store knows the config by ("FeaturesConfig").
    virtual std::string_view TypeName() const = 0;
    virtual void Visit(Engine::FieldVisitor& visitor) = 0;
    virtual void VisitState(Engine::FieldVisitor& /*visitor*/) {}
    // A new instance with the class's construction defaults only.
    virtual std::unique_ptr<Config> CreateDefault() const = 0;

private:
    std::string name_;
    bool applied_ = false;
    Engine::Event<> appliedEvent_;
};

// Gives a config class its type name and fresh instances: class FeaturesConfig final :
// public TypedConfig<FeaturesConfig> { static constexpr std::string_view kTypeName = ...; }.
template <typename Derived>
class TypedConfig : public Config {
public:
    std::string_view TypeName() const override { return Derived::kTypeName; }
    std::unique_ptr<Config> CreateDefault() const override { return std::make_unique<Derived>(); }
};

}  // namespace Thornvale::Configs
