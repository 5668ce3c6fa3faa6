#pragma once

namespace Bowfolk {

// The main menu's tutorial, as the main menu's opening asks about it.
class IMenuTutorialService {
public:
    virtual ~IMenuTutorialService() = default;
    // The gods-statue menu tutorial is due.
    virtual bool TutorialsIsNeeded() const = 0;
    // Starts the menu tutorial that is due, if any; false when none started.
    virtual bool TryShowTutorials() = 0;
};

}  // namespace Bowfolk
