#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class FieldVisitor;
}

namespace SlingshotGame {

// The ordered level area templates ("Settings/SlingshotLevelAreaCollection"); past the last the
// levels start again from the first, so the mode has no last level.
class SlingshotLevelAreaCollection {
public:
    static constexpr std::string_view kAssetName = "Settings/SlingshotLevelAreaCollection";

    // Template names; level 1 uses the first.
    std::vector<std::string> Levels;

    // The template of a level number: entry (levelNumber - 1) modulo the count. A number below 1
    // is taken as 1 after a warning; an empty list has none to give and returns null.
    const std::string* GetLevel(int levelNumber) const;
    // The entry's index, or -1 for an empty list (with the same clamp as GetLevel, unsaid).
    int IndexOf(int levelNumber) const;

    void Visit(Engine::FieldVisitor& v);
};

}  // namespace SlingshotGame
