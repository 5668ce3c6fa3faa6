#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "persistence/contracts/god_asset.h"

namespace Thornvale::Bowfolk {
class GodAssetsCollection;
}
namespace Thornvale::Bowfolk::Save {
class GodsSave;
}
namespace Thornvale::Settings {
template <typename T>
class ISettingsInstance;
}

namespace Bowfolk {

using GodsCollectionInstance =
    Thornvale::Settings::ISettingsInstance<Thornvale::Bowfolk::GodAssetsCollection>;

// The gods' saved levels and the saved choice of god, as screens and the battle read them.
class GodLevelAccess {
public:
    GodLevelAccess(std::shared_ptr<Thornvale::Bowfolk::Save::GodsSave> save,
                   std::shared_ptr<GodsCollectionInstance> gods);

    // The god's saved level (screens show it + 1); a god without a record gets one at level 0.
    int32_t GetGodLevel(const Thornvale::Bowfolk::GodAsset* god) const;
    // The same over a save, for the services that read levels by name.
    static int32_t ReadOrCreateLevel(Thornvale::Bowfolk::Save::GodsSave& save, const std::string& godName);

    // The saved selected god's index, or -1 when none is selected. A saved index past the god
    // list (the list shrank in an update) counts as none, with one warning per run.
    int32_t GetSelectedGodIndex() const;
    // The selected god, or null.
    const Thornvale::Bowfolk::GodAsset* GetSelectedGod() const;

private:
    std::shared_ptr<Thornvale::Bowfolk::Save::GodsSave> save_;
    std::shared_ptr<GodsCollectionInstance> gods_;
    mutable bool warnedSelection_ = false;
};

}  // namespace Bowfolk
