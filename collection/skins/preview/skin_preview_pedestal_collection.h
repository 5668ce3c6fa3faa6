#pragma once
#include <string>
#include <vector>

#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

// The skins screen's pedestal templates, one per land; the list repeats when there are more lands
// than pedestals. Loaded as "Settings/SkinPreviewPedestalCollection".
class SkinPreviewPedestalCollection {
public:
    std::vector<std::string> Pedestals;

    // The template at `index` modulo the list's length (negative indices wrap too); empty when the
    // list is.
    std::string GetPedestal(int index) const {
        if (Pedestals.empty()) return {};
        const int count = static_cast<int>(Pedestals.size());
        return Pedestals[static_cast<size_t>(((index % count) + count) % count)];
    }

    void Visit(Engine::FieldVisitor& v) { v.Field("Pedestals", Pedestals); }
};

}  // namespace Bowfolk
