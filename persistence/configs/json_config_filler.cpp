#include "persistence/configs/json_config_filler.h"

#include "engine/di/injector.h"
#include "engine/serialization/json_text.h"
#include "persistence/configs/config.h"
#include "persistence/configs/config_field_tree.h"
#include "persistence/configs/config_fill_error.h"
#include "persistence/configs/config_json_values.h"
#include "persistence/configs/config_populator.h"
#include "persistence/configs/ignore_engine_objects_and_props_resolver.h"
#include "persistence/configs/so_config_extensions.h"

namespace Thornvale::Configs {

namespace {

using Detail::FieldNode;

IgnoreEngineObjectsAndPropsResolver MakeResolver() {
    return IgnoreEngineObjectsAndPropsResolver({"Name", "name", "hideFlags"});
}

const JsonConverter* ConverterFor(const std::vector<std::shared_ptr<JsonConverter>>& converters,
                                  std::string_view typeName) {
    if (typeName.empty()) return nullptr;
    for (const auto& converter : converters)
        if (converter && converter->TypeName() == typeName) return converter.get();
    return nullptr;
}

// The JSON of a tree as the serializer writes it: filtered members left out, registered
// converters used for their types (and `plain` for what a converter is handed).
Engine::Json ToJson(const FieldNode& node, const std::vector<std::shared_ptr<JsonConverter>>& converters,
                    const IgnoreEngineObjectsAndPropsResolver* filter) {
    switch (node.kind) {
        case FieldNode::Kind::Value:
            return node.value;
        case FieldNode::Kind::Null:
        case FieldNode::Kind::Reference:
            return nullptr;
        case FieldNode::Kind::Record: {
            if (const JsonConverter* converter = ConverterFor(converters, node.typeName))
                return converter->Write(ToJson(node, {}, nullptr));
            Engine::Json out = Engine::Json::object();
            for (const auto& [name, member] : node.members) {
                if (filter && filter->IgnoresName(name)) continue;
                if (member.kind == FieldNode::Kind::Reference || member.HoldsReferences()) continue;
                out[name] = ToJson(member, converters, filter);
            }
            return out;
        }
        case FieldNode::Kind::List:
        case FieldNode::Kind::Array: {
            Engine::Json out = Engine::Json::array();
            for (const FieldNode& item : node.items) out.push_back(ToJson(item, converters, filter));
            return out;
        }
        case FieldNode::Kind::Map: {
            Engine::Json out = Engine::Json::object();
            for (const auto& [key, value] : node.members) out[key] = ToJson(value, converters, filter);
            return out;
        }
    }
    return nullptr;
}

Config& AsConfig(IConfig& config) {
    auto* typed = dynamic_cast<Config*>(&config);
    if (!typed) throw ConfigFillError("'" + config.Name() + "' is not a config asset");
    return *typed;
}

}  // namespace

void JsonConfigFiller::Inject(Engine::Injector& injector) {
    configurator_ = injector.Get<JsonConvertersRegistry>();
}

void JsonConfigFiller::Fill(const std::string& value, IConfig& configToBeFilled) {
    Config& live = AsConfig(configToBeFilled);
    const Engine::Json remote = Detail::ParseFirstValue(value);
    if (!remote.is_object())
        throw ConfigFillError("expects a JSON object, found " + Detail::Describe(remote));

    // The converter list as it is now: the start-up fill runs before any is registered.
    const auto& converters = configurator_ ? configurator_->Converters() : noConverters_;
    const IgnoreEngineObjectsAndPropsResolver resolver = MakeResolver();
    std::unique_ptr<Config> fresh = live.CreateDefault();
    const FieldNode defaults = Detail::WriteTree([&](Engine::FieldVisitor& v) { fresh->Visit(v); });
    Detail::ConfigPopulator populator(remote, defaults, converters, resolver);
    fresh->Visit(populator);
    Extensions::SOConfigExtensions::ResetFieldsRecursively(&live, fresh.get(), populator.nullPaths());
}

std::string JsonConfigFiller::Serialize(IConfig& configToBeSerialized) {
    Config& live = AsConfig(configToBeSerialized);
    const auto& converters = configurator_ ? configurator_->Converters() : noConverters_;
    const IgnoreEngineObjectsAndPropsResolver resolver = MakeResolver();
    const FieldNode tree = Detail::WriteTree([&](Engine::FieldVisitor& v) { live.Visit(v); });
    return Engine::DumpJson(ToJson(tree, converters, &resolver), 2);
}

}  // namespace Thornvale::Configs
