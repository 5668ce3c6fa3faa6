#pragma once

namespace Bowfolk {

// Features unlocked by level, as the main menu's opening asks about them.
class IFeatureUnlockService {
public:
    virtual ~IFeatureUnlockService() = default;
    // A feature is unlocked, not yet announced, and its level is not below the current one.
    virtual bool HasPendingUnlocks() const = 0;
};

}  // namespace Bowfolk
