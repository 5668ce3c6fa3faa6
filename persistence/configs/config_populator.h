#pragma once
// Internal to the config fill: sets a fresh config from remote JSON the way the JSON
// serializer populates an existing object. Include only from .cpp files and tests.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/field_visitor.h"
#include "engine/serialization/json_object_index.h"
#include "persistence/configs/config_array.h"
#include "persistence/configs/config_field_tree.h"
#include "persistence/configs/ignore_engine_objects_and_props_resolver.h"
#include "persistence/configs/json_converter.h"

namespace Thornvale::Configs::Detail {

// Reads remote JSON into a freshly made object:
// - members match by name exactly, else ignoring case; unknown JSON members are ignored;
//   members the JSON leaves out keep their values; filtered names and references are skipped;
// - a list appends the JSON items to the items it holds, an array is replaced, a map takes
//   the JSON entries over its own, a nested object is filled in place;
// - a registered converter reads its type as a new value;
// - a value of the wrong kind throws ConfigFillError naming its path.
// `defaults` is the object's tree before the visit: the visit clears lists and maps before it
// refills them, so their old items come from there.
class ConfigPopulator final : public Engine::FieldVisitor, public IArrayHintReceiver {
public:
    ConfigPopulator(const Engine::Json& remote, const FieldNode& defaults,
                    const std::vector<std::shared_ptr<JsonConverter>>& converters,
                    const IgnoreEngineObjectsAndPropsResolver& filter);
    ~ConfigPopulator() override;

    // Paths of members the JSON set to null: the merge leaves the live config's values there.
    const std::vector<std::string>& nullPaths() const { return nullPaths_; }

    bool IsReading() const override { return true; }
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
    enum class Shape { Record, List, Map };
    struct Frame {
        Shape shape = Shape::Record;
        const Engine::Json* remote = nullptr;  // the JSON read here (none when restoring)
        const FieldNode* defaults = nullptr;   // the object's old values here, if known
        bool restore = false;                  // everything comes back from `defaults`
        size_t next = 0;                       // lists: the next element
        size_t defaultCount = 0;               // lists: elements that come from `defaults` first
        std::string path;
        std::unique_ptr<Engine::Json> owned;  // a converter's output
        // Made on the first look into `remote`, so a wide map is read in linear time.
        std::unique_ptr<Engine::JsonObjectIndex> members = nullptr;
    };
    // Where one value comes from: the remote JSON, or the old value to put back.
    struct Source {
        const Engine::Json* json = nullptr;
        const FieldNode* node = nullptr;  // the old value (restore) or the member's defaults
        bool restore = false;
        std::string path;
    };
    Source Locate(std::string_view name, bool consume);
    // The member of the frame's remote object by exact name, or else ignoring case when asked.
    static const Engine::Json* FindMember(Frame& frame, std::string_view name, bool ignoringCase);
    const Engine::Json* OldValue(const Source& s) const;
    const JsonConverter* ConverterFor(std::string_view typeName) const;

    const std::vector<std::shared_ptr<JsonConverter>>& converters_;
    const IgnoreEngineObjectsAndPropsResolver& filter_;
    std::vector<Frame> frames_;
    std::vector<std::string> nullPaths_;
    bool nextIsArray_ = false;
};

}  // namespace Thornvale::Configs::Detail
