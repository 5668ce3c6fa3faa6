#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace Thornvale::Bowfolk::UI {

class ScreenAccess;

// A main-menu panel button guarded by the screen access beside it: while the screen is locked
// the button ignores taps and shows its lock with the level that opens it.
class UIScreenAccessButton final : public Engine::Component {
    BOWFOLK_COMPONENT(UIScreenAccessButton)

public:
    // The lock's text for a screen opening at the 0-based level id: "Lvl" and the level number.
    static std::string LockText(int levelToUnlock);

    // Asks the access again and shows the answer.
    void Refresh();
    bool IsLocked() const { return locked_; }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ScreenAccess* Access();

    Engine::Ref<ScreenAccess> access_;
    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::GameObject> lock_;
    Engine::Ref<Engine::Text> lockText_;
    Engine::Connection updated_;
    bool locked_ = false;
};

}  // namespace Thornvale::Bowfolk::UI
