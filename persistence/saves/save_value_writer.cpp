#include "persistence/saves/save_value_writer.h"

#include <cassert>

namespace Thornvale::Saves {

SaveValueWriter::SaveValueWriter(std::span<const std::string_view> allowedTypeMarkers)
    : SaveFieldWriter(nullptr, allowedTypeMarkers), root_(SaveValue::Object()) {
    Restart(&root_);
}

SaveValueWriter::~SaveValueWriter() = default;

SaveValue SaveValueWriter::Take() {
    assert(Depth() == 1 && "every Begin needs its End before the value is taken");
    SaveValue out = std::move(root_);
    root_ = SaveValue::Object();
    Restart(&root_);
    return out;
}

SaveValue& SaveValueWriter::Put(std::string_view name, SaveValue value) {
    Frame& f = Top();
    if (f.kind == Engine::WriterFrameKind::List) return f.node->Append(std::move(value));
    // Names come from field descriptions and map keys, which never repeat within one object.
    return f.node->AddNew(std::string(name), std::move(value));
}

SaveValue* SaveValueWriter::Open(std::string_view name, Engine::WriterFrameKind kind,
                                 const std::string* typeMarker) {
    RefuseForbiddenMarker(name, typeMarker);
    // Siblings are added only after this frame ends, so the pointer stays valid while it is open.
    SaveValue& slot =
        Put(name, kind == Engine::WriterFrameKind::List ? SaveValue::Array() : SaveValue::Object());
    if (typeMarker) slot.AddNew("$type", SaveValue::String(*typeMarker));
    return &slot;
}

}  // namespace Thornvale::Saves
