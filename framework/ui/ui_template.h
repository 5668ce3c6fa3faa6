#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/object_template.h"
#include "engine/serialization/json.h"
#include "framework/ui/ui_node_id.h"

namespace Thornvale::UI {

// Why a screen or node could not be opened: its template did not load, or does not make one.
class ScreenLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A loaded screen or node template: the parsed object tree, and what the screen controller
// must know before it makes an instance (whether its root is a screen, and the nodes it lists).
struct UITemplate {
    std::string key;
    std::shared_ptr<const Engine::ObjectTemplate> objectTemplate;
    bool hasScreen = false;
    std::vector<UINodeId> screenNodes;

    // Parses a template document with the program's component types; null with the reason in
    // `error` when it is not one. Templates it places are read from `placements`.
    static std::shared_ptr<const UITemplate> FromDocument(const Engine::ComponentRegistry& types,
                                                          const std::string& key,
                                                          std::shared_ptr<const Engine::Json> document,
                                                          const Engine::AssetStore& placements,
                                                          std::string& error);
};

}  // namespace Thornvale::UI
