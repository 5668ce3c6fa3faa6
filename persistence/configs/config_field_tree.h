#pragma once
// Internal to the config fill: a config's visited fields as a tree that knows lists from
// arrays and maps from records, so fills and merges can follow their own rules. Include it
// only from .cpp files and tests (it pulls in nlohmann).
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/serialization/field_visitor.h"
#include "engine/serialization/json.h"
#include "persistence/configs/config_array.h"

namespace Thornvale::Configs::Detail {

// One visited value.
struct FieldNode {
    enum class Kind { Value, Null, Reference, Record, List, Array, Map };
    Kind kind = Kind::Null;
    Engine::Json value;                      // Value: the primitive
    const Engine::Object* target = nullptr;  // Reference: what it pointed at (may be null)
    std::string typeName;                    // Record: the value type's name ("Vector2"), if any
    std::string typeMarker;                  // Record: a polymorphic member's "$type"
    std::vector<std::pair<std::string, FieldNode>> members;  // Record and Map, in visit order
    std::vector<FieldNode> items;                            // List and Array

    // Declared here and made in the .cpp: a node holds pairs of nodes, and clang asks whether one
    // can be made before the pair type is complete unless these are declared.
    FieldNode();
    ~FieldNode();
    FieldNode(const FieldNode&);
    FieldNode(FieldNode&&) noexcept;
    FieldNode& operator=(const FieldNode&);
    FieldNode& operator=(FieldNode&&) noexcept;

    const FieldNode* Find(std::string_view name) const;
    bool IsSequence() const { return kind == Kind::List || kind == Kind::Array; }
    // A list of engine object references (the fill and merge leave those alone).
    bool HoldsReferences() const;
};

// Records what a visit shows. The root is a record.
class FieldTreeWriter final : public Engine::FieldVisitor, public IArrayHintReceiver {
public:
    FieldTreeWriter();
    FieldNode& root() { return root_; }

    bool IsReading() const override { return false; }
    void NextListIsArray() override { nextIsArray_ = true; }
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
    FieldNode& Put(std::string_view name, FieldNode node);
    void PutValue(std::string_view name, Engine::Json value);

    FieldNode root_;
    std::vector<FieldNode*> stack_;
    bool nextIsArray_ = false;
};

// Puts a tree written by FieldTreeWriter (or derived from one) back into an object of the
// same type. References are pointed back at what the tree recorded.
class FieldTreeReader final : public Engine::FieldVisitor {
public:
    explicit FieldTreeReader(const FieldNode& root);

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
    void ReportProblem(std::string_view /*name*/, std::string_view /*problem*/) override {}

private:
    struct Frame {
        const FieldNode* node;
        size_t next = 0;
    };
    const FieldNode* Take(std::string_view name);
    const Engine::Json* TakeValue(std::string_view name);

    std::vector<Frame> frames_;
};

// The tree of what Visit shows of an object.
template <typename Visit>
FieldNode WriteTree(Visit&& visit) {
    FieldTreeWriter writer;
    visit(static_cast<Engine::FieldVisitor&>(writer));
    return std::move(writer.root());
}

}  // namespace Thornvale::Configs::Detail
