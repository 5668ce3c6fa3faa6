#pragma once
#include <string>

#include "engine/serialization/json.h"

namespace Engine {

class AssetStore;

// Replaces every scene object that names an object template ("template": "UI/ScreenCanvas") by
// a copy of that template: the object's own "name", "active", "layer", "tag" and "transform"
// override the template's, and its "components" and "children" are added after the template's.
// Templates may hold such objects too, up to a depth of 8. False with `error` set when a
// template is missing or malformed, or the nesting is too deep (a template that includes itself).
bool ExpandSceneTemplates(Json& scene, const AssetStore& store, std::string& error);
// The same for one object template's tree.
bool ExpandObjectTemplates(Json& root, const AssetStore& store, std::string& error);

// How a placed template's references stay relative to its root: the placed root lists its
// placement numbers under kRootKey and each component from the template names its placement
// under kBaseKey. The parser reads both.
inline constexpr const char* kRootKey = "$placedTemplates";
inline constexpr const char* kBaseKey = "$template";

}  // namespace Engine
