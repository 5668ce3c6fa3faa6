#pragma once
#include <fmt/core.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "engine/serialization/date_time_field.h"
#include "engine/serialization/field_writer.h"
#include "persistence/saves/save_error.h"

namespace Thornvale::Saves {

// How a record's visited fields become save values, whatever the save is written as: int32 and
// int64 stay apart, floats become doubles, unsigned 32-bit values 64-bit integers, enums their value
// names (or their numbers, when unnamed), dates dates; a polymorphic member's "$type" marker comes
// first. A field a save cannot hold (an object reference, a polymorphic value without a marker name
// or of a type the reader would refuse, any problem the visit reports) throws SaveError. Because the
// tree writer and the straight-to-BSON writer share these rules, they write the same save.
//
// `Derived` adds to Engine::FieldWriter's members the values themselves: PutBool, PutInt32, PutInt64,
// PutDouble, PutDate and PutString (std::string_view name, the value).
template <typename Derived, typename Node>
class SaveFieldWriter : public Engine::FieldWriter<Derived, Node> {
public:
    void Bool(std::string_view name, bool& value) final { self().PutBool(name, value); }
    void Int32(std::string_view name, int32_t& value, const Engine::ValueTag*) final {
        self().PutInt32(name, value);
    }
    void Int64(std::string_view name, int64_t& value, const Engine::ValueTag* tag) final {
        if (Engine::IsDateTimeTag(tag))
            self().PutDate(name, Engine::DateTime(value, Engine::DateTimeKindOf(tag)));
        else
            self().PutInt64(name, value);
    }
    void UInt8(std::string_view name, uint8_t& value, const Engine::ValueTag*) final {
        self().PutInt32(name, value);
    }
    void UInt32(std::string_view name, uint32_t& value, const Engine::ValueTag*) final {
        // Beyond int32: stored as a 64-bit integer, so every unsigned value fits.
        self().PutInt64(name, value);
    }
    void Float(std::string_view name, float& value, const Engine::ValueTag*) final {
        self().PutDouble(name, static_cast<double>(value));
    }
    void Double(std::string_view name, double& value, const Engine::ValueTag*) final {
        self().PutDouble(name, value);
    }
    void String(std::string_view name, std::string& value, const Engine::ValueTag*) final {
        self().PutString(name, value);
    }
    void Enum(std::string_view name, int64_t& value, const Engine::EnumNames& names) final {
        if (const Engine::EnumEntry* entry = names.FindValue(value)) {
            self().PutString(name, entry->name);
            return;
        }
        // A value without a name is kept as its number, so it reads back unchanged.
        if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
            self().PutInt32(name, static_cast<int32_t>(value));
        else
            self().PutInt64(name, value);
    }
    void Reference(std::string_view name, const Engine::ReferenceSlot&) final {
        throw SaveError(fmt::format("\"{}\" is an object reference; saves hold plain data only", name));
    }
    void ReportProblem(std::string_view name, std::string_view problem) final {
        throw SaveError(fmt::format("\"{}\" {}", name, problem));
    }

protected:
    // Polymorphic values may carry only the allowed markers.
    SaveFieldWriter(Node root, std::span<const std::string_view> allowedTypeMarkers, size_t expectedDepth = 0)
        : Engine::FieldWriter<Derived, Node>(root, expectedDepth), allowedTypeMarkers_(allowedTypeMarkers) {}

    // Throws for a marker a save may not hold (none is always allowed).
    void RefuseForbiddenMarker(std::string_view name, const std::string* typeMarker) const {
        if (typeMarker && std::find(allowedTypeMarkers_.begin(), allowedTypeMarkers_.end(), *typeMarker) ==
                              allowedTypeMarkers_.end())
            throw SaveError(fmt::format("\"{}\" holds a {}, which saves may not hold", name, *typeMarker));
    }

private:
    Derived& self() { return static_cast<Derived&>(*this); }

    std::span<const std::string_view> allowedTypeMarkers_;
};

}  // namespace Thornvale::Saves
