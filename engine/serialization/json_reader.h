#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/serialization/field_visitor.h"
#include "engine/serialization/json.h"
#include "engine/serialization/json_object_index.h"

namespace Engine {

// How a JsonReader reports and resolves what it reads.
struct JsonReaderOptions {
    // Names the document in warnings ("Templates/Archer.json Archer/Bow Health"); may be empty.
    // The text must outlive the reader.
    std::string_view context;
    // Where references go; without one a reference member is a warning and is skipped.
    ReferenceResolver* references = nullptr;
    // A member name matches exactly, or else ignoring letter case (configs are read that way).
    bool caseInsensitiveNames = false;
#ifdef BOWFOLK_DEVELOPMENT
    // A member that no visited field reads is one warning, so a typo in hand-written data shows.
    // Off for input that may carry members of other versions or programs.
    bool warnUnknownMembers = true;
#else
    bool warnUnknownMembers = false;
#endif
    // Members of the document's own object that the caller reads itself (a scene object's
    // "components" and "children"): never unknown. The names must outlive the reader.
    std::span<const std::string_view> callerMembers = {};
    // Off for documents that hold secrets: warnings then name a value's kind, never the value.
    bool quoteValues = true;
};

// Fills visited fields from a JSON object: missing members keep their values, a value of the
// wrong kind is one warning naming the field (value kept), and an unknown member is ignored,
// with one warning naming it when warnUnknownMembers is on.
class JsonReader final : public FieldVisitor {
public:
    // The document must outlive the reader.
    explicit JsonReader(const Json& document, JsonReaderOptions options = {});
    ~JsonReader() override;

    bool IsReading() const override { return true; }
    void Bool(std::string_view name, bool& value) override;
    void Int32(std::string_view name, int32_t& value, const ValueTag* tag) override;
    void Int64(std::string_view name, int64_t& value, const ValueTag* tag) override;
    void UInt8(std::string_view name, uint8_t& value, const ValueTag* tag) override;
    void UInt32(std::string_view name, uint32_t& value, const ValueTag* tag) override;
    void Float(std::string_view name, float& value, const ValueTag* tag) override;
    void Double(std::string_view name, double& value, const ValueTag* tag) override;
    void String(std::string_view name, std::string& value, const ValueTag* tag) override;
    void Enum(std::string_view name, int64_t& value, const EnumNames& names) override;
    void Reference(std::string_view name, const ReferenceSlot& slot) override;
    FieldPresence Peek(std::string_view name) override;
    void Null(std::string_view name) override;
    bool BeginObject(std::string_view name, const ObjectInfo& info) override;
    void EndObject() override;
    bool BeginList(std::string_view name, size_t& count) override;
    void EndList() override;
    bool BeginMap(std::string_view name, std::vector<std::string>& keys) override;
    void EndMap() override;
    void ReportProblem(std::string_view name, std::string_view problem) override;

    // Warns about the document's own members that no field read; the destructor does it when
    // not called before. Nested objects are checked as their visit ends.
    void Finish();

    // How many warnings this reader logged.
    int warningCount() const { return warnings_; }

private:
    enum class FrameKind { Object, List, Map };
    struct Frame {
        const Json* node;
        std::string_view name;  // as entered, for messages
        FrameKind kind;
        size_t next = 0;  // next element of a list
        // A problem reported for the whole object (an unknown "$type") left its members unread.
        bool givenUp = false;
        // Made on the first look into an object, so wide maps are read in linear time.
        mutable std::unique_ptr<JsonObjectIndex> members = nullptr;
    };
    // The value under `name` in an object, or the next element of a list (consumed).
    const Json* Take(std::string_view name);
    const Json* Look(std::string_view name) const;
    template <typename T>
    void ReadInteger(std::string_view name, T& value, const char* kind);
    void Mismatch(std::string_view name, std::string_view expected, const Json& found);
    void Warn(std::string_view name, std::string_view problem);
    std::string PathOf(std::string_view name) const;
    bool Enter(std::string_view name, FrameKind kind, const Json*& node);
    void MarkTaken(const Json* value);
    void WarnUnknownMembers(const Frame& frame);

    JsonReaderOptions options_;
    std::vector<Frame> frames_;
    // Members that a field read or peeked at, by the address of their value.
    std::unordered_set<const Json*> taken_;
    bool finished_ = false;
    int warnings_ = 0;
};

// Reads JSON text into a visited object; malformed text is one warning and leaves it unchanged.
bool ReadJsonText(std::string_view text, const std::function<void(FieldVisitor&)>& visit,
                  const JsonReaderOptions& options = {});

template <FieldObject T>
bool ReadJsonText(std::string_view text, T& object, const JsonReaderOptions& options = {}) {
    return ReadJsonText(
        text, [&](FieldVisitor& v) { object.Visit(v); }, options);
}

}  // namespace Engine
