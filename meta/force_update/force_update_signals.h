#pragma once
#include <string>

// What the update prompt and its reward tell the rest of the game (analytics among them); the
// update module declares them, the game's windows fire them.
namespace Thornvale::ForceUpdate::Flow {

// The update prompt is shown.
struct ShowForceUpdateWindow {
    std::string TargetVersion;
};

// The player pressed the prompt's update button.
struct ClickedUpdateButton {
    std::string TargetVersion;
};

// The player pressed the prompt's later button.
struct ClickedLaterButton {
    std::string TargetVersion;
};

// The player claimed the update reward.
struct GetRewardButton {
    std::string TargetVersion;
};

}  // namespace Thornvale::ForceUpdate::Flow
