#pragma once
#include <string_view>
#include <vector>

#include "engine/serialization/field_visitor.h"

namespace Thornvale::Saves {

// Why saving is held back. `Initial` is present from the start until the start-up sequence has
// applied the loaded save; the others are offered to callers.
enum class SaveBlockingContext { Initial = 0, Tutorial = 1, Reloading = 2, Debug = 3 };

// Whether a blocker is being added (SaveDisabled) or removed (SaveEnabled).
enum class SaveBehaviour { SaveDisabled = 0, SaveEnabled = 1 };

inline constexpr Engine::EnumEntry kSaveBlockingContextNames[] = {
    {"Initial", 0}, {"Tutorial", 1}, {"Reloading", 2}, {"Debug", 3}};
constexpr Engine::EnumNames FieldEnumNames(SaveBlockingContext) {
    return {"SaveBlockingContext", kSaveBlockingContextNames};
}
// "Initial", "Tutorial"...; the number for a value without a name.
std::string NameOf(SaveBlockingContext context);

// Whether saving is blocked, and by what.
class ISaveContext {
public:
    virtual ~ISaveContext() = default;
    virtual bool IsBlocked() const = 0;
    // The current blockers in the order added; one may stand more than once.
    virtual const std::vector<SaveBlockingContext>& SaveBlockers() const = 0;
    // SaveDisabled adds the blocker (again, if it is there); SaveEnabled removes its first
    // occurrence, logging an error when there is none.
    virtual void ApplyBehaviour(SaveBehaviour behaviour, SaveBlockingContext context) = 0;
};

// The list of save blockers; starts with `Initial`. Main thread only.
class SaveContext final : public ISaveContext {
public:
    SaveContext() : blockers_{SaveBlockingContext::Initial} {}

    bool IsBlocked() const override { return !blockers_.empty(); }
    const std::vector<SaveBlockingContext>& SaveBlockers() const override { return blockers_; }
    void ApplyBehaviour(SaveBehaviour behaviour, SaveBlockingContext context) override;

private:
    std::vector<SaveBlockingContext> blockers_;
};

}  // namespace Thornvale::Saves
