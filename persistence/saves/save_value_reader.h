#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/datetime/time_zone.h"
#include "engine/serialization/field_visitor.h"
#include "persistence/saves/save_value.h"

namespace Thornvale::Saves {

// Fills a record's visited fields from a SaveValue object. Members the record lacks are ignored
// and missing members keep their values, but a value of the wrong shape is an error: the first one
// is kept (with the member's path) and the parser refuses the whole document. Numbers convert
// between kinds when the value fits, enums take a name or a number, dates a date or an ISO 8601
// text. "$type" is honoured only on members declared polymorphic and only for the allowed names.
class SaveValueReader final : public Engine::FieldVisitor {
public:
    // `object` must outlive the reader; `path` names it in messages ("Economy"). Dates read as
    // local or unmarked time are made UTC through `zone`.
    SaveValueReader(const SaveValue& object, std::string path, const Engine::TimeZone& zone,
                    std::span<const std::string_view> allowedTypeMarkers);
    ~SaveValueReader() override;

    bool failed() const { return !error_.empty(); }
    // The first problem met, with its path ("Economy.Wallets[2]: expected int32, found string \"x\"").
    const std::string& error() const { return error_; }

    bool IsReading() const override { return true; }
    void Bool(std::string_view name, bool& value) override;
    void Int32(std::string_view name, int32_t& value, const Engine::ValueTag* tag) override;
    void Int64(std::string_view name, int64_t& value, const Engine::ValueTag* tag) override;
    void UInt8(std::string_view name, uint8_t& value, const Engine::ValueTag* tag) override;
    void UInt32(std::string_view name, uint32_t& value, const Engine::ValueTag* tag) override;
    void Float(std::string_view name, float& value, const Engine::ValueTag* tag) override;
    void Double(std::string_view name, double& value, const Engine::ValueTag* tag) override;
    void String(std::string_view name, std::string& value, const Engine::ValueTag* tag) override;
    void Enum(std::string_view name, int64_t& value, const Engine::EnumNames& names) override;
    void Reference(std::string_view name, const Engine::ReferenceSlot& slot) override;
    Engine::FieldPresence Peek(std::string_view name) override;
    void Null(std::string_view name) override;
    bool BeginObject(std::string_view name, const Engine::ObjectInfo& info) override;
    void EndObject() override;
    bool BeginList(std::string_view name, size_t& count) override;
    void EndList() override;
    bool BeginMap(std::string_view name, std::vector<std::string>& keys) override;
    void EndMap() override;
    void ReportProblem(std::string_view name, std::string_view problem) override;

private:
    struct Frame {
        const SaveValue* node;
        std::string path;
        bool isList;
        size_t next = 0;   // the next element of a list
        size_t taken = 0;  // the element taken last, for messages
    };
    const SaveValue* Look(std::string_view name) const;
    const SaveValue* Take(std::string_view name);
    std::string PathOf(std::string_view name) const;
    void Fail(std::string_view name, std::string_view problem);
    void Mismatch(std::string_view name, std::string_view expected, const SaveValue& found);
    // An integer of any numeric kind or a decimal text; false (after the error) when it is none.
    bool IntegerOf(std::string_view name, const SaveValue& found, std::string_view expected, int64_t lowest,
                   int64_t highest, int64_t& out);

    const Engine::TimeZone& zone_;
    std::span<const std::string_view> allowedTypeMarkers_;
    std::vector<Frame> frames_;
    std::string error_;
};

}  // namespace Thornvale::Saves
