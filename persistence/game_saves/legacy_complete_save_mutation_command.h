#pragma once
#include <memory>

#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "framework/commands/lockable_command.h"
#include "persistence/game_saves/legacy_player_prefs_mutator.h"

namespace Thornvale::Bowfolk::Save {

// Start-up step 14: once the save is applied and saving is unblocked, marks the move of old
// key-value progress done, so later starts never read the old keys again. Never holds the sequence.
class CompleteSaveMutationFromPlayerPrefsCommand final : public Core::LockableCommand {
public:
    void Inject(Engine::Injector& injector) { playerPrefsMutator_ = injector.TryGet<PlayerPrefsMutator>(); }
    explicit CompleteSaveMutationFromPlayerPrefsCommand(std::shared_ptr<PlayerPrefsMutator> mutator = nullptr)
        : playerPrefsMutator_(std::move(mutator)) {}

protected:
    void Execute() override;

private:
    std::shared_ptr<PlayerPrefsMutator> playerPrefsMutator_;
};

// Binds the migration into the application container: the mutator's save-data class and step 14
// of the start-up sequence. The mutator itself is bound with BindPlayerPrefsMutator in its place
// among the save components, since registration order is the order of the save document; the
// components that read old keys may come before it (see LegacySaveableComponent).
void BindLegacyMigration(Engine::DiContainer& container);

// Binds the mutator as a save component: single, as itself and its save contracts.
void BindPlayerPrefsMutator(Engine::DiContainer& container);

}  // namespace Thornvale::Bowfolk::Save
