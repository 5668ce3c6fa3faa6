/*
 * Passes the node's id to the field visitor as "id".
 */
#include "framework/ui/ui_node.h"

#include "engine/serialization/field_visitor.h"

namespace Thornvale::UI {

void UINode::Visit(Engine::FieldVisitor& v) {
    v.Field("id", id_);
}

}  // namespace Thornvale::UI
