#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/json.h"

namespace Bowfolk {

// The authoring step of the slingshot's ragdoll rigs: from a template's bone hierarchy (objects
// named after humanoid bones) and its RagdollRig's authoring fields it builds each bone's body,
// fitted collider, joint and contact reporter, and stores the rig's parts, so play only reads
// them. Same template in, same bytes out.
class RagdollPreparation {
public:
    // The templates the tool prepares when none is named.
    static std::vector<std::string> RigTemplates() { return {"Slingshot/Stuntman"}; }

    // Rebuilds the rig of `document` in place. False, after one error line naming the template,
    // when it has no RagdollRig or no hips bone.
    static bool Prepare(Engine::Json& document, std::string_view name);
    // The text of template `asset` below `dataDir` with its rig prepared; nullopt after an error line.
    static std::optional<std::string> PrepareTemplate(const std::filesystem::path& dataDir,
                                                      std::string_view asset);
    // The file text the tool writes for a document.
    static std::string Text(const Engine::Json& document);
};

}  // namespace Bowfolk
