#include "engine/serialization/field_visitor.h"
#include "framework/ui/ui_node.h"

namespace Thornvale::UI {

void UINode::Visit(Engine::FieldVisitor& v) {
    v.Field("id", id_);
}

}  // namespace Thornvale::UI
