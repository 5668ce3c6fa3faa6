/*
 * Reads the debug panel's page templates from their JSON without instantiating them, and supplies
 * the header text shown for each. The loader looks for a DebugComponent on the template's root and
 * copies its fields into a light record, falling back to the record's defaults where a field is
 * absent or of another type.
 */
#include "services/consent_social_profile/debug/debug_component.h"

#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"

namespace Thornvale::DebugPanel {

void DebugComponent::Visit(Engine::FieldVisitor& v) {
    v.Field("TabId", TabId);
    v.Field("Priority", Priority);
    v.Field("NeedToShow", NeedToShow);
}

std::vector<DebugComponentTemplate> LoadDebugComponentTemplates(const Engine::AssetStore& store,
                                                                const std::string& folder) {
    std::vector<DebugComponentTemplate> found;
    for (const Engine::JsonAsset& asset : store.LoadAll(folder)) {
        const Engine::Json& root = *asset.document;
        // Stays null until a DebugComponent is found; it points into the asset's document or at
        // kNoFields, so nothing is copied.
        const Engine::Json* fields = nullptr;
        if (root.is_object() && root.contains("components") && root["components"].is_array())
            for (const Engine::Json& component : root["components"])
                if (component.is_object() && component.value("type", "") == DebugComponent::kTypeName) {
                    // A DebugComponent without a fields object is still a page, with default
                    // values; the shared empty object keeps that case apart from null, which means
                    // no component.
                    static const Engine::Json kNoFields = Engine::Json::object();
                    fields = component.contains("fields") && component["fields"].is_object()
                                 ? &component["fields"]
                                 : &kNoFields;
                    // The first DebugComponent on the root wins; later ones are not read.
                    break;
                }
        if (!fields) {
            Engine::Log::Warning("[DebugPanel] {} has no DebugComponent on its root; it is no page",
                                 asset.file);
            continue;
        }
        DebugComponentTemplate t;
        t.asset = asset.name;
        t.objectName = root.value("name", std::string());
        const auto text = fields->find("TabId");
        if (text != fields->end() && text->is_string()) t.TabId = text->get<std::string>();
        const auto priority = fields->find("Priority");
        // A priority written as 2.0 is not an integer to the JSON library and leaves the default
        // 0.
        if (priority != fields->end() && priority->is_number_integer()) t.Priority = priority->get<int32_t>();
        const auto show = fields->find("NeedToShow");
        if (show != fields->end() && show->is_boolean()) t.NeedToShow = show->get<bool>();
        found.push_back(std::move(t));
    }
    return found;
}

// "AudioDebugComponent" gives "Audio", and a name that is just the mark gives an empty string.
// "DebugDebugComponentComponent" gives "DebugComponent", because the search resumes at position 5,
// where the mark was cut out, and does not look back.
std::string ExtractHeader(const std::string& objectName) {
    static constexpr std::string_view kMark = "DebugComponent";
    std::string out = objectName;
    // One pass from left to right: text that joins up around a removed mark stays.
    for (size_t at = 0; (at = out.find(kMark, at)) != std::string::npos;) out.erase(at, kMark.size());
    return out;
}

void DebugComponentHeader::SetName(const std::string& name) {
    if (Engine::Text* label = header.Get()) label->SetText(name);
}

void DebugComponentHeader::Visit(Engine::FieldVisitor& v) {
    v.Field("header", header);
}

}  // namespace Thornvale::DebugPanel
