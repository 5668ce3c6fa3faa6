/*
 * Fills visited fields from a parsed JSON tree that the caller keeps alive. A stack of frames
 * mirrors the nesting: a Begin call that returns true pushes a frame and the matching End call
 * pops it, so the last frame is where the next read looks. Reads go through Take, which finds the
 * value by name or list position and records it as used; the read method then checks kind and
 * range, and stores the value or warns. Object members left unrecorded are reported when their
 * object ends, and for the root in Finish. ReadJsonText parses text and runs one visit over it.
 */
#include "engine/serialization/json_reader.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <limits>

#include "engine/log/check.h"
#include "engine/log/log.h"
#include "engine/serialization/json_text.h"

namespace Engine {

namespace {

// Compares byte by byte. The casts matter because std::tolower is undefined for negative values,
// which a plain char can hold for non-ASCII bytes.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// "string \"abc\"", "number 3.5", "object": enough to see what the data held.
std::string DescribeFound(const Json& value) {
    // Containers give their kind alone, so a large subtree is never dumped just to word a warning.
    if (value.is_object() || value.is_array()) return value.type_name();
    std::string text = DumpJson(value, -1);
    // 37 bytes plus the three dots keep the quoted part at 40.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return std::string(value.type_name()) + " " + text;
}

}  // namespace

JsonReader::JsonReader(const Json& document, JsonReaderOptions options) : options_(std::move(options)) {
    frames_.reserve(8);  // deeper than most documents nest: entering an object seldom reallocates
    // The root frame is pushed even when the document is not an object. Look then finds nothing in
    // it, so reads leave their fields as they were and need no special case.
    frames_.push_back({&document, {}, FrameKind::Object});
    if (!document.is_object()) Warn({}, "the document is not an object; nothing is read");
}

JsonReader::~JsonReader() {
    Finish();
}

// The flag makes a second call harmless: the destructor calls this again after an explicit Finish,
// and the root's warnings must not be logged twice.
void JsonReader::Finish() {
    if (finished_) return;
    finished_ = true;
    WarnUnknownMembers(frames_.front());
}

// Finds a value without consuming it, which lets Peek and a later read see the same one. In a list
// the name is ignored and the position decides; past the last element the result is null, just as
// for a missing member.
const Json* JsonReader::Look(std::string_view name) const {
    const Frame& f = frames_.back();
    if (f.kind == FrameKind::List) return f.next < f.node->size() ? &(*f.node)[f.next] : nullptr;
    if (!f.node->is_object()) return nullptr;
    // A narrow object is searched in place: most objects a template reads are, and an index of
    // its own would cost each of them an allocation.
    if (!options_.caseInsensitiveNames && f.node->size() <= JsonObjectIndex::kIndexedMembers) {
        const auto it = f.node->find(name);
        return it == f.node->end() ? nullptr : &*it;
    }
    // The index lives in the frame, so it is built at most once per visit of an object. Matching
    // without regard to case needs it at any size, since the search in place above is exact.
    if (!f.members) f.members = std::make_unique<JsonObjectIndex>(*f.node);
    return options_.caseInsensitiveNames ? f.members->FindIgnoringCase(name) : f.members->Find(name);
}

// A list moves on as soon as its element is found, before the caller checks the kind. An element
// of the wrong kind is therefore skipped after its warning, and the next read gets the following
// one.
const Json* JsonReader::Take(std::string_view name) {
    const Json* found = Look(name);
    Frame& f = frames_.back();
    if (!found) return nullptr;
    if (f.kind == FrameKind::List)
        ++f.next;
    else
        MarkTaken(found);
    return found;
}

void JsonReader::MarkTaken(const Json* value) {
    if (options_.warnUnknownMembers) taken_.insert(value);
}

// Expects the root or the frame on top of the stack, because PathOf({}) describes the whole stack.
// Members are matched by the address of their value, so the document must not change while it is
// read.
void JsonReader::WarnUnknownMembers(const Frame& frame) {
    if (!options_.warnUnknownMembers || frame.givenUp || frame.kind != FrameKind::Object ||
        !frame.node->is_object())
        return;
    // callerMembers applies to the root alone: a nested member with one of those names is still
    // reported if no field read it.
    const bool isRoot = &frame == &frames_.front();
    const auto readByCaller = [&](std::string_view key) {
        for (std::string_view own : options_.callerMembers)
            if (own == key || (options_.caseInsensitiveNames && EqualsIgnoringCase(own, key))) return true;
        return false;
    };
    // The object as messages name it; its members are told apart by name.
    std::string object;
    const std::string path = isRoot ? std::string() : PathOf({});
    if (options_.context.empty())
        object = path.empty() ? "The document" : "'" + path + "'";
    else
        object =
            path.empty() ? std::string(options_.context) : fmt::format("{}: '{}'", options_.context, path);
    for (auto member = frame.node->begin(); member != frame.node->end(); ++member) {
        // The polymorphic type marker is the format's own, read where the object is created.
        if (member.key() == "$type" || taken_.contains(&member.value())) continue;
        if (isRoot && readByCaller(member.key())) continue;
        // Once is enough, should another visit come back to the same object.
        taken_.insert(&member.value());
        ++warnings_;
        Log::Warning("[JsonReader] {} has no field '{}'; it is ignored", object, member.key());
    }
}

// Joins the names of the open frames and ends with `name`. With the root, a list "items" whose
// third element is open as an object (next is 3), and the name "hp", the steps give "items",
// "items[2]" and "items[2].hp". An empty name adds nothing, which leaves the path of the open
// object itself.
std::string JsonReader::PathOf(std::string_view name) const {
    std::string path;
    for (size_t i = 1; i <= frames_.size(); ++i) {
        const Frame& parent = frames_[i - 1];
        std::string_view label = i < frames_.size() ? frames_[i].name : name;
        if (parent.kind == FrameKind::List) {
            // Elements are consumed before they are read: the current one is next - 1.
            const size_t index =
                i < frames_.size() ? parent.next - 1 : (parent.next == 0 ? 0 : parent.next - 1);
            path += "[" + std::to_string(index) + "]";
        } else if (!label.empty()) {
            if (!path.empty()) path += '.';
            path += label;
        }
    }
    return path;
}

void JsonReader::Warn(std::string_view name, std::string_view problem) {
    ++warnings_;
    const std::string path = PathOf(name);
    const std::string where = path.empty() ? std::string() : "'" + path + "' ";
    if (options_.context.empty())
        Log::Warning("[Fields] {}{}", where, problem);
    else
        Log::Warning("[Fields] {}: {}{}", options_.context, where, problem);
}

// A string where an int32 belongs gives: expects int32, found string "abc"; the value is kept.
// With quoteValues off it stops at "found string".
void JsonReader::Mismatch(std::string_view name, std::string_view expected, const Json& found) {
    const std::string what = options_.quoteValues ? DescribeFound(found) : std::string(found.type_name());
    Warn(name, "expects " + std::string(expected) + ", found " + what + "; the value is kept");
}

void JsonReader::ReportProblem(std::string_view name, std::string_view problem) {
    // A problem of the object itself means its fields were not visited: their members are not
    // unknown.
    if (name.empty()) frames_.back().givenUp = true;
    Warn(name, problem);
}

void JsonReader::Bool(std::string_view name, bool& value) {
    const Json* j = Take(name);
    if (!j) return;
    if (j->is_boolean())
        value = j->get<bool>();
    else
        Mismatch(name, "bool", *j);
}

template <typename T>
void JsonReader::ReadInteger(std::string_view name, T& value, const char* kind) {
    const Json* j = Take(name);
    if (!j) return;
    constexpr auto lo = std::numeric_limits<T>::min();
    constexpr auto hi = std::numeric_limits<T>::max();
    // Unsigned is tested first because is_number_integer is also true for unsigned values, and one
    // above the int64 range would turn negative if fetched as int64_t. For a uint8 field, 300
    // exceeds 255 and falls through to the mismatch at the end.
    if (j->is_number_unsigned()) {
        const auto u = j->get<uint64_t>();
        if (u <= static_cast<uint64_t>(hi)) {
            value = static_cast<T>(u);
            return;
        }
    } else if (j->is_number_integer()) {
        const auto s = j->get<int64_t>();
        // Each branch compares within one signedness. For unsigned T the test s >= 0 has to come
        // first: -1 cast to uint64_t would be the largest value there is.
        const bool fits = std::is_signed_v<T>
                              ? (s >= static_cast<int64_t>(lo) && s <= static_cast<int64_t>(hi))
                              : (s >= 0 && static_cast<uint64_t>(s) <= static_cast<uint64_t>(hi));
        if (fits) {
            value = static_cast<T>(s);
            return;
        }
    } else if (j->is_number_float()) {
        // Hand-written data sometimes says 3.0 for 3.
        const double d = j->get<double>();
        if (std::isfinite(d) && d == std::trunc(d) && d >= static_cast<double>(lo) &&
            d <= static_cast<double>(hi)) {
            value = static_cast<T>(d);
            return;
        }
    }
    Mismatch(name, kind, *j);
}

void JsonReader::Int32(std::string_view name, int32_t& value, const ValueTag*) {
    ReadInteger(name, value, "int32");
}
void JsonReader::Int64(std::string_view name, int64_t& value, const ValueTag*) {
    ReadInteger(name, value, "int64");
}
void JsonReader::UInt8(std::string_view name, uint8_t& value, const ValueTag*) {
    ReadInteger(name, value, "uint8");
}
void JsonReader::UInt32(std::string_view name, uint32_t& value, const ValueTag*) {
    ReadInteger(name, value, "uint32");
}

void JsonReader::Float(std::string_view name, float& value, const ValueTag*) {
    const Json* j = Take(name);
    if (!j) return;
    if (j->is_number()) {
        const double d = j->get<double>();
        // Integers are accepted too. The limit is checked before the cast because converting a
        // double beyond float's range is undefined: 1e39 is above about 3.4e38, so it becomes a
        // mismatch.
        if (std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max())) {
            value = static_cast<float>(d);
            return;
        }
    }
    Mismatch(name, "float", *j);
}

void JsonReader::Double(std::string_view name, double& value, const ValueTag*) {
    const Json* j = Take(name);
    if (!j) return;
    if (j->is_number())
        value = j->get<double>();
    else
        Mismatch(name, "double", *j);
}

void JsonReader::String(std::string_view name, std::string& value, const ValueTag*) {
    const Json* j = Take(name);
    if (!j) return;
    if (j->is_string())
        value = j->get_ref<const std::string&>();
    else
        Mismatch(name, "string", *j);
}

// Accepts a name or an integer. Unlike the integer fields it does not take 3.0 for 3; a float ends
// as a mismatch.
void JsonReader::Enum(std::string_view name, int64_t& value, const EnumNames& names) {
    const Json* j = Take(name);
    if (!j) return;
    if (j->is_string()) {
        const auto& text = j->get_ref<const std::string&>();
        if (const EnumEntry* e = names.FindName(text))
            value = e->value;
        else
            Warn(name, options_.quoteValues
                           ? "has no " + std::string(names.typeName) + " value named '" + text +
                                 "'; the value is kept"
                           : "has no such " + std::string(names.typeName) + " value; the value is kept");
        return;
    }
    if (j->is_number_integer()) {
        // Numbers are taken as they are, named or not, as long as the enum can hold them.
        bool fits;
        int64_t number = 0;
        if (j->is_number_unsigned()) {
            const auto u = j->get<uint64_t>();
            fits = u <= static_cast<uint64_t>(names.highest);
            number = static_cast<int64_t>(u);
        } else {
            number = j->get<int64_t>();
            fits = number >= names.lowest && number <= names.highest;
        }
        if (fits) {
            value = number;
            return;
        }
    }
    Mismatch(name, std::string(names.typeName) + " name or number", *j);
}

void JsonReader::Reference(std::string_view name, const ReferenceSlot& slot) {
    const Json* j = Take(name);
    if (!j) return;
    // An explicit null clears the slot, while a missing member leaves it as it was.
    if (j->is_null()) {
        slot.Assign(nullptr);
        return;
    }
    if (!j->is_string()) {
        Mismatch(name, "an object path", *j);
        return;
    }
    if (!options_.references) {
        Warn(name, "is a reference, which can not be read here; skipped");
        return;
    }
    // The path is built now, while the enclosing frames are still open; once they are popped it
    // could not be rebuilt.
    options_.references->Defer(j->get<std::string>(), slot, PathOf(name));
}

FieldPresence JsonReader::Peek(std::string_view name) {
    const Json* j = Look(name);
    if (!j) return FieldPresence::Missing;
    // A field that looks before it reads is the type's own, read or not.
    if (frames_.back().kind != FrameKind::List) MarkTaken(j);
    return j->is_null() ? FieldPresence::Null : FieldPresence::Present;
}

void JsonReader::Null(std::string_view name) {
    // Nothing is stored, but the value counts as read: a list moves past it and an object does not
    // report it as unknown.
    Take(name);
}

// On false no frame was pushed, so the caller must not make the matching End call. The value is
// consumed even when its kind is wrong.
bool JsonReader::Enter(std::string_view name, FrameKind kind, const Json*& node) {
    node = Take(name);
    if (!node) return false;
    const bool list = kind == FrameKind::List;
    if (list ? !node->is_array() : !node->is_object()) {
        Mismatch(name, list ? "a list" : "an object", *node);
        return false;
    }
    // The frame keeps a view of the name, so its characters must live until the matching End. The
    // push may also move the stack, so a Frame reference held across it would dangle.
    frames_.push_back({node, name, kind});
    return true;
}

bool JsonReader::BeginObject(std::string_view name, const ObjectInfo& info) {
    const Json* node = nullptr;
    if (!Enter(name, FrameKind::Object, node)) return false;
    if (info.typeMarker) {
        const auto it = node->find("$type");
        if (it != node->end() && it->is_string())
            *info.typeMarker = it->get<std::string>();
        else
            info.typeMarker->clear();
    }
    return true;
}

void JsonReader::EndObject() {
    // The root frame must stay: Look and Finish rely on it, so an End without its Begin is stopped
    // here.
    ENGINE_CHECK(frames_.size() > 1);
    // Has to run before the pop, while the frame exists and PathOf can still name the object.
    WarnUnknownMembers(frames_.back());
    frames_.pop_back();
}

bool JsonReader::BeginList(std::string_view name, size_t& count) {
    const Json* node = nullptr;
    if (!Enter(name, FrameKind::List, node)) return false;
    count = node->size();
    return true;
}

void JsonReader::EndList() {
    ENGINE_CHECK(frames_.size() > 1);
    // Elements that were not read are dropped without a warning.
    frames_.pop_back();
}

bool JsonReader::BeginMap(std::string_view name, std::vector<std::string>& keys) {
    const Json* node = nullptr;
    // Every key is read as an entry, so a map has no unknown members of its own.
    if (!Enter(name, FrameKind::Map, node)) return false;
    // Keys are replaced only once the map is entered; on false the caller's list is untouched.
    // Each value is then read by its key, which Look finds as it would an object's member.
    keys.clear();
    keys.reserve(node->size());
    for (auto it = node->begin(); it != node->end(); ++it) keys.push_back(it.key());
    return true;
}

void JsonReader::EndMap() {
    ENGINE_CHECK(frames_.size() > 1);
    frames_.pop_back();
}

bool ReadJsonText(std::string_view text, const std::function<void(FieldVisitor&)>& visit,
                  const JsonReaderOptions& options) {
    Json document;
    std::string error;
    if (!ParseJson(text, document, error)) {
        if (options.context.empty())
            Log::Error("[Fields] Malformed JSON: {}", error);
        else
            Log::Error("[Fields] {}: malformed JSON: {}", options.context, error);
        return false;
    }
    JsonReader reader(document, options);
    visit(reader);
    reader.Finish();
    // True means the text parsed and the visit ran, not that the fields fitted: mismatches show
    // only as warnings.
    return true;
}

}  // namespace Engine
