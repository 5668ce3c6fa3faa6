#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/datetime/date_time.h"
#include "engine/datetime/time_zone.h"
#include "engine/io/file_system.h"

namespace Thornvale::Saves {

// Appends BSON elements (bsonspec.org) to one growing buffer. Both ways of writing the save file,
// from a document tree and straight from the records, write through it, so their bytes cannot
// drift apart. Lengths of open documents are patched when they close.
class BsonBuilder {
public:
    // Element type bytes of the kinds a save holds.
    enum Element : uint8_t {
        kDouble = 0x01,
        kString = 0x02,
        kDocument = 0x03,
        kArray = 0x04,
        kBoolean = 0x08,
        kUtcDateTime = 0x09,
        kNull = 0x0A,
        kInt32 = 0x10,
        kInt64 = 0x12,
    };
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    // Room for the decimal text of any array index.
    static constexpr size_t kIndexChars = 20;

    // Local and unmarked dates are read as local time of `zone`, which must outlive the builder.
    explicit BsonBuilder(const Engine::TimeZone& zone, size_t capacity = 0);

    Engine::Bytes Take() { return std::move(out_); }

    // Starts a document or array body; the offset it returns closes it.
    size_t Open() {
        const size_t start = out_.size();
        Raw<int32_t>(0);  // the length, patched by Close
        return start;
    }
    // Ends the body started at `start`. Throws SaveError when it outgrows BSON's lengths.
    void Close(size_t start);

    // Element headers: the type byte and the name. A name holding NUL throws SaveError.
    void Name(uint8_t type, std::string_view name) {
        const size_t size = name.size();
        uint8_t* at = Grow(size + 2);
        at[0] = type;
        // Copied and checked in one go: names are short, and a call per name would cost more.
        bool nul = false;
        for (size_t i = 0; i < size; ++i) {
            const char c = name[i];
            nul |= c == '\0';
            at[i + 1] = static_cast<uint8_t>(c);
        }
        at[size + 1] = 0;
        if (nul) RefuseNul(name);
    }

    void Null(std::string_view name) { Name(kNull, name); }
    void Bool(std::string_view name, bool value) {
        Name(kBoolean, name);
        out_.push_back(value ? 1 : 0);
    }
    void Int32(std::string_view name, int32_t value) {
        Name(kInt32, name);
        Raw<int32_t>(value);
    }
    void Int64(std::string_view name, int64_t value) {
        Name(kInt64, name);
        Raw<int64_t>(value);
    }
    void Double(std::string_view name, double value) {
        Name(kDouble, name);
        Raw<double>(value);
    }
    // Throws SaveError for a text too long for BSON.
    void String(std::string_view name, std::string_view text);
    // Made UTC (clamped at the earliest date), then whole milliseconds toward zero.
    void Date(std::string_view name, Engine::DateTime value);
    // A nested document or array element; Close(the offset) ends it.
    size_t OpenDocument(std::string_view name) {
        Name(kDocument, name);
        return Open();
    }
    size_t OpenArray(std::string_view name) {
        Name(kArray, name);
        return Open();
    }

    // The decimal name of array element `index`, written into `buffer`: no allocation per element.
    static std::string_view IndexName(size_t index, char (&buffer)[kIndexChars]);

private:
    uint8_t* Grow(size_t count) {
        const size_t at = out_.size();
        out_.resize(at + count);
        return out_.data() + at;
    }
    template <typename T>
    void Raw(T value) {
        std::memcpy(Grow(sizeof(T)), &value, sizeof(T));
    }
    [[noreturn]] static void RefuseNul(std::string_view name);

    const Engine::TimeZone& zone_;
    Engine::Bytes out_;
};

}  // namespace Thornvale::Saves
