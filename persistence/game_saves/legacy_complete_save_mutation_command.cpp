/*
 * Closes the one-time move of old progress and registers its parts in the container.
 */
#include "persistence/game_saves/legacy_complete_save_mutation_command.h"

#include "engine/di/lifecycle_interfaces.h"
#include "framework/boot/startup_steps/pending_startup_steps.h"
#include "framework/commands/command_type.h"
#include "persistence/saves/save_type_catalogue.h"

namespace Thornvale::Bowfolk::Save {

// Does nothing without a mutator, without old progress or once the move is marked, so later starts
// do not stamp the record or ask for a save again.
void CompleteSaveMutationFromPlayerPrefsCommand::Execute() {
    if (playerPrefsMutator_ && playerPrefsMutator_->HaveOldSave() &&
        !playerPrefsMutator_->MutationCompleted())
        playerPrefsMutator_->CompleteMutation();
}

void BindLegacyMigration(Engine::DiContainer& container) {
    container.Bind<Saves::SaveTypeList>().FromInstance(Saves::SaveTypeList::Of<PlayerPrefsAdapterSaveData>());
    Core::BindCommandReplacement<::Bowfolk::CompleteSaveMutationFromPlayerPrefsStep,
                                 CompleteSaveMutationFromPlayerPrefsCommand>(container);
}

void BindPlayerPrefsMutator(Engine::DiContainer& container) {
    // One instance stands behind all four contracts, so the command sees the same state that was
    // loaded from the save.
    container
        .Bind<PlayerPrefsMutator, Engine::IInitializable, Saves::ISaveable,
              Saves::ISaveableOf<PlayerPrefsAdapterSaveData>>()
        .To<PlayerPrefsMutator>()
        .AsSingle();
}

}  // namespace Thornvale::Bowfolk::Save
