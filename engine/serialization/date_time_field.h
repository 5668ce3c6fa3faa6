#pragma once
// Date-time members of records (saves, configs, templates): ticks as an int64 with a tag that says the value's kind,
// so the save codec can make the value UTC and store it as a BSON date. Other visitors see the
// plain ticks. Values read back are marked UTC, as the save file holds them.
#include <string_view>

#include "engine/datetime/date_time.h"
#include "engine/serialization/field_visitor.h"

namespace Engine {

inline constexpr ValueTag kDateTimeTag{"DateTime"};
inline constexpr ValueTag kDateTimeUtcTag{"DateTime"};
inline constexpr ValueTag kDateTimeLocalTag{"DateTime"};

// The tag of a date-time of the given kind.
constexpr const ValueTag* DateTimeTagFor(DateTimeKind kind) {
    switch (kind) {
        case DateTimeKind::Utc:
            return &kDateTimeUtcTag;
        case DateTimeKind::Local:
            return &kDateTimeLocalTag;
        case DateTimeKind::Unspecified:
            break;
    }
    return &kDateTimeTag;
}

// Whether a tag marks a date-time, and the kind it stands for.
constexpr bool IsDateTimeTag(const ValueTag* tag) {
    return tag == &kDateTimeTag || tag == &kDateTimeUtcTag || tag == &kDateTimeLocalTag;
}
constexpr DateTimeKind DateTimeKindOf(const ValueTag* tag) {
    if (tag == &kDateTimeUtcTag) return DateTimeKind::Utc;
    if (tag == &kDateTimeLocalTag) return DateTimeKind::Local;
    return DateTimeKind::Unspecified;
}

inline void VisitValue(FieldVisitor& v, std::string_view name, DateTime& d) {
    int64_t ticks = d.Ticks();
    if (!v.IsReading()) {
        v.Int64(name, ticks, DateTimeTagFor(d.Kind()));
        return;
    }
    const bool present = v.Peek(name) != FieldPresence::Missing;
    v.Int64(name, ticks, &kDateTimeUtcTag);
    if (present) d = DateTime(ticks, DateTimeKind::Utc);
}

}  // namespace Engine
