#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/field_visitor.h"
#include "persistence/saves/saveable.h"

namespace Bowfolk::Skins {

// What the save keeps of one skin; the unlock progress is recomputed at every start instead.
struct SkinSaveData {
    std::string ID;
    bool Bought = false;
    bool Unlocked = false;
    bool IsNew = false;
    bool NewSkinPopupShown = false;
    int32_t AdsWatchCount = 0;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("ID", ID);
        v.Field("Bought", Bought);
        v.Field("Unlocked", Unlocked);
        v.Field("IsNew", IsNew);
        v.Field("NewSkinPopupShown", NewSkinPopupShown);
        v.Field("AdsWatchCount", AdsWatchCount);
    }
};

// The skins' record of the save document: the equipped skin of each kind (null when the kind had
// none), the popup rotation's position and every skin's state, colours first, then armaments, then
// trails.
class SkinsSaveData final : public Thornvale::Saves::ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "Skins";

    std::optional<std::string> ActiveColorSkinID;
    std::optional<std::string> ActiveArmamentSkinID;
    std::optional<std::string> ActiveProjectileTrailSkinID;
    int32_t NextUnlockedNotBoughtSkinIndex = 0;
    std::vector<SkinSaveData> Skins;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("ActiveColorSkinID", ActiveColorSkinID);
        v.Field("ActiveArmamentSkinID", ActiveArmamentSkinID);
        v.Field("ActiveProjectileTrailSkinID", ActiveProjectileTrailSkinID);
        v.Field("NextUnlockedNotBoughtSkinIndex", NextUnlockedNotBoughtSkinIndex);
        v.Field("Skins", Skins);
    }
};

}  // namespace Bowfolk::Skins
