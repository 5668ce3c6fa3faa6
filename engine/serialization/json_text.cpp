#include "engine/serialization/json_text.h"

#include <fmt/core.h>

#include <algorithm>
#include <deque>
#include <nlohmann/json.hpp>
#include <simdjson.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

namespace {

// nlohmann prefixes its messages with "[json.exception.parse_error.101] "; the log line already
// has our own tag, so keep only the reason.
std::string Reason(const std::exception& e) {
    std::string text = e.what();
    if (!text.empty() && text.front() == '[') {
        const size_t end = text.find("] ");
        if (end != std::string::npos) text.erase(0, end + 2);
    }
    return text;
}

// How much of the text at an error a message quotes: enough to find the place, never a whole value.
constexpr size_t kQuotedText = 40;

// Past this many members an object being read finds repeated names through an index, not a scan.
constexpr size_t kIndexedMembers = 16;

// Builds the document from the parser's events. The library's own builder looks every name up
// by walking the object's members and copies whole subtrees each time an object's storage grows,
// which makes wide objects quadratic and deep ones exhaust the stack; this one checks the limits
// as it goes, collects members in movable storage and fills each object once, at its end.
class LimitedBuilder {
public:
    LimitedBuilder(Json& out, const JsonLimits& limits, std::string_view text)
        : out_(out), limits_(limits), text_(text) {}

    const std::string& error() const { return error_; }

    bool null() { return Value(Json(nullptr)); }
    bool boolean(bool value) { return Value(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return Value(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Value(Json(value)); }
    bool number_float(Json::number_float_t value, const std::string&) { return Value(Json(value)); }
    bool string(std::string& value) { return Value(Json(std::move(value))); }
    bool binary(Json::binary_t& value) { return Value(Json::binary(std::move(value))); }

    bool start_object(std::size_t) { return Open(true); }
    bool start_array(std::size_t) { return Open(false); }

    bool key(std::string& name) {
        frames_.back().key = std::move(name);
        return true;
    }

    bool end_object() {
        Frame frame = std::move(frames_.back());
        frames_.pop_back();
        Json object(Json::value_t::object);
        auto& members = object.get_ref<Json::object_t&>();
        // Reserved once, so no member is copied while the object fills.
        members.reserve(frame.members.size());
        for (auto& [name, value] : frame.members) members.emplace_back(std::move(name), std::move(value));
        return Attach(std::move(object));
    }

    bool end_array() {
        Json array = std::move(frames_.back().array);
        frames_.pop_back();
        return Attach(std::move(array));
    }

    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& e) {
        error_ = Reason(e);
        if (!limits_.quoteText) {
            // The library's reason without what it read; where it quotes the text some other way,
            // the place alone.
            if (!lastToken.empty()) {
                const std::string lastRead = "; last read: '" + lastToken + "'";
                if (const size_t at = error_.find(lastRead); at != std::string::npos)
                    error_.erase(at, lastRead.size());
                if (error_.find(lastToken) != std::string::npos)
                    error_ = "parse error at " + LineAndColumn(position);
            }
            return false;
        }
        if (lastToken.size() > kQuotedText) {
            const std::string shortened = lastToken.substr(0, kQuotedText - 3) + "...";
            for (size_t at = error_.find(lastToken); at != std::string::npos;
                 at = error_.find(lastToken, at + shortened.size()))
                error_.replace(at, lastToken.size(), shortened);
        }
        return false;
    }

private:
    struct Frame {
        bool object = false;
        Json array;
        std::vector<std::pair<std::string, Json>> members;
        std::unordered_map<std::string, size_t> index;
        std::string key;
    };

    bool Count() {
        if (++values_ <= limits_.maxValues) return true;
        error_ = fmt::format("the document holds more than {} values", limits_.maxValues);
        return false;
    }

    bool Open(bool object) {
        if (!Count()) return false;
        if (frames_.size() >= static_cast<size_t>(std::max(limits_.maxDepth, 0))) {
            error_ = fmt::format("the document nests deeper than {} levels", limits_.maxDepth);
            return false;
        }
        Frame& frame = frames_.emplace_back();
        frame.object = object;
        if (!object) frame.array = Json::array();
        return true;
    }

    bool Value(Json value) { return Count() && Attach(std::move(value)); }

    bool Attach(Json value) {
        if (frames_.empty()) {
            out_ = std::move(value);
            return true;
        }
        Frame& frame = frames_.back();
        if (!frame.object) {
            frame.array.get_ref<Json::array_t&>().push_back(std::move(value));
            return true;
        }
        // A name given twice keeps its first place and takes the later value, as the library does.
        auto& members = frame.members;
        if (members.size() < kIndexedMembers) {
            for (auto& member : members) {
                if (member.first == frame.key) {
                    member.second = std::move(value);
                    return true;
                }
            }
        } else {
            if (frame.index.empty())
                for (size_t i = 0; i < members.size(); ++i) frame.index.emplace(members[i].first, i);
            if (const auto it = frame.index.find(frame.key); it != frame.index.end()) {
                members[it->second].second = std::move(value);
                return true;
            }
            frame.index.emplace(frame.key, members.size());
        }
        members.emplace_back(std::move(frame.key), std::move(value));
        return true;
    }

    // "line 3, column 7" of a byte offset, counted as the library counts them.
    std::string LineAndColumn(size_t position) const {
        const size_t offset = std::min(position, text_.size());
        const std::string_view before = text_.substr(0, offset);
        const size_t lines = static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
        const size_t lineStart = before.rfind('\n');
        const size_t column = lineStart == std::string_view::npos ? offset : offset - lineStart - 1;
        return fmt::format("line {}, column {}", lines + 1, column);
    }

    Json& out_;
    const JsonLimits& limits_;
    std::string_view text_;
    std::deque<Frame> frames_;  // a deque: opening a level never moves the open ones
    size_t values_ = 0;
    std::string error_;
};

// Whether the text may hold a bare "-0": the library reads it as the integer 0, the fast reader as
// the float -0.0, so such a text takes the library's path.
bool MayHoldNegativeZero(std::string_view text) {
    for (size_t at = text.find("-0"); at != std::string_view::npos; at = text.find("-0", at + 2)) {
        const char next = at + 2 < text.size() ? text[at + 2] : ' ';
        if (next != '.' && next != 'e' && next != 'E') return true;
    }
    return false;
}

// Replays a document the fast reader parsed as the events the library's parser gives, so the
// builder, its limits and its messages are the same on both paths.
bool Replay(const simdjson::dom::element& element, LimitedBuilder& builder) {
    using Type = simdjson::dom::element_type;
    switch (element.type()) {
        case Type::OBJECT: {
            const simdjson::dom::object object = element.get_object().value_unsafe();
            if (!builder.start_object(object.size())) return false;
            for (const simdjson::dom::key_value_pair field : object) {
                std::string name(field.key);
                if (!builder.key(name) || !Replay(field.value, builder)) return false;
            }
            return builder.end_object();
        }
        case Type::ARRAY: {
            const simdjson::dom::array array = element.get_array().value_unsafe();
            if (!builder.start_array(array.size())) return false;
            for (const simdjson::dom::element item : array)
                if (!Replay(item, builder)) return false;
            return builder.end_array();
        }
        case Type::INT64: {
            // The library keeps non-negative integers unsigned.
            const int64_t value = element.get_int64().value_unsafe();
            return value < 0 ? builder.number_integer(value)
                             : builder.number_unsigned(static_cast<Json::number_unsigned_t>(value));
        }
        case Type::UINT64:
            return builder.number_unsigned(element.get_uint64().value_unsafe());
        case Type::DOUBLE: {
            static const std::string kUnused;
            return builder.number_float(element.get_double().value_unsafe(), kUnused);
        }
        case Type::STRING: {
            std::string value(element.get_string().value_unsafe());
            return builder.string(value);
        }
        case Type::BOOL:
            return builder.boolean(element.get_bool().value_unsafe());
        case Type::NULL_VALUE:
            return builder.null();
    }
    return false;
}

// Documents up to this size keep the thread's reader and its buffers for the next one.
constexpr size_t kKeptReaderBytes = size_t{4} << 20;

enum class FastParse { Done, Refused, NotTaken };

// The fast reader first: the game reads its templates and screens while frames run, and the
// library's parser spends most of such a frame. Whatever the fast reader does not take (a syntax
// error, a number out of range, bad UTF-8, too deep) goes to the library's parser, which gives the
// document or the error exactly as before.
FastParse TryFastParse(std::string_view text, Json& document, LimitedBuilder& builder) {
    if (MayHoldNegativeZero(text)) return FastParse::NotTaken;
    static thread_local simdjson::dom::parser kept;
    simdjson::dom::parser once;
    simdjson::dom::parser& reader = text.size() <= kKeptReaderBytes ? kept : once;
    simdjson::dom::element root;
    if (reader.parse(text.data(), text.size(), true).get(root) != simdjson::SUCCESS) return FastParse::NotTaken;
    document = Json();
    return Replay(root, builder) ? FastParse::Done : FastParse::Refused;
}

}  // namespace

bool ParseJson(std::string_view text, Json& out, std::string& error, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes) {
        error =
            fmt::format("the document is {} bytes, more than the {} allowed", text.size(), limits.maxBytes);
        return false;
    }
    try {
        Json document;
        {
            LimitedBuilder fast(document, limits, text);
            switch (TryFastParse(text, document, fast)) {
                case FastParse::Done:
                    out = std::move(document);
                    error.clear();
                    return true;
                case FastParse::Refused:
                    error = fast.error();
                    return false;
                case FastParse::NotTaken:
                    break;
            }
        }
        document = Json();
        LimitedBuilder builder(document, limits, text);
        if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
            error = builder.error().empty() ? "parse error" : builder.error();
            return false;
        }
        out = std::move(document);
        error.clear();
        return true;
    } catch (const std::exception& e) {
        // Only memory can run out here; the parser reports everything else through the builder.
        error = Reason(e);
        return false;
    }
}

std::string DumpJson(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace Engine
