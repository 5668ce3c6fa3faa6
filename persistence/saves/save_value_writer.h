#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/field_visitor.h"
#include "persistence/saves/save_value.h"

namespace Thornvale::Saves {

// Writes a record's visited fields as a SaveValue object, each member with its declared kind:
// int32 and int64 stay apart, floats become doubles, enums their value names, dates dates. Null
// members are left out of objects and written as null in lists and maps; a polymorphic member's
// "$type" marker comes first. A field a save cannot hold (an object reference, a polymorphic value
// without a marker name or of a type the reader would refuse) throws SaveError: a record is written
// whole or not at all, and never in a form that cannot be read back.
class SaveValueWriter final : public Engine::FieldVisitor {
public:
    // Polymorphic values may carry only the allowed markers.
    explicit SaveValueWriter(std::span<const std::string_view> allowedTypeMarkers = {});
    ~SaveValueWriter() override;

    // The object written so far; the writer is empty afterwards.
    SaveValue Take();

    bool IsReading() const override { return false; }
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
    enum class FrameKind { Object, List, Map };
    struct Frame {
        SaveValue* node;
        FrameKind kind;
    };
    SaveValue& Put(std::string_view name, SaveValue value);
    void Push(std::string_view name, SaveValue value, FrameKind kind);

    std::span<const std::string_view> allowedTypeMarkers_;
    SaveValue root_;
    std::vector<Frame> frames_;
};

}  // namespace Thornvale::Saves
