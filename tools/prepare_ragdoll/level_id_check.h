#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/serialization/json.h"

namespace Bowfolk {

// The authoring check of the slingshot areas' level saveable ids (the prizes' saved identity in
// their level): every level object with saved state needs an id, unique in its area. The fix
// gives each one without an id, and each later holder of a shared id, a new random one.
class LevelIdCheck {
public:
    // One problem found in an area: the object's path from the area's root and what is wrong.
    struct Problem {
        std::string path;
        std::string id;
        bool duplicate = false;
    };

    // The areas the check reads when none is named: those of the level area collection.
    static std::vector<std::string> AreaTemplates(const std::filesystem::path& dataDir);
    // The problems of one area document; with `fix`, each is mended in the document.
    static std::vector<Problem> Check(Engine::Json& area, bool fix, const std::function<std::string()>& newId);
    // A version 4 random UUID as 32 lower-case hexadecimal digits.
    static std::string NewId();
    // The component types that are level saveables.
    static bool IsLevelSaveable(const std::string& componentType) { return componentType == "SlingshotLevelPrize"; }
};

}  // namespace Bowfolk
