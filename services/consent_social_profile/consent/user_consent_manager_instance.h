#pragma once
#include <functional>
#include <memory>

namespace UCM {

class UserConsentManager;

// The one consent manager of the process: made on the first access, and made anew on the access
// after a Reset (the start-up step's reset), so a second start-up runs a fresh flow with fresh
// per-run state. Whoever asks after a Reset gets the new manager; a manager dropped by Reset
// ends its own waits.
class UserConsentManagerInstance {
public:
    using Factory = std::function<std::shared_ptr<UserConsentManager>()>;

    explicit UserConsentManagerInstance(Factory factory) : factory_(std::move(factory)) {}

    // The manager, made now when there is none; a manager that cannot be made throws (and none
    // is kept, so the next access tries again).
    std::shared_ptr<UserConsentManager> Instance();
    bool HasInstance() const { return instance_ != nullptr; }
    // Drops the manager when there is one.
    void Reset() { instance_.reset(); }

private:
    Factory factory_;
    std::shared_ptr<UserConsentManager> instance_;
};

}  // namespace UCM
