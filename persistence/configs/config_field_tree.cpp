/*
 * Copies visited fields into a tree of FieldNodes and reads such a tree back into fields. Writer
 * and reader take the same visitor calls, so one Visit method serves both directions. The writer
 * keeps a stack of open containers and files new nodes under the top one. The reader keeps a stack
 * of frames, each a node plus the index of its next item. In both, a Begin call that returns true
 * needs its matching End, or later fields land in or come from the wrong container.
 */
#include "persistence/configs/config_field_tree.h"

#include <charconv>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace Thornvale::Configs::Detail {

namespace {

// The shortest decimal that reads back to the same float (0.1f is 0.1, not 0.10000000149).
double ShortestDouble(float f) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof(text), f);
    // The plain widening is what remains if the parse fails.
    double d = f;
    std::from_chars(text, written.ptr, d);
    return d;
}

// Finds the game object behind a reference: the object itself, or the owner of a component. An
// object of another kind, like a null pointer, gives null.
Engine::GameObject* GameObjectOf(const Engine::Object* object) {
    auto* mutableObject = const_cast<Engine::Object*>(object);
    if (auto* go = dynamic_cast<Engine::GameObject*>(mutableObject)) return go;
    if (auto* component = dynamic_cast<Engine::Component*>(mutableObject)) return &component->gameObject();
    return nullptr;
}

}  // namespace

FieldNode::FieldNode() = default;
FieldNode::~FieldNode() = default;
// A copy takes the whole subtree, but a reference's target is copied as a pointer to the same
// object.
FieldNode::FieldNode(const FieldNode&) = default;
FieldNode::FieldNode(FieldNode&&) noexcept = default;
FieldNode& FieldNode::operator=(const FieldNode&) = default;
FieldNode& FieldNode::operator=(FieldNode&&) noexcept = default;

// Linear search in stored order. Put does not check for duplicates, so of two members with one
// name the first is found.
const FieldNode* FieldNode::Find(std::string_view name) const {
    for (const auto& [memberName, node] : members)
        if (memberName == name) return &node;
    return nullptr;
}

// Looks at the direct items only, and one reference is enough. An empty node holds none.
bool FieldNode::HoldsReferences() const {
    for (const FieldNode& item : items)
        if (item.kind == Kind::Reference) return true;
    return false;
}

// --- writer

FieldTreeWriter::FieldTreeWriter() {
    root_.kind = FieldNode::Kind::Record;
    // The stack points at this writer's own root_, so the writer must stay in place while it is
    // being filled. The root is never popped as long as Begin and End calls balance.
    stack_.push_back(&root_);
}

// Files the node under the innermost open container; a sequence drops the name and keeps only the
// order. The returned reference lasts until the same parent gains another child. The Begin methods
// may keep its address on the stack because, while that child is open, new nodes go into it and
// not into its parent.
FieldNode& FieldTreeWriter::Put(std::string_view name, FieldNode node) {
    FieldNode& parent = *stack_.back();
    if (parent.IsSequence()) {
        parent.items.push_back(std::move(node));
        return parent.items.back();
    }
    parent.members.emplace_back(std::string(name), std::move(node));
    return parent.members.back().second;
}

void FieldTreeWriter::PutValue(std::string_view name, Engine::Json value) {
    FieldNode node;
    node.kind = FieldNode::Kind::Value;
    node.value = std::move(value);
    Put(name, std::move(node));
}

void FieldTreeWriter::Bool(std::string_view name, bool& value) {
    PutValue(name, value);
}
void FieldTreeWriter::Int32(std::string_view name, int32_t& value, const Engine::ValueTag*) {
    PutValue(name, value);
}
void FieldTreeWriter::Int64(std::string_view name, int64_t& value, const Engine::ValueTag*) {
    PutValue(name, value);
}
void FieldTreeWriter::UInt8(std::string_view name, uint8_t& value, const Engine::ValueTag*) {
    PutValue(name, value);
}
void FieldTreeWriter::UInt32(std::string_view name, uint32_t& value, const Engine::ValueTag*) {
    PutValue(name, value);
}
void FieldTreeWriter::Float(std::string_view name, float& value, const Engine::ValueTag*) {
    PutValue(name, ShortestDouble(value));
}
void FieldTreeWriter::Double(std::string_view name, double& value, const Engine::ValueTag*) {
    PutValue(name, value);
}
void FieldTreeWriter::String(std::string_view name, std::string& value, const Engine::ValueTag*) {
    PutValue(name, value);
}
// Enumerations travel as numbers, as the remote JSON serializer writes them.
void FieldTreeWriter::Enum(std::string_view name, int64_t& value, const Engine::EnumNames&) {
    PutValue(name, value);
}

void FieldTreeWriter::Reference(std::string_view name, const Engine::ReferenceSlot& slot) {
    FieldNode node;
    node.kind = FieldNode::Kind::Reference;
    // An empty slot still makes a Reference node, with a null target, so the reader can tell it
    // from a field that was not written.
    node.target = slot.Get();
    Put(name, std::move(node));
}

Engine::FieldPresence FieldTreeWriter::Peek(std::string_view) {
    // A writer has no input to look into, so the answer is the same for any name.
    return Engine::FieldPresence::Missing;
}

void FieldTreeWriter::Null(std::string_view name) {
    Put(name, FieldNode{});
}

bool FieldTreeWriter::BeginObject(std::string_view name, const Engine::ObjectInfo& info) {
    FieldNode node;
    node.kind = FieldNode::Kind::Record;
    node.typeName = std::string(info.typeName);
    // Kept so that the reader's BeginObject can hand the same marker back; not every object has
    // one.
    if (info.typeMarker) node.typeMarker = *info.typeMarker;
    stack_.push_back(&Put(name, std::move(node)));
    return true;
}

void FieldTreeWriter::EndObject() {
    stack_.pop_back();
}

// The count is left as the visitor passed it, since the visited list itself decides how many items
// follow.
bool FieldTreeWriter::BeginList(std::string_view name, size_t&) {
    FieldNode node;
    node.kind = nextIsArray_ ? FieldNode::Kind::Array : FieldNode::Kind::List;
    // The hint covers one list only. Without this reset, a list nested in the array would be
    // marked as an array too.
    nextIsArray_ = false;
    stack_.push_back(&Put(name, std::move(node)));
    return true;
}

void FieldTreeWriter::EndList() {
    stack_.pop_back();
}

// Entries become named members, which is where the reader's BeginMap collects the keys from.
bool FieldTreeWriter::BeginMap(std::string_view name, std::vector<std::string>&) {
    FieldNode node;
    node.kind = FieldNode::Kind::Map;
    stack_.push_back(&Put(name, std::move(node)));
    return true;
}

void FieldTreeWriter::EndMap() {
    stack_.pop_back();
}

void FieldTreeWriter::ReportProblem(std::string_view, std::string_view) {}

// --- reader

FieldTreeReader::FieldTreeReader(const FieldNode& root) {
    // Frames point into the caller's tree, so the tree must outlive the reader and stay unchanged
    // during the read.
    frames_.push_back({&root, 0});
}

// In a sequence the name is ignored and the cursor moves on: with three items, the calls give
// items 0, 1 and 2, then null. In a record or map the lookup is by name and consumes nothing, so
// fields may be read in another order than they were written.
const FieldNode* FieldTreeReader::Take(std::string_view name) {
    Frame& f = frames_.back();
    if (f.node->IsSequence()) return f.next < f.node->items.size() ? &f.node->items[f.next++] : nullptr;
    return f.node->Find(name);
}

// Gives null for a missing node and for one that is not a plain value. A sequence item of the
// wrong kind is still consumed, which keeps the following items in step.
const Engine::Json* FieldTreeReader::TakeValue(std::string_view name) {
    const FieldNode* node = Take(name);
    return node && node->kind == FieldNode::Kind::Value ? &node->value : nullptr;
}

// As in the other value readers below, a missing node or a mismatched JSON kind leaves the field
// with the value it already had.
void FieldTreeReader::Bool(std::string_view name, bool& value) {
    if (const auto* j = TakeValue(name); j && j->is_boolean()) value = j->get<bool>();
}
void FieldTreeReader::Int32(std::string_view name, int32_t& value, const Engine::ValueTag*) {
    // Any JSON number is accepted and converted, so 2.7 is read as 2.
    if (const auto* j = TakeValue(name); j && j->is_number()) value = j->get<int32_t>();
}
void FieldTreeReader::Int64(std::string_view name, int64_t& value, const Engine::ValueTag*) {
    if (const auto* j = TakeValue(name); j && j->is_number()) value = j->get<int64_t>();
}
void FieldTreeReader::UInt8(std::string_view name, uint8_t& value, const Engine::ValueTag*) {
    if (const auto* j = TakeValue(name); j && j->is_number()) value = j->get<uint8_t>();
}
void FieldTreeReader::UInt32(std::string_view name, uint32_t& value, const Engine::ValueTag*) {
    if (const auto* j = TakeValue(name); j && j->is_number()) value = j->get<uint32_t>();
}
void FieldTreeReader::Float(std::string_view name, float& value, const Engine::ValueTag*) {
    // Undoes the writer's ShortestDouble: a stored 0.1 narrows to 0.1f.
    if (const auto* j = TakeValue(name); j && j->is_number()) value = static_cast<float>(j->get<double>());
}
void FieldTreeReader::Double(std::string_view name, double& value, const Engine::ValueTag*) {
    if (const auto* j = TakeValue(name); j && j->is_number()) value = j->get<double>();
}
void FieldTreeReader::String(std::string_view name, std::string& value, const Engine::ValueTag*) {
    if (const auto* j = TakeValue(name); j && j->is_string()) value = j->get<std::string>();
}
void FieldTreeReader::Enum(std::string_view name, int64_t& value, const Engine::EnumNames&) {
    // The number is taken as it is, without checking it against the enumeration's names.
    if (const auto* j = TakeValue(name); j && j->is_number()) value = j->get<int64_t>();
}

void FieldTreeReader::Reference(std::string_view name, const Engine::ReferenceSlot& slot) {
    const FieldNode* node = Take(name);
    if (!node || node->kind != FieldNode::Kind::Reference) return;
    // A null target is assigned as well, while a missing node returns above and leaves the slot
    // alone. For a component the slot is given its owner game object.
    slot.Assign(node->target ? GameObjectOf(node->target) : nullptr);
}

// Finds the node Take would return but leaves the cursor where it is, so the read that follows
// gets the same item.
Engine::FieldPresence FieldTreeReader::Peek(std::string_view name) {
    const Frame& f = frames_.back();
    const FieldNode* node = nullptr;
    if (f.node->IsSequence())
        node = f.next < f.node->items.size() ? &f.node->items[f.next] : nullptr;
    else
        node = f.node->Find(name);
    if (!node) return Engine::FieldPresence::Missing;
    return node->kind == FieldNode::Kind::Null ? Engine::FieldPresence::Null : Engine::FieldPresence::Present;
}

void FieldTreeReader::Null(std::string_view name) {
    // Taken only to step past the item in a sequence; in a record this has no effect.
    Take(name);
}

bool FieldTreeReader::BeginObject(std::string_view name, const Engine::ObjectInfo& info) {
    const FieldNode* node = Take(name);
    // No frame is pushed on this path, so a false result must not be followed by EndObject. The
    // same holds for BeginList and BeginMap.
    if (!node || node->kind != FieldNode::Kind::Record) return false;
    if (info.typeMarker) *info.typeMarker = node->typeMarker;
    frames_.push_back({node, 0});
    return true;
}

void FieldTreeReader::EndObject() {
    frames_.pop_back();
}

bool FieldTreeReader::BeginList(std::string_view name, size_t& count) {
    const FieldNode* node = Take(name);
    // Lists and arrays are read alike; the difference matters only to code that looks at the
    // node's kind.
    if (!node || !node->IsSequence()) return false;
    count = node->items.size();
    frames_.push_back({node, 0});
    return true;
}

void FieldTreeReader::EndList() {
    frames_.pop_back();
}

bool FieldTreeReader::BeginMap(std::string_view name, std::vector<std::string>& keys) {
    const FieldNode* node = Take(name);
    if (!node || node->kind != FieldNode::Kind::Map) return false;
    // Earlier keys are dropped and the stored ones listed in member order. The visitor can then
    // ask for each entry by its key within the new frame.
    keys.clear();
    for (const auto& [key, value] : node->members) keys.push_back(key);
    frames_.push_back({node, 0});
    return true;
}

void FieldTreeReader::EndMap() {
    frames_.pop_back();
}

}  // namespace Thornvale::Configs::Detail
