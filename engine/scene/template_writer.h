#pragma once
#include <string>

#include "engine/core/fwd.h"

namespace Engine {

// Writes live objects in the template format (data/README.md): the same document a template
// or scene was read from, for tools, debug dumps and round-trip checks. References inside the
// tree become paths; references that leave it are left out with a warning. Components without
// a registered type are skipped with a warning.
std::string WriteTemplate(GameObject& root, int indent = 2);
std::string WriteScene(const Scene& scene, int indent = 2);

}  // namespace Engine
