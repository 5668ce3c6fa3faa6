#pragma once
#include <functional>

namespace Thornvale::UI {
class UIController;
}

namespace Bowfolk {

// Features unlocked by level, as the main menu's opening asks about them.
class IFeatureUnlockService {
public:
    virtual ~IFeatureUnlockService() = default;
    // A feature is unlocked, not yet announced, and its level is not below the current one.
    virtual bool HasPendingUnlocks() const = 0;
    // Announces the features that became due over the given screens; false when none is shown.
    virtual bool TryShowFeatureUnlocks(Thornvale::UI::UIController* /*uiController*/,
                                       std::function<void()> /*onComplete*/) {
        return false;
    }
};

}  // namespace Bowfolk
