#pragma once

namespace Bowfolk {

// The advertising facade, as the battle uses it: the banner is hidden while a battle scene is
// set up and shown when play starts.
class IAdvertiser {
public:
    virtual ~IAdvertiser() = default;
    // Shows the banner from the banner level on (unless ads are off) and fires the banner
    // signals; below it only reports that no banner was available.
    virtual void ShowBanner(int level) = 0;
    virtual void HideBanner() = 0;
};

}  // namespace Bowfolk
