#include "persistence/saves/bson_codec.h"

#include <fmt/core.h>

#include <bit>
#include <cstring>
#include <limits>

#include "engine/core/clock.h"
#include "persistence/saves/save_error.h"

namespace Thornvale::Saves {
namespace {

static_assert(std::endian::native == std::endian::little,
              "the BSON codec writes native little-endian numbers");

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

constexpr int64_t kTicksPerMillisecond = 10'000;

class Writer {
public:
    explicit Writer(const Engine::TimeZone& zone) : zone_(zone) {}

    Engine::Bytes Take() { return std::move(out_); }

    void Document(const SaveValue& value, int depth) {
        if (depth > BsonCodec::kMaxDepth) throw SaveError("the save document is nested too deeply");
        const size_t start = out_.size();
        Put<int32_t>(0);  // length, patched below
        if (value.IsObject()) {
            for (const auto& [name, member] : value.members()) ElementOf(name, member, depth);
        } else {
            size_t index = 0;
            for (const SaveValue& item : value.items()) ElementOf(std::to_string(index++), item, depth);
        }
        out_.push_back(0);
        const size_t length = out_.size() - start;
        if (length > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
            throw SaveError("the save document is too large for BSON");
        const int32_t patched = static_cast<int32_t>(length);
        std::memcpy(out_.data() + start, &patched, sizeof patched);
    }

private:
    template <typename T>
    void Put(T value) {
        uint8_t raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        out_.insert(out_.end(), raw, raw + sizeof(T));
    }

    void Name(uint8_t type, std::string_view name) {
        if (name.find('\0') != std::string_view::npos)
            throw SaveError(
                fmt::format("the member name \"{}\" holds a NUL character", name.substr(0, name.find('\0'))));
        out_.push_back(type);
        out_.insert(out_.end(), name.begin(), name.end());
        out_.push_back(0);
    }

    void ElementOf(std::string_view name, const SaveValue& value, int depth) {
        switch (value.kind()) {
            case SaveValue::Kind::Null:
                Name(kNull, name);
                return;
            case SaveValue::Kind::Bool:
                Name(kBoolean, name);
                out_.push_back(value.AsBool() ? 1 : 0);
                return;
            case SaveValue::Kind::Int32:
                Name(kInt32, name);
                Put<int32_t>(value.AsInt32());
                return;
            case SaveValue::Kind::Int64:
                Name(kInt64, name);
                Put<int64_t>(value.AsInt64());
                return;
            case SaveValue::Kind::Double:
                Name(kDouble, name);
                Put<double>(value.AsDouble());
                return;
            case SaveValue::Kind::String: {
                const std::string& text = value.AsString();
                if (text.size() >= static_cast<size_t>(std::numeric_limits<int32_t>::max()))
                    throw SaveError("a text of the save document is too long for BSON");
                Name(kString, name);
                Put<int32_t>(static_cast<int32_t>(text.size() + 1));
                out_.insert(out_.end(), text.begin(), text.end());
                out_.push_back(0);
                return;
            }
            case SaveValue::Kind::Date: {
                // Made UTC (clamped at the earliest date), then whole milliseconds toward zero.
                const Engine::DateTime utc = value.AsDate().ToUniversalTime(zone_);
                Name(kUtcDateTime, name);
                Put<int64_t>((utc.Ticks() - Engine::kUnixEpochTicks) / kTicksPerMillisecond);
                return;
            }
            case SaveValue::Kind::Object:
                Name(kDocument, name);
                Document(value, depth + 1);
                return;
            case SaveValue::Kind::Array:
                Name(kArray, name);
                Document(value, depth + 1);
                return;
        }
    }

    const Engine::TimeZone& zone_;
    Engine::Bytes out_;
};

class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    // A document (or array) starting at `at_` and ending within `limit`.
    SaveValue Document(bool isArray, size_t limit, int depth) {
        if (depth > BsonCodec::kMaxDepth) Fail("nesting deeper than {} levels", BsonCodec::kMaxDepth);
        const size_t start = at_;
        const int32_t length = Get<int32_t>(limit);
        if (length < 5 || static_cast<size_t>(length) > limit - start)
            Fail("a document length of {} at offset {} does not fit the {} bytes left", length, start,
                 limit - start);
        const size_t end = start + static_cast<size_t>(length);
        if (bytes_[end - 1] != 0) Fail("the document at offset {} does not end with a zero byte", start);
        SaveValue value = isArray ? SaveValue::Array() : SaveValue::Object();
        while (at_ < end - 1) {
            const uint8_t type = bytes_[at_++];
            std::string name = CString(end - 1);
            SaveValue element = ElementOf(type, end - 1, depth);
            if (isArray)
                value.Append(std::move(element));
            else
                value.Set(std::move(name), std::move(element));  // a repeated name keeps its first place
        }
        if (at_ != end - 1) Fail("the document at offset {} overruns its length", start);
        at_ = end;
        return value;
    }

    size_t position() const { return at_; }

private:
    template <typename... Args>
    [[noreturn]] void Fail(fmt::format_string<Args...> f, Args&&... args) {
        throw SaveError("The save is no BSON document: " + fmt::format(f, std::forward<Args>(args)...));
    }

    template <typename T>
    T Get(size_t limit) {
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

    SaveValue ElementOf(uint8_t type, size_t limit, int depth) {
        switch (type) {
            case kDouble:
                return SaveValue::Double(Get<double>(limit));
            case kString: {
                const size_t start = at_;
                const int32_t length = Get<int32_t>(limit);
                if (length < 1 || static_cast<size_t>(length) > limit - at_)
                    Fail("a text length of {} at offset {} does not fit the {} bytes left", length, start,
                         limit - at_);
                const size_t size = static_cast<size_t>(length) - 1;
                if (bytes_[at_ + size] != 0)
                    Fail("the text at offset {} does not end with a zero byte", start);
                std::string text(reinterpret_cast<const char*>(bytes_.data() + at_), size);
                at_ += static_cast<size_t>(length);
                return SaveValue::String(std::move(text));
            }
            case kDocument:
                return Document(false, limit, depth + 1);
            case kArray:
                return Document(true, limit, depth + 1);
            case kBoolean: {
                if (at_ >= limit) Fail("a value at offset {} is cut off", at_);
                return SaveValue::Bool(bytes_[at_++] != 0);
            }
            case kUtcDateTime: {
                const size_t start = at_;
                const int64_t ms = Get<int64_t>(limit);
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
                Fail("element type 0x{:02x} at offset {} is not one a save holds", type, at_ - 1);
        }
    }

    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

}  // namespace

Engine::Bytes BsonCodec::Write(const SaveValue& document, const Engine::TimeZone& zone) {
    if (!document.IsObject()) throw SaveError("the save document is not an object");
    Writer writer(zone);
    writer.Document(document, 0);
    return writer.Take();
}

SaveValue BsonCodec::Read(std::span<const uint8_t> bytes) {
    Reader reader(bytes);
    SaveValue document = reader.Document(false, bytes.size(), 0);
    if (reader.position() != bytes.size())
        throw SaveError(fmt::format("The save is no BSON document: {} bytes follow the document",
                                    bytes.size() - reader.position()));
    return document;
}

}  // namespace Thornvale::Saves
