#pragma once

namespace Bowfolk {

// The main menu's tutorials, as the level and the main menu's opening ask about them.
class IMenuTutorialService {
public:
    virtual ~IMenuTutorialService() = default;
    // The gods-statue menu tutorial is due.
    virtual bool TutorialsIsNeeded() const = 0;
    // Starts the menu tutorial that is due, if any; false when none started.
    virtual bool TryShowTutorials() = 0;
    // Opens the gods-statue tutorial over the open main menu once nothing else covers it
    // (without waiting for it).
    virtual void ShowStatueGodsTutorial() = 0;
    // Makes up for a gods-statue tutorial the player passed by: what its first perk lacks is
    // added, and the tutorial counts as shown.
    virtual void AddGodsTutorialTokens() = 0;
};

}  // namespace Bowfolk
