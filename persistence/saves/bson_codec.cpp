/*
 * Turns a tree of SaveValue into BSON bytes and back. Writing walks the tree recursively and
 * leaves the byte layout to BsonBuilder. Reading moves one cursor through the input, and each
 * nested body is held within the limit of the one around it. Malformed input throws SaveError, so
 * a caller gets a whole tree or none. Repeated names are the exception: they are noted on the way
 * and logged once the whole input has been read.
 */
#include "persistence/saves/bson_codec.h"

#include <fmt/core.h>

#include <bit>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/log/log.h"
#include "persistence/saves/bson_builder.h"
#include "persistence/saves/save_error.h"

namespace Thornvale::Saves {
namespace {

// Get copies number bytes straight into the value, with no swapping.
static_assert(std::endian::native == std::endian::little,
              "the BSON reader takes native little-endian numbers");

using enum BsonBuilder::Element;
constexpr int64_t kTicksPerMillisecond = BsonBuilder::kTicksPerMillisecond;

// Writes a document tree; the element bytes themselves are the builder's.
class Writer {
public:
    Writer(const Engine::TimeZone& zone, size_t capacity) : out_(zone, capacity) {}

    Engine::Bytes Take() { return out_.Take(); }

    // Objects and arrays share one layout and differ only in where the names come from. The root
    // has depth 0 and each nested body adds one, so the check also bounds the recursion.
    void Document(const SaveValue& value, int depth) {
        if (depth > BsonCodec::kMaxDepth) throw SaveError("the save document is nested too deeply");
        const size_t start = out_.Open();
        if (value.IsObject()) {
            for (const auto& [name, member] : value.members()) ElementOf(name, member, depth);
        } else {
            // One buffer serves all the items, as the builder copies a name out before the next
            // index overwrites it. A nested array has its own buffer in its own call.
            char index[BsonBuilder::kIndexChars];
            size_t i = 0;
            for (const SaveValue& item : value.items())
                ElementOf(BsonBuilder::IndexName(i++, index), item, depth);
        }
        out_.Close(start);
    }

private:
    void ElementOf(std::string_view name, const SaveValue& value, int depth) {
        switch (value.kind()) {
            case SaveValue::Kind::Null:
                out_.Null(name);
                return;
            case SaveValue::Kind::Bool:
                out_.Bool(name, value.AsBool());
                return;
            case SaveValue::Kind::Int32:
                out_.Int32(name, value.AsInt32());
                return;
            case SaveValue::Kind::Int64:
                out_.Int64(name, value.AsInt64());
                return;
            case SaveValue::Kind::Double:
                out_.Double(name, value.AsDouble());
                return;
            case SaveValue::Kind::String:
                out_.String(name, value.AsString());
                return;
            case SaveValue::Kind::Date:
                out_.Date(name, value.AsDate());
                return;
            case SaveValue::Kind::Object:
                // Only the header is written here; Document opens and closes the body, so nested
                // bodies pass the same depth check as the root.
                out_.Name(kDocument, name);
                Document(value, depth + 1);
                return;
            case SaveValue::Kind::Array:
                out_.Name(kArray, name);
                Document(value, depth + 1);
                return;
        }
    }

    BsonBuilder out_;
};

// The names from the root down to a document, to say where a repeated name is.
struct Where {
    // Views a string held by the Reader::Document call that made this link, so the chain is valid
    // only while that call is running.
    std::string_view name;
    const Where* parent;
};

class Reader {
public:
    // Lines about repeated names; a crafted file may repeat a name thousands of times, and a few
    // lines say as much as all of them.
    static constexpr size_t kRepeatLines = 8;

    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    // A document (or array) starting at `at_` and ending within `limit`; `where` is its place,
    // null for the root.
    SaveValue Document(bool isArray, size_t limit, int depth, const Where* where) {
        if (depth > BsonCodec::kMaxDepth) Fail("nesting deeper than {} levels", BsonCodec::kMaxDepth);
        const size_t start = at_;
        // The smallest body is 5 bytes: four of length and the closing zero. Testing for less than
        // 5 first also keeps a negative length from turning into a huge size_t in the cast.
        const int32_t length = Get<int32_t>(limit);
        if (length < 5 || static_cast<size_t>(length) > limit - start)
            Fail("a document length of {} at offset {} does not fit the {} bytes left", length, start,
                 limit - start);
        const size_t end = start + static_cast<size_t>(length);
        if (bytes_[end - 1] != 0) Fail("the document at offset {} does not end with a zero byte", start);
        SaveValue value = isArray ? SaveValue::Array() : SaveValue::Object();
        while (at_ < end - 1) {
            const uint8_t type = bytes_[at_++];
            // The limit leaves out the body's closing zero, so an unfinished name cannot take that
            // byte as its own end.
            std::string name = CString(end - 1);
            const Where here{name, where};
            // The element is read before its name is checked for a repeat, because parsing it is
            // what moves the cursor past it. A dropped copy must therefore be well formed too.
            SaveValue element = ElementOf(type, end - 1, depth, here);
            // Array names are read and ignored; items keep the order of the bytes, so elements
            // named "5" and "0" become items 0 and 1.
            if (isArray) {
                value.Append(std::move(element));
            } else if (value.Find(name)) {
                // The first copy is the one the save was written with; a later one is no newer,
                // only a second claim, and taking it silently would let it undo the first.
                Repeated(where, name);
            } else {
                // The name may be moved only now: `here` views it while the element is being read.
                value.AddNew(std::move(name), std::move(element));
            }
        }
        if (at_ != end - 1) Fail("the document at offset {} overruns its length", start);
        at_ = end;
        return value;
    }

    size_t position() const { return at_; }

    // One line per repeated name up to kRepeatLines, and one for the rest.
    void ReportRepeats() const {
        // The line goes in as an argument, not as the format, because a name from the save may
        // contain braces.
        for (const std::string& line : repeatLines_) Engine::Log::Warning("{}", line);
        if (repeats_ > repeatLines_.size())
            Engine::Log::Warning("[BsonCodec] The save repeats {} more names; each keeps its first copy",
                                 repeats_ - repeatLines_.size());
    }

private:
    void Repeated(const Where* where, std::string_view name) {
        // Every repeat is counted but only the first eight are kept as text: 11 repeats give eight
        // lines and a last one that speaks of 3 more.
        if (repeats_++ >= kRepeatLines) return;
        if (!where) {
            repeatLines_.push_back(
                fmt::format("[BsonCodec] The save holds \"{}\" twice; the first copy is kept", name));
            return;
        }
        std::string path(where->name);
        // Builds the path from the inside out: "3" with the parent "items" becomes "items.3". The
        // root has no link, so the path starts at its member.
        for (const Where* up = where->parent; up; up = up->parent) path = std::string(up->name) + "." + path;
        repeatLines_.push_back(fmt::format(
            "[BsonCodec] \"{}\" in the save holds \"{}\" twice; the first copy is kept", path, name));
    }

    template <typename... Args>
    [[noreturn]] void Fail(fmt::format_string<Args...> f, Args&&... args) {
        throw SaveError("The save is no BSON document: " + fmt::format(f, std::forward<Args>(args)...));
    }

    template <typename T>
    T Get(size_t limit) {
        // The cursor never passes the limit, so the subtraction cannot wrap. The copy below is
        // needed because values lie at unaligned offsets.
        if (limit - at_ < sizeof(T)) Fail("a value at offset {} is cut off", at_);
        T value;
        std::memcpy(&value, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return value;
    }

    std::string CString(size_t limit) {
        const uint8_t* begin = bytes_.data() + at_;
        const void* nul = std::memchr(begin, 0, limit - at_);
        if (!nul) Fail("a name at offset {} has no end", at_);
        const size_t size = static_cast<size_t>(static_cast<const uint8_t*>(nul) - begin);
        std::string text(reinterpret_cast<const char*>(begin), size);
        at_ += size + 1;
        return text;
    }

    SaveValue ElementOf(uint8_t type, size_t limit, int depth, const Where& where) {
        switch (type) {
            case kDouble:
                return SaveValue::Double(Get<double>(limit));
            case kString: {
                const size_t start = at_;
                const int32_t length = Get<int32_t>(limit);
                if (length < 1 || static_cast<size_t>(length) > limit - at_)
                    Fail("a text length of {} at offset {} does not fit the {} bytes left", length, start,
                         limit - at_);
                // The length counts the ending zero, so a stored 4 means three characters. The
                // length decides where the text ends, so zero bytes inside it are kept.
                const size_t size = static_cast<size_t>(length) - 1;
                if (bytes_[at_ + size] != 0)
                    Fail("the text at offset {} does not end with a zero byte", start);
                std::string text(reinterpret_cast<const char*>(bytes_.data() + at_), size);
                at_ += static_cast<size_t>(length);
                return SaveValue::String(std::move(text));
            }
            case kDocument:
                // The limit handed down is the parent's end without its closing zero, so a nested
                // length cannot reach beyond its parent.
                return Document(false, limit, depth + 1, &where);
            case kArray:
                return Document(true, limit, depth + 1, &where);
            case kBoolean: {
                if (at_ >= limit) Fail("a value at offset {} is cut off", at_);
                return SaveValue::Bool(bytes_[at_++] != 0);
            }
            case kUtcDateTime: {
                const size_t start = at_;
                const int64_t ms = Get<int64_t>(limit);
                // The bounds are the calendar's first and last ticks in milliseconds from the
                // epoch. Checking them before the multiplication below keeps it from overflowing.
                // Dates come back as UTC in whole milliseconds: 25,000 ticks after the epoch are
                // written as 2 and read as 20,000.
                constexpr int64_t kMinMs = -Engine::kUnixEpochTicks / kTicksPerMillisecond;
                constexpr int64_t kMaxMs =
                    (Engine::DateTime::kMaxTicks - Engine::kUnixEpochTicks) / kTicksPerMillisecond;
                if (ms < kMinMs || ms > kMaxMs)
                    Fail("the date at offset {} lies outside the calendar", start);
                return SaveValue::Date(Engine::DateTime(ms * kTicksPerMillisecond + Engine::kUnixEpochTicks,
                                                        Engine::DateTimeKind::Utc));
            }
            case kNull:
                return SaveValue::Null();
            case kInt32:
                return SaveValue::Int32(Get<int32_t>(limit));
            case kInt64:
                return SaveValue::Int64(Get<int64_t>(limit));
            default:
                // The size of an unknown element is not known, so it cannot be skipped and the
                // read ends here.
                Fail("element type 0x{:02x} at offset {} is not one a save holds", type, at_ - 1);
        }
    }

    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
    size_t repeats_ = 0;
    std::vector<std::string> repeatLines_;
};

}  // namespace

Engine::Bytes BsonCodec::Write(const SaveValue& document, const Engine::TimeZone& zone) {
    // Read takes the root as an object, so an array written here would come back as an object with
    // the names "0", "1" and so on.
    if (!document.IsObject()) throw SaveError("the save document is not an object");
    Writer writer(zone, 0);
    writer.Document(document, 0);
    return writer.Take();
}

SaveValue BsonCodec::Read(std::span<const uint8_t> bytes) {
    Reader reader(bytes);
    SaveValue document = reader.Document(false, bytes.size(), 0, nullptr);
    // The root's length may be smaller than the input, which Document accepts, so leftover bytes
    // have to be caught here.
    if (reader.position() != bytes.size())
        throw SaveError(fmt::format("The save is no BSON document: {} bytes follow the document",
                                    bytes.size() - reader.position()));
    // Only a document that is read whole is worth a word about its repeats.
    reader.ReportRepeats();
    return document;
}

}  // namespace Thornvale::Saves
