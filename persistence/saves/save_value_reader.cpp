/*
 * Reads the fields of a save document into a visitor's variables, converting between kinds where
 * it can. A stack of frames marks the object, list or map being read: in an object or map a field
 * is found by name, in a list the name is ignored and each read takes the next item. A typical
 * read calls Take, tests the kind, then writes the value or records a mismatch; a missing field
 * leaves the variable as it was. A bad value throws nothing: the first problem is kept with its
 * path and later ones are dropped. Each Begin call that returns true needs its End call.
 */
#include "persistence/saves/save_value_reader.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/text/number_parse.h"
#include "engine/serialization/date_time_field.h"

namespace Thornvale::Saves {
namespace {

constexpr std::string_view kTypeMarker = "$type";

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    // std::tolower is undefined for a negative char, hence the casts.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A double that holds a whole number inside [lowest, highest].
bool WholeIn(double d, int64_t lowest, int64_t highest, int64_t& out) {
    if (!std::isfinite(d) || d != std::trunc(d)) return false;
    // Compare in double: highest may not be representable, but the boundary is what matters.
    if (d < static_cast<double>(lowest) || d >= static_cast<double>(highest) + 1.0) return false;
    // The range test must come before this cast, since converting a double that int64_t cannot
    // hold is undefined. With the int64 bounds, highest rounds up to 2^63 and adding 1.0 changes
    // nothing, so 2^63 itself is refused.
    out = static_cast<int64_t>(d);
    return out >= lowest && out <= highest;
}

}  // namespace

SaveValueReader::SaveValueReader(const SaveValue& object, std::string path, const Engine::TimeZone& zone,
                                 std::span<const std::string_view> allowedTypeMarkers)
    : zone_(zone), allowedTypeMarkers_(allowedTypeMarkers) {
    // The root frame goes in first because Mismatch builds its path from the top frame. It stays
    // even for a root that is no object, and every field then reads as missing. It holds a
    // pointer, so the document must outlive the reader.
    frames_.push_back({&object, std::move(path), false});
    if (!object.IsObject()) Mismatch({}, "object", object);
}

SaveValueReader::~SaveValueReader() = default;

const SaveValue* SaveValueReader::Look(std::string_view name) const {
    const Frame& f = frames_.back();
    // Nothing moves on here, so Peek can ask about an item before it is read. Past the last item
    // the answer is null.
    if (f.isList) return f.next < f.node->items().size() ? &f.node->items()[f.next] : nullptr;
    // "$type" is the marker, never a field.
    if (name == kTypeMarker) return nullptr;
    return f.node->Find(name);
}

const SaveValue* SaveValueReader::Take(std::string_view name) {
    const SaveValue* found = Look(name);
    Frame& f = frames_.back();
    if (f.isList) {
        // The index of the item just read is kept while next goes on: after the first item taken
        // is 0 and next is 1, so an error names "[0]".
        f.taken = f.next;
        if (found) ++f.next;
    }
    return found;
}

std::string SaveValueReader::PathOf(std::string_view name) const {
    // Under the path "bag", item 2 of a list gives "bag[2]" and a field "size" gives "bag.size";
    // under an empty path the field is just "size". An empty name stands for the object itself.
    const Frame& f = frames_.back();
    if (f.isList) return fmt::format("{}[{}]", f.path, f.taken);
    if (name.empty()) return f.path;
    return f.path.empty() ? std::string(name) : fmt::format("{}.{}", f.path, name);
}

void SaveValueReader::Fail(std::string_view name, std::string_view problem) {
    // Reading can go on after a failure; without this test a later problem would replace the
    // first.
    if (!error_.empty()) return;
    error_ = fmt::format("{}: {}", PathOf(name), problem);
}

void SaveValueReader::Mismatch(std::string_view name, std::string_view expected, const SaveValue& found) {
    Fail(name, fmt::format("expected {}, found {}", expected, found.Describe()));
}

bool SaveValueReader::IntegerOf(std::string_view name, const SaveValue& found, std::string_view expected,
                                int64_t lowest, int64_t highest, int64_t& out) {
    // Whole doubles and texts of digits count as integers when they lie inside the bounds: for
    // uint8, 255.0 and "255" both give 255, while 256 is a mismatch. out may be written even when
    // the result is false, so callers pass a local and copy it only on true.
    switch (found.kind()) {
        case SaveValue::Kind::Int32:
        case SaveValue::Kind::Int64:
            out = found.AsInt64();
            if (out >= lowest && out <= highest) return true;
            break;
        case SaveValue::Kind::Double:
            if (WholeIn(found.AsDouble(), lowest, highest, out)) return true;
            break;
        case SaveValue::Kind::String:
            if (auto parsed = Engine::TryParseInt64(found.AsString());
                parsed && *parsed >= lowest && *parsed <= highest) {
                out = *parsed;
                return true;
            }
            break;
        default:
            break;
    }
    Mismatch(name, expected, found);
    return false;
}

void SaveValueReader::Bool(std::string_view name, bool& value) {
    const SaveValue* found = Take(name);
    if (!found) return;
    switch (found->kind()) {
        case SaveValue::Kind::Bool:
            value = found->AsBool();
            return;
        case SaveValue::Kind::Int32:
        case SaveValue::Kind::Int64:
            value = found->AsInt64() != 0;
            return;
        case SaveValue::Kind::String:
            if (auto parsed = Engine::TryParseBool(found->AsString())) {
                value = *parsed;
                return;
            }
            break;
        default:
            break;
    }
    Mismatch(name, "bool", *found);
}

void SaveValueReader::Int32(std::string_view name, int32_t& value, const Engine::ValueTag*) {
    const SaveValue* found = Take(name);
    int64_t out = 0;
    if (found && IntegerOf(name, *found, "int32", std::numeric_limits<int32_t>::min(),
                           std::numeric_limits<int32_t>::max(), out))
        value = static_cast<int32_t>(out);
}

void SaveValueReader::Int64(std::string_view name, int64_t& value, const Engine::ValueTag* tag) {
    const SaveValue* found = Take(name);
    if (!found) return;
    // A tagged field holds UTC ticks. Texts are tried besides dates, because a text without the
    // full date-time form stays a string when the document is read from JSON. A plain number is
    // refused, although the variable is an integer.
    if (Engine::IsDateTimeTag(tag)) {
        if (found->kind() == SaveValue::Kind::Date) {
            value = found->AsDate().ToUniversalTime(zone_).Ticks();
            return;
        }
        if (found->kind() == SaveValue::Kind::String) {
            if (auto parsed = Engine::DateTime::ParseIso(found->AsString(), zone_)) {
                value = parsed->ToUniversalTime(zone_).Ticks();
                return;
            }
        }
        Mismatch(name, "date", *found);
        return;
    }
    int64_t out = 0;
    if (IntegerOf(name, *found, "int64", std::numeric_limits<int64_t>::min(),
                  std::numeric_limits<int64_t>::max(), out))
        value = out;
}

void SaveValueReader::UInt8(std::string_view name, uint8_t& value, const Engine::ValueTag*) {
    const SaveValue* found = Take(name);
    int64_t out = 0;
    if (found && IntegerOf(name, *found, "uint8", 0, 255, out)) value = static_cast<uint8_t>(out);
}

void SaveValueReader::UInt32(std::string_view name, uint32_t& value, const Engine::ValueTag*) {
    const SaveValue* found = Take(name);
    int64_t out = 0;
    if (found && IntegerOf(name, *found, "uint32", 0, std::numeric_limits<uint32_t>::max(), out))
        value = static_cast<uint32_t>(out);
}

void SaveValueReader::Float(std::string_view name, float& value, const Engine::ValueTag* tag) {
    double wide = static_cast<double>(value);
    // Asked before Double runs: in a list Double moves on, and Look would then answer for the next
    // item.
    const bool present = Look(name) != nullptr;
    Double(name, wide, tag);
    if (present && !failed()) value = static_cast<float>(wide);
}

void SaveValueReader::Double(std::string_view name, double& value, const Engine::ValueTag*) {
    const SaveValue* found = Take(name);
    if (!found) return;
    switch (found->kind()) {
        case SaveValue::Kind::Double:
            value = found->AsDouble();
            return;
        case SaveValue::Kind::Int32:
        case SaveValue::Kind::Int64:
            value = static_cast<double>(found->AsInt64());
            return;
        case SaveValue::Kind::String:
            if (auto parsed = Engine::TryParseDouble(found->AsString())) {
                value = *parsed;
                return;
            }
            break;
        default:
            break;
    }
    Mismatch(name, "number", *found);
}

void SaveValueReader::String(std::string_view name, std::string& value, const Engine::ValueTag*) {
    const SaveValue* found = Take(name);
    if (!found) return;
    switch (found->kind()) {
        case SaveValue::Kind::String:
            value = found->AsString();
            return;
        case SaveValue::Kind::Null:
            // A null empties the text, whereas the number and bool readers report it as a
            // mismatch.
            value.clear();
            return;
        case SaveValue::Kind::Int32:
        case SaveValue::Kind::Int64:
            value = std::to_string(found->AsInt64());
            return;
        case SaveValue::Kind::Date:
            // A text that looked like a date when the document was read as text.
            value = found->AsDate().ToIsoString(zone_);
            return;
        default:
            break;
    }
    Mismatch(name, "string", *found);
}

void SaveValueReader::Enum(std::string_view name, int64_t& value, const Engine::EnumNames& names) {
    const SaveValue* found = Take(name);
    if (!found) return;
    const std::string expected = fmt::format("a value of {}", names.typeName);
    if (found->kind() == SaveValue::Kind::String) {
        const std::string& text = found->AsString();
        // The exact name goes first, so two names that differ only in case stay apart; the loop
        // below takes the first entry that matches with case ignored.
        if (const Engine::EnumEntry* entry = names.FindName(text)) {
            value = entry->value;
            return;
        }
        for (const Engine::EnumEntry& entry : names.entries) {
            if (EqualsIgnoringCase(entry.name, text)) {
                value = entry.value;
                return;
            }
        }
    }
    int64_t out = 0;
    // A text that is no name may still be digits, such as "2". The number only has to lie between
    // lowest and highest; it is not looked up among the entries.
    if (IntegerOf(name, *found, expected, names.lowest, names.highest, out)) value = out;
}

void SaveValueReader::Reference(std::string_view name, const Engine::ReferenceSlot&) {
    if (Look(name)) Fail(name, "saves hold no object references");
    Take(name);
}

Engine::FieldPresence SaveValueReader::Peek(std::string_view name) {
    const SaveValue* found = Look(name);
    if (!found) return Engine::FieldPresence::Missing;
    return found->IsNull() ? Engine::FieldPresence::Null : Engine::FieldPresence::Present;
}

void SaveValueReader::Null(std::string_view name) {
    // In a list this steps past the null item; in an object it changes nothing.
    Take(name);
}

bool SaveValueReader::BeginObject(std::string_view name, const Engine::ObjectInfo& info) {
    const SaveValue* found = Take(name);
    // The path is built after Take, which sets the item's index, and before push_back, after which
    // PathOf would speak of the new frame.
    const std::string path = PathOf(name);
    // Missing and null are no errors. No frame is pushed on any false result, so EndObject must
    // not follow one.
    if (!found || found->IsNull()) return false;
    if (!found->IsObject()) {
        Mismatch(name, "object", *found);
        return false;
    }
    if (const SaveValue* marker = found->Find(kTypeMarker)) {
        if (!info.typeMarker) {
            Fail(name, "carries a \"$type\" marker where its declared type admits none");
            return false;
        }
        if (marker->kind() != SaveValue::Kind::String) {
            Mismatch(name, "a \"$type\" text", *marker);
            return false;
        }
        const std::string& text = marker->AsString();
        // The text is checked before it is copied to info.typeMarker, so the caller never gets a
        // name the list lacks. Without a marker in the document, the caller's text is left
        // untouched.
        if (std::find(allowedTypeMarkers_.begin(), allowedTypeMarkers_.end(), text) ==
            allowedTypeMarkers_.end()) {
            Fail(name, fmt::format("\"$type\" names {}, which saves may not create", text));
            return false;
        }
        *info.typeMarker = text;
    }
    frames_.push_back({found, path, false});
    return true;
}

void SaveValueReader::EndObject() {
    // The parent frame kept its own position: after the first object of a list, the next read
    // takes item 1.
    frames_.pop_back();
}

bool SaveValueReader::BeginList(std::string_view name, size_t& count) {
    const SaveValue* found = Take(name);
    const std::string path = PathOf(name);
    if (!found || found->IsNull()) return false;
    if (!found->IsArray()) {
        Mismatch(name, "list", *found);
        return false;
    }
    // Set only together with a true result. An empty array gives 0 and true, so it still needs
    // EndList.
    count = found->items().size();
    frames_.push_back({found, path, true});
    return true;
}

void SaveValueReader::EndList() {
    frames_.pop_back();
}

bool SaveValueReader::BeginMap(std::string_view name, std::vector<std::string>& keys) {
    const SaveValue* found = Take(name);
    const std::string path = PathOf(name);
    if (!found || found->IsNull()) return false;
    if (!found->IsObject()) {
        Mismatch(name, "map", *found);
        return false;
    }
    // Look hides this name, so a map entry called "$type" would be listed among the keys but could
    // not be read.
    if (found->Find(kTypeMarker)) {
        Fail(name, "a map carries no \"$type\" marker");
        return false;
    }
    keys.clear();
    keys.reserve(found->members().size());
    // The caller reads each value by passing its key as the field name, which is why the frame
    // below is not a list.
    for (const auto& member : found->members()) keys.push_back(member.first);
    frames_.push_back({found, path, false});
    return true;
}

void SaveValueReader::EndMap() {
    frames_.pop_back();
}

void SaveValueReader::ReportProblem(std::string_view name, std::string_view problem) {
    // Shares the single error slot: the problem is dropped when an earlier one is kept, and in a
    // list it is placed at the item last taken.
    Fail(name, problem);
}

}  // namespace Thornvale::Saves
