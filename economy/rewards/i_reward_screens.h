#pragma once
#include <string_view>

#include "engine/routines/task.h"

namespace Bowfolk::Davizer {

// How the get-Davizer popup ended: the player chose to get some, or it closed itself at once
// (the shop not yet unlocked).
struct GetDavizerAnswer {
    bool getDavizer = false;
    bool closedImmediately = false;
};

// What the rewarded actions need of the scene's screens. The screens the popup rule names
// belong to a higher layer, so they are recognised by screen key, never by class.
class IRewardScreens {
public:
    virtual ~IRewardScreens() = default;
    // A screen controller exists (a scene's user interface is up).
    virtual bool HasController() const = 0;
    virtual bool IsScreenOpen(std::string_view screenKey) const = 0;
    // Refreshes the on-screen counters.
    virtual void UpdateNodes() = 0;
    // Adds and shows the popup, completing once it has closed.
    virtual Engine::Task<GetDavizerAnswer> ShowGetDavizerPopup() = 0;
};

}  // namespace Bowfolk::Davizer
