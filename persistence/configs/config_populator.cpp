/*
 * Walks an object's fields as a visitor and gives each one a value from the remote JSON or from a
 * tree of its former values. A stack of frames follows the nesting: Begin calls push a frame, End
 * calls pop it, and each field asks Locate where the top frame gets its value. Records merge by
 * member, lists add the JSON's items after the old ones, arrays are replaced, and maps replace or
 * add entries by key. Parts that must come back as they were are read in restore mode, from the
 * tree alone. A value of the wrong kind throws ConfigFillError in the middle of the walk.
 */
#include "persistence/configs/config_populator.h"

#include <limits>

#include "persistence/configs/config_fill_error.h"
#include "persistence/configs/config_json_values.h"

namespace Thornvale::Configs::Detail {

namespace {

[[noreturn]] void Expect(std::string_view expected, const Engine::Json& found, std::string_view path) {
    throw ConfigFillError("expects " + std::string(expected) + " at '" + std::string(path) + "', found " +
                          Describe(found));
}

}  // namespace

// The root frame keeps pointers to remote and defaults, so both must outlive the populator. Its
// path is empty, so top-level members are named without a leading dot.
ConfigPopulator::ConfigPopulator(const Engine::Json& remote, const FieldNode& defaults,
                                 const std::vector<std::shared_ptr<JsonConverter>>& converters,
                                 const IgnoreEngineObjectsAndPropsResolver& filter)
    : converters_(converters), filter_(filter) {
    Frame root;
    root.remote = &remote;
    root.defaults = &defaults;
    frames_.push_back(std::move(root));
}

ConfigPopulator::~ConfigPopulator() = default;

const JsonConverter* ConfigPopulator::ConverterFor(std::string_view typeName) const {
    // Objects without a type name never match a converter.
    if (typeName.empty()) return nullptr;
    for (const auto& converter : converters_)
        if (converter && converter->TypeName() == typeName) return converter.get();
    return nullptr;
}

const Engine::Json* ConfigPopulator::FindMember(Frame& frame, std::string_view name, bool ignoringCase) {
    if (!frame.remote || !frame.remote->is_object()) return nullptr;
    // The index is built at the first lookup and kept in the frame, so later members of the same
    // object reuse it.
    if (!frame.members) frame.members = std::make_unique<Engine::JsonObjectIndex>(*frame.remote);
    return ignoringCase ? frame.members->FindIgnoringCase(name) : frame.members->Find(name);
}

// Finds the source of the next value. The result is in one of three states: restore set, with the
// old node if there is one; json set, with the old node beside it for merging; or neither, which
// leaves the field as it is. With consume false, a list position is only looked at.
ConfigPopulator::Source ConfigPopulator::Locate(std::string_view name, bool consume) {
    Frame& f = frames_.back();
    Source s;
    switch (f.shape) {
        case Shape::Record:
            s.path = JoinPath(f.path, name);
            if (f.restore) {
                // Below a restored value the JSON and the name filter play no part; every member
                // comes from the tree.
                s.restore = true;
                s.node = f.defaults ? f.defaults->Find(name) : nullptr;
            } else if (!filter_.IgnoresName(name)) {
                // A name the filter ignores never gets here, so it has no source and its member
                // stays untouched.
                s.json = FindMember(f, name, /*ignoringCase=*/true);
                s.node = f.defaults && f.defaults->kind == FieldNode::Kind::Record ? f.defaults->Find(name)
                                                                                   : nullptr;
            }
            break;
        case Shape::List: {
            const size_t index = f.next;
            if (consume) ++f.next;
            s.path = IndexPath(f.path, index);
            // Old items come first, then the JSON's. With 2 old items and 3 in the JSON, positions
            // 0 and 1 are restored and 2 to 4 read JSON items 0 to 2. Paths show the joined
            // position, so JSON item 0 is reported as [2].
            if (index < f.defaultCount) {
                s.restore = true;
                s.node = &f.defaults->items[index];
            } else if (f.remote && index - f.defaultCount < f.remote->size()) {
                s.json = &(*f.remote)[index - f.defaultCount];
            }
            break;
        }
        case Shape::Map:
            s.path = JoinPath(f.path, name);
            // An entry the JSON names is a new value; the others come back as they were.
            if (const Engine::Json* entry = FindMember(f, name, /*ignoringCase=*/false)) {
                // The old node is left out on purpose of merging: the entry is read from the JSON
                // alone, so a list inside it does not start with its old items.
                s.json = entry;
                break;
            }
            // A restored map has no remote JSON, so all its entries end up here.
            s.restore = true;
            s.node = f.defaults ? f.defaults->Find(name) : nullptr;
            break;
    }
    return s;
}

// Null when the tree has no primitive for the field; the callers then leave the field alone.
const Engine::Json* ConfigPopulator::OldValue(const Source& s) const {
    return s.node && s.node->kind == FieldNode::Kind::Value ? &s.node->value : nullptr;
}

void ConfigPopulator::Bool(std::string_view name, bool& value) {
    const Source s = Locate(name, true);
    if (s.restore) {
        // An old value of another kind is passed over, while a JSON value of another kind makes
        // ToBool throw.
        if (const auto* old = OldValue(s); old && old->is_boolean()) value = old->get<bool>();
    } else if (s.json) {
        value = ToBool(*s.json, s.path);
    }
}

// The number, text and enumeration fields share this pattern: pick the old value or the JSON's,
// convert it with the same range checks, and write nothing when there is neither. An explicit JSON
// null is not the same as a missing member: it reaches the conversion, which throws for a number.
void ConfigPopulator::Int32(std::string_view name, int32_t& value, const Engine::ValueTag*) {
    const Source s = Locate(name, true);
    const Engine::Json* from = s.restore ? OldValue(s) : s.json;
    if (from)
        value = static_cast<int32_t>(ToInteger(*from, s.path, "int32", std::numeric_limits<int32_t>::min(),
                                               std::numeric_limits<int32_t>::max()));
}

void ConfigPopulator::Int64(std::string_view name, int64_t& value, const Engine::ValueTag*) {
    const Source s = Locate(name, true);
    const Engine::Json* from = s.restore ? OldValue(s) : s.json;
    if (from)
        value = ToInteger(*from, s.path, "int64", std::numeric_limits<int64_t>::min(),
                          std::numeric_limits<int64_t>::max());
}

void ConfigPopulator::UInt8(std::string_view name, uint8_t& value, const Engine::ValueTag*) {
    const Source s = Locate(name, true);
    const Engine::Json* from = s.restore ? OldValue(s) : s.json;
    // The limits passed here make the narrowing cast exact.
    if (from) value = static_cast<uint8_t>(ToInteger(*from, s.path, "byte", 0, 255));
}

void ConfigPopulator::UInt32(std::string_view name, uint32_t& value, const Engine::ValueTag*) {
    const Source s = Locate(name, true);
    const Engine::Json* from = s.restore ? OldValue(s) : s.json;
    if (from) value = static_cast<uint32_t>(ToUInt32(*from, s.path));
}

void ConfigPopulator::Float(std::string_view name, float& value, const Engine::ValueTag*) {
    const Source s = Locate(name, true);
    const Engine::Json* from = s.restore ? OldValue(s) : s.json;
    if (from) value = ToFloat(*from, s.path);
}

void ConfigPopulator::Double(std::string_view name, double& value, const Engine::ValueTag*) {
    const Source s = Locate(name, true);
    const Engine::Json* from = s.restore ? OldValue(s) : s.json;
    if (from) value = ToDouble(*from, s.path, "double");
}

void ConfigPopulator::String(std::string_view name, std::string& value, const Engine::ValueTag*) {
    const Source s = Locate(name, true);
    const Engine::Json* from = s.restore ? OldValue(s) : s.json;
    // A JSON null sets the string to empty, while a missing member keeps the old text.
    if (from) value = ToText(*from, s.path);
}

void ConfigPopulator::Enum(std::string_view name, int64_t& value, const Engine::EnumNames& names) {
    const Source s = Locate(name, true);
    const Engine::Json* from = s.restore ? OldValue(s) : s.json;
    if (from) value = ToEnum(*from, s.path, names);
}

// References to engine objects are out of reach of remote JSON.
void ConfigPopulator::Reference(std::string_view name, const Engine::ReferenceSlot&) {
    // The result is dropped, but the call still moves a list on by one, so the items after it keep
    // their positions.
    Locate(name, true);
}

// Looks without consuming, so the read that follows in a list gets the same item. In restore mode
// the answer comes from the tree, otherwise from the JSON.
Engine::FieldPresence ConfigPopulator::Peek(std::string_view name) {
    const Source s = Locate(name, false);
    if (s.restore) {
        if (!s.node) return Engine::FieldPresence::Missing;
        return s.node->kind == FieldNode::Kind::Null ? Engine::FieldPresence::Null
                                                     : Engine::FieldPresence::Present;
    }
    if (!s.json) return Engine::FieldPresence::Missing;
    return s.json->is_null() ? Engine::FieldPresence::Null : Engine::FieldPresence::Present;
}

void ConfigPopulator::Null(std::string_view name) {
    // Uses up the position in a list, as reading a value would.
    Locate(name, true);
}

// Returns true only after pushing a frame, so EndObject must be called for a true result and not
// for a false one.
bool ConfigPopulator::BeginObject(std::string_view name, const Engine::ObjectInfo& info) {
    Source s = Locate(name, true);
    Frame frame;
    frame.path = s.path;
    if (s.restore) {
        if (!s.node || s.node->kind != FieldNode::Kind::Record) return false;
        if (info.typeMarker) *info.typeMarker = s.node->typeMarker;
        frame.restore = true;
        frame.defaults = s.node;
        frames_.push_back(std::move(frame));
        return true;
    }
    if (!s.json) return false;
    if (const JsonConverter* converter = ConverterFor(info.typeName)) {
        // The converter comes before the null and object checks, so it sees whatever the JSON
        // holds. Its result is owned by the frame through a pointer, which keeps its address
        // steady when the stack grows. No defaults are set, so members the result lacks are left
        // alone.
        frame.owned = std::make_unique<Engine::Json>(converter->Read(*s.json, s.path));
        frame.remote = frame.owned.get();
        frames_.push_back(std::move(frame));
        return true;
    }
    if (s.json->is_null()) {
        // A value type can not be null; a nested record set to null keeps the live one.
        if (!info.typeName.empty()) Expect(std::string(info.typeName), *s.json, s.path);
        // Notes the path of a null that was passed over instead of applied.
        nullPaths_.push_back(s.path);
        return false;
    }
    if (!s.json->is_object()) Expect("an object", *s.json, s.path);
    // The JSON's "$type" wins when it is a string; otherwise the old marker is kept. With neither,
    // the marker is not written.
    if (info.typeMarker) {
        const auto it = s.json->find("$type");
        if (it != s.json->end() && it->is_string())
            *info.typeMarker = it->get<std::string>();
        else if (s.node)
            *info.typeMarker = s.node->typeMarker;
    }
    frame.remote = s.json;
    // Handing the old record down lets lists and maps deeper inside merge with their own old
    // contents.
    frame.defaults = s.node && s.node->kind == FieldNode::Kind::Record ? s.node : nullptr;
    frames_.push_back(std::move(frame));
    return true;
}

void ConfigPopulator::EndObject() {
    frames_.pop_back();
}

// Sets count to the full length the list should have; Locate then serves exactly that many
// positions. A false result means no frame was pushed and the list stays as it was.
bool ConfigPopulator::BeginList(std::string_view name, size_t& count) {
    const bool isArray = nextIsArray_;
    // Cleared before any return, so the hint applies to this list only and does not leak to a
    // later one.
    nextIsArray_ = false;
    Source s = Locate(name, true);
    Frame frame;
    frame.shape = Shape::List;
    frame.path = s.path;
    if (s.restore) {
        if (!s.node || !s.node->IsSequence()) return false;
        frame.restore = true;
        frame.defaults = s.node;
        frame.defaultCount = s.node->items.size();
        count = frame.defaultCount;
        frames_.push_back(std::move(frame));
        return true;
    }
    if (!s.json) return false;
    const FieldNode* old = s.node && s.node->IsSequence() ? s.node : nullptr;
    // Lists of engine objects are out of reach of remote JSON.
    if (old && old->HoldsReferences()) return false;
    if (s.json->is_null()) {
        nullPaths_.push_back(s.path);
        return false;
    }
    if (!s.json->is_array()) Expect(isArray ? "an array" : "a list", *s.json, s.path);
    frame.remote = s.json;
    // An array gets no defaults, so its count is the JSON's size alone: 3 old elements and 2 in
    // the JSON give 2, where a list would give 5.
    if (!isArray && old) {
        frame.defaults = old;
        frame.defaultCount = old->items.size();
    }
    count = frame.defaultCount + s.json->size();
    frames_.push_back(std::move(frame));
    return true;
}

void ConfigPopulator::EndList() {
    frames_.pop_back();
}

// Fills keys with the entries the map should end up with, and Locate later picks the source of
// each. Old keys a and b with JSON keys b and c give a, b, c: a is restored, b and c are read from
// the JSON.
bool ConfigPopulator::BeginMap(std::string_view name, std::vector<std::string>& keys) {
    Source s = Locate(name, true);
    Frame frame;
    frame.shape = Shape::Map;
    frame.path = s.path;
    // Emptied even when the result is false, so the caller must not take keys as the map's
    // contents then.
    keys.clear();
    if (s.restore) {
        if (!s.node || s.node->kind != FieldNode::Kind::Map) return false;
        for (const auto& [key, value] : s.node->members) keys.push_back(key);
        frame.restore = true;
        frame.defaults = s.node;
        frames_.push_back(std::move(frame));
        return true;
    }
    if (!s.json) return false;
    if (s.json->is_null()) {
        nullPaths_.push_back(s.path);
        return false;
    }
    if (!s.json->is_object()) Expect("a map", *s.json, s.path);
    const FieldNode* old = s.node && s.node->kind == FieldNode::Kind::Map ? s.node : nullptr;
    // The entries it held keep their places; new keys follow in the JSON's order.
    if (old)
        for (const auto& [key, value] : old->members) keys.push_back(key);
    // Keys already listed from the old map are skipped, so a key in both appears once.
    for (auto it = s.json->begin(); it != s.json->end(); ++it)
        if (!old || !old->Find(it.key())) keys.push_back(it.key());
    frame.remote = s.json;
    frame.defaults = old;
    frames_.push_back(std::move(frame));
    return true;
}

void ConfigPopulator::EndMap() {
    frames_.pop_back();
}

// A problem reported by the visited object ends the walk like a failed conversion, with the path
// of the current frame in front of the name.
void ConfigPopulator::ReportProblem(std::string_view name, std::string_view problem) {
    const std::string path = JoinPath(frames_.back().path, name);
    throw ConfigFillError("'" + path + "' " + std::string(problem));
}

}  // namespace Thornvale::Configs::Detail
