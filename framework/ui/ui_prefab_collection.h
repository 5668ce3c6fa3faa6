#pragma once
#include <string>
#include <vector>

#include "engine/serialization/field_visitor.h"

namespace Thornvale::UI {

// A data asset listing screen and node templates by their names, with duplicate checks.
class UIPrefabCollection {
public:
    std::vector<std::string> ScreenPrefabs;
    std::vector<std::string> NodePrefabs;

    // True when no template occurs twice in the list (an empty list has none).
    static bool ScreensHasNoRepetitions(const std::vector<std::string>& screens);
    static bool NodesHasNoRepetitions(const std::vector<std::string>& nodes);

    void Visit(Engine::FieldVisitor& v) {
        v.Field("ScreenPrefabs", ScreenPrefabs);
        v.Field("NodePrefabs", NodePrefabs);
    }
};

}  // namespace Thornvale::UI
