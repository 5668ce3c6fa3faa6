#pragma once

namespace Thornvale::UI {

// The battle scene's looks as the menus ask for them: the main menu shows the castle from the
// front when it opens. The battle scene's container binds it.
class ILevelPresentation {
public:
    virtual ~ILevelPresentation() = default;
    virtual void ShowCastle() = 0;
};

}  // namespace Thornvale::UI
