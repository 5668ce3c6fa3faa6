#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "persistence/settings/settings.h"

namespace Thornvale::Bowfolk::HeroCage::Settings {

// The cage screens' name and pictures of one cage (sprite names in data/Sprites).
struct HeroCagePopupIconEntry {
    std::string heroName;
    std::string icon;              // the caged hero in the popup
    std::string buttonIcon;        // the main menu's cage button
    std::string unlockedHeroIcon;  // the popup's claim panel

    void Visit(Engine::FieldVisitor& v) {
        v.Field("heroName", heroName);
        v.Field("icon", icon);
        v.Field("buttonIcon", buttonIcon);
        v.Field("unlockedHeroIcon", unlockedHeroIcon);
    }
};

// What the cage screens show for each cage; entry i belongs to the config's cage i.
class HeroCageSettings final : public Thornvale::Settings::TypedSettings<HeroCageSettings> {
public:
    static constexpr std::string_view kTypeName = "HeroCageSettings";

    std::vector<HeroCagePopupIconEntry> entries;

    // Entry `index`, or null when the index is outside the list.
    const HeroCagePopupIconEntry* EntryAt(int index) const {
        if (index < 0 || index >= static_cast<int>(entries.size())) return nullptr;
        return &entries[static_cast<size_t>(index)];
    }

    void Visit(Engine::FieldVisitor& v) override { v.Field("entries", entries); }
};

}  // namespace Thornvale::Bowfolk::HeroCage::Settings
