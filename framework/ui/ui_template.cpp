/*
 * Turns a JSON document into a UITemplate. The object tree is parsed first, and only when that
 * succeeds are the document's own components scanned for a screen. The scan creates bare component
 * instances, outside any game object, to test their type and let the screen's own Visit read its
 * fields. A screen's constructor and Visit must therefore work without an owner object, and on a
 * worker thread, since the window cache parses there.
 */
#include "framework/ui/ui_template.h"

#include <nlohmann/json.hpp>

#include "engine/scene/component_registry.h"
#include "engine/serialization/json_reader.h"
#include "framework/ui/ui_screen.h"

namespace Thornvale::UI {

namespace {

// The node list is all that is read here; references wait for the real instance.
class IgnoreReferences final : public Engine::ReferenceResolver {
public:
    void Defer(std::string, const Engine::ReferenceSlot&, std::string) override {}
};

// Finds the screen component on the template's root and reads the nodes it lists.
void ReadScreenInfo(const Engine::ComponentRegistry& types, const Engine::Json& document,
                    const std::string& key, UITemplate& out) {
    const auto components = document.find("components");
    if (components == document.end() || !components->is_array()) return;
    for (const Engine::Json& component : *components) {
        if (!component.is_object()) continue;
        const auto type = component.find("type");
        if (type == component.end() || !type->is_string()) continue;
        // A type the registry does not know is passed over, and the search goes on with the next
        // component.
        const Engine::ComponentRegistry::Entry* entry = types.Find(type->get_ref<const std::string&>());
        if (!entry) continue;
        // A throwaway instance tells whether the type is a screen, and reads its own field.
        std::unique_ptr<Engine::Component> probe = entry->create();
        auto* screen = dynamic_cast<UIScreen*>(probe.get());
        if (!screen) continue;
        out.hasScreen = true;
        const auto fields = component.find("fields");
        // A screen without a fields object still counts as a screen; its node list just stays
        // empty.
        if (fields != component.end() && fields->is_object()) {
            IgnoreReferences ignore;
            const std::string context = key + " " + entry->name;
            Engine::JsonReader reader(*fields, {context, &ignore});
            screen->Visit(reader);
            out.screenNodes = screen->Nodes();
        }
        // The first screen component decides. Later ones are not looked at, even when this one
        // listed no nodes.
        return;
    }
}

}  // namespace

std::shared_ptr<const UITemplate> UITemplate::FromDocument(const Engine::ComponentRegistry& types,
                                                           const std::string& key,
                                                           std::shared_ptr<const Engine::Json> document,
                                                           const Engine::AssetStore& placements,
                                                           std::string& error) {
    auto result = std::make_shared<UITemplate>();
    result->key = key;
    result->objectTemplate = Engine::ObjectTemplate::Parse(
        types, document, Engine::ObjectTemplate::Kind::Template, key, placements, error);
    if (!result->objectTemplate) return nullptr;
    ReadScreenInfo(types, *document, key, *result);
    return result;
}

}  // namespace Thornvale::UI
