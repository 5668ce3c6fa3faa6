#pragma once
// Development builds only: the developer commands can edit saves, so a release carries none.
#if BOWFOLK_DEVELOPMENT
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class DiContainer;
class GameObject;
class Injector;
class World;
}  // namespace Engine

namespace Bowfolk {

// Marks a developer command with its button label, written DebugMethod(name) in the table.
struct DebugMethodAttribute {
    std::string Name;
};
inline DebugMethodAttribute DebugMethod(std::string name) { return {std::move(name)}; }

// One marked command: the method's own name and what it runs. A command takes the world it
// is pressed in, as a command of a scene component reaches its scene, and the container the
// menu was made in (none when the menu was made outside one), for the saves a command edits.
struct DebugMethodEntry {
    std::string methodName;
    DebugMethodAttribute attribute;
    void (*invoke)(Engine::World& world, Engine::DiContainer* services) = nullptr;
};

// A column of developer command buttons under the object that holds it.
class DebugMenu final : public Engine::Component {
    BOWFOLK_COMPONENT(DebugMenu)

public:
    static constexpr float kWidth = 200.0f;
    static constexpr float kRowHeight = 30.0f;
    static constexpr float kSpacing = 5.0f;
    static constexpr float kMargin = 30.0f;

    // A button labelled with the attribute's name; its click runs the method. A method that
    // throws logs one error naming it and the menu stays usable.
    void AddMethod(const DebugMethodEntry& method, const DebugMethodAttribute& attribute);
    void AddLabel(const std::string& label);
    // Destroys the method buttons; labels and the column stay.
    void Clear();

    // Fills the menu from the registration table when set (the page template sets it).
    bool fillFromTable = false;

    Engine::GameObject* methodsGroup() const { return methodsGroup_.Get(); }
    const std::vector<Engine::Ref<Engine::GameObject>>& widgets() const { return widgets_; }

    void Visit(Engine::FieldVisitor& v) override;
    void Inject(Engine::Injector& injector) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void CreateMethodsGroup();
    Engine::GameObject& AddRow(const std::string& name);
    // The page's height follows its rows, so the panel leaves room for them.
    void FitHeight();

    Engine::Ref<Engine::GameObject> methodsGroup_;
    std::vector<Engine::Ref<Engine::GameObject>> widgets_;
    std::vector<Engine::Connection> clicks_;
    Engine::DiContainer* services_ = nullptr;
    int rows_ = 0;
};

// Runs one marked command as its button does: an exception becomes one error line naming it.
// True when it ran through.
bool InvokeDebugMethod(const DebugMethodEntry& method, Engine::World& world, Engine::DiContainer* services = nullptr);

}  // namespace Bowfolk
#endif
