#pragma once

namespace Bowfolk {

// The daily-reward calendar, as the main menu's opening asks it.
class IDailyRewards {
public:
    virtual ~IDailyRewards() = default;
    // Unlocks the calendar at its level and moves it to the next day when that day has come.
    virtual void CheckStatus() = 0;
};

}  // namespace Bowfolk
