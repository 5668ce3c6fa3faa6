#pragma once
#include <memory>
#include <string_view>

#include "engine/di/lifecycle_interfaces.h"

namespace Engine {
class Injector;
}
namespace Thornvale::Shop {
class PurchaseRecordBook;
}
namespace Thornvale::Wallet {
class IWallet;
}

namespace SlingshotGame {

class ISlingshotLevelProgressService;
class ISlingshotLevelProvider;
class ISlingshotUpgradesService;
class LevelStateSaver;

// The move to the mode's next level after a completed one: the coins are wiped, the completed
// level's object states forgotten and the level number, upgrades and distance progress start
// over, as one durable step. The coins live in the
// preferences and the rest in the save, so the wipe carries a record of the move: a start that
// finds the wipe without the move in its save finishes the move instead of leaving an empty
// wallet on the old level.
class SlingshotNextLevelMove final : public Engine::IInitializable {
public:
    // The purchase records' kind of a move; its goods are the new level number.
    static constexpr std::string_view kRecordKind = "SlingshotNextLevel";

    struct Services {
        std::shared_ptr<ISlingshotLevelProvider> LevelProvider;
        std::shared_ptr<ISlingshotLevelProgressService> LevelProgress;
        std::shared_ptr<ISlingshotUpgradesService> Upgrades;
        std::shared_ptr<Thornvale::Wallet::IWallet> Wallet;
        std::shared_ptr<Thornvale::Shop::PurchaseRecordBook> Records;
        // Forgets the completed level's object states (its collected prizes).
        std::shared_ptr<LevelStateSaver> LevelState = nullptr;
    };

    void Inject(Engine::Injector& injector);
    void Use(Services services) { s_ = std::move(services); }
    // Hands the records the way to finish a move cut short.
    void Initialize() override;

    // Coins to 0, the level's object states, progress and upgrades forgotten, the next level
    // number. Tickets and jetpack access stay.
    void MoveToNextLevel();

    // Finishes a recorded move whose level the loaded save lacks; false when the goods do not read.
    bool Recover(std::string_view goods);

private:
    void StartOver(int levelNumber);

    Services s_;
};

}  // namespace SlingshotGame
