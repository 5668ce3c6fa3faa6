#pragma once
#include "engine/core/component.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_node_id.h"

namespace Thornvale::UI {

// A persistent piece of interface (a currency counter, the main panel) that the screen
// controller creates once and shows above every open screen that lists its id.
class UINode : public Engine::Component {
    BOWFOLK_COMPONENT(UINode)

public:
    UINodeId Id() const { return id_; }
    void SetId(UINodeId id) { id_ = id; }

    // Runs once, the first time the controller hands the node to a screen.
    virtual void Initialize() {}
    // Refreshes what the node shows.
    virtual void UpdateValue() {}

    void Visit(Engine::FieldVisitor& v) override;

private:
    UINodeId id_ = UINodeId::Undefine;
};

}  // namespace Thornvale::UI
