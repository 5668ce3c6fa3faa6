#pragma once
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "engine/serialization/field_visitor.h"

namespace Thornvale::Saves {
class ISaveScheduler;
}

namespace SlingshotGame {

// The state record of one level object, as the level's saved state keeps it. Each kind of object
// has its own record; the save tags it with its concrete type.
class ILevelSaveableState {
public:
    virtual ~ILevelSaveableState() = default;
    // The record's class name, for messages.
    virtual std::string_view TypeName() const = 0;
    virtual void Visit(Engine::FieldVisitor& v) = 0;
};

// The concrete state records a save may hold, under their type tags.
std::span<const Engine::PolymorphicType<ILevelSaveableState>> FieldPolymorphicTypes(ILevelSaveableState*);

// A level object whose state is kept per level: an id unique in its level and its state.
class ILevelSaveable {
public:
    virtual ~ILevelSaveable() = default;
    virtual const std::string& Id() const = 0;
    virtual std::unique_ptr<ILevelSaveableState> CaptureState() = 0;
    // `state` may be null (nothing usable was stored).
    virtual void RestoreState(const ILevelSaveableState* state) = 0;
};

template <typename T = void>
class LevelSaveable;

// The scene side of a level object with saved state: it asks for a save when its state changes.
template <>
class LevelSaveable<void> : public Engine::Component, public ILevelSaveable {
public:
    void Inject(Engine::Injector& injector) override;
    // Outside a container.
    void UseSaveScheduler(std::shared_ptr<Thornvale::Saves::ISaveScheduler> scheduler) {
        saveScheduler_ = std::move(scheduler);
    }

protected:
    void ScheduleSave();

private:
    std::shared_ptr<Thornvale::Saves::ISaveScheduler> saveScheduler_;
};

// A level object whose state record is T: its id is set on the template or scene.
template <typename T>
class LevelSaveable : public LevelSaveable<void> {
public:
    const std::string& Id() const override { return id_; }
    void SetId(std::string id) { id_ = std::move(id); }

    std::unique_ptr<ILevelSaveableState> CaptureState() override { return Serialize(); }

    void RestoreState(const ILevelSaveableState* state) override {
        if (const T* typed = dynamic_cast<const T*>(state)) {
            Deserialize(*typed);
            return;
        }
        Engine::Log::Warning("Ignoring incompatible level state for '{}'. Expected {}, got {}.", id_,
                             T::kTypeName, state ? state->TypeName() : std::string_view("null"));
    }

    virtual std::unique_ptr<T> Serialize() = 0;
    virtual void Deserialize(const T& state) = 0;

protected:
    void VisitId(Engine::FieldVisitor& v) { v.Field("id", id_); }

private:
    std::string id_;
};

}  // namespace SlingshotGame
