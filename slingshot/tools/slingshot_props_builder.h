#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class World;
}

namespace SlingshotGame {

// The content step of the slingshot's designer props: a template with a
// RopeGateFakeShot has its generated gate rebuilt, one with a MiniGameTileStepper in its tree
// has its tileSequence laid anew; the template is then written back as it now stands. Same
// template in, same text out, so a stale stored one shows.
class SlingshotPropsBuilder {
public:
    // The shipped templates the tool rebuilds when none is named.
    static std::vector<std::string> ShippedTemplates() {
        return {"Slingshot/Props/RopeGateFakeShot", "Slingshot/Props/TileTrack"};
    }

    // The rebuilt text of template `asset`, read through `world`'s assets (its component types
    // registered); nullopt after one error line: a name outside the data folder, a template that
    // cannot be read, one with neither tool, or a tool that refused.
    static std::optional<std::string> BuildTemplate(Engine::World& world, std::string_view asset);
};

}  // namespace SlingshotGame
