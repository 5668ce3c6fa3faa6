/*
 * Moves state between components and save documents in both directions. Loading takes one list of
 * live components, gives each its record through the injector or a fresh start, then runs the
 * post-load step over that same list and fires the signal last. Saving asks the injector for one
 * record per component, in registration order, and wraps them in a model under a time-stamped
 * header. While loading, a component's exception is caught and logged; while saving, it passes to
 * the caller.
 */
#include "persistence/saves/saver.h"

#include <fmt/core.h>

#include "engine/di/type_name.h"
#include "engine/log/log.h"
#include "persistence/saves/on_post_load.h"
#include "persistence/saves/save_error.h"

namespace Thornvale::Saves {
namespace {

void LogApplyError(const std::string& description) {
    Engine::Log::Error("Critical error occured during save applying");
    Engine::Log::Error(description);
}

}  // namespace

// The bus arrives by reference and is kept as a plain pointer, so it must outlive the saver.
Saver::Saver(std::shared_ptr<ISaveableRegistry> registry, std::shared_ptr<ISaveInjector> injector,
             Engine::SignalBus& signalBus, std::shared_ptr<const Engine::IClock> clock,
             SerializationVersion versions)
    : registry_(std::move(registry)),
      injector_(std::move(injector)),
      signalBus_(&signalBus),
      clock_(std::move(clock)),
      versions_(versions) {}

Engine::DateTime Saver::UtcNow() const {
    return Engine::DateTime(clock_->UtcNowTicks(), Engine::DateTimeKind::Utc);
}

// Catches per component, so a failed fresh start does not stop the loops in LoadFromSaves from
// reaching the rest.
void Saver::PrepareInitialGuarded(ISaveable& saveable) {
    try {
        saveable.PrepareInitial();
    } catch (const std::exception& e) {
        LogApplyError(DescribeError(e));
    }
}

void Saver::PostLoadAll(const std::vector<std::shared_ptr<ISaveable>>& saveables,
                        Engine::TimeSpan timeSinceSave) {
    // One component's failure must not keep the others from their post-load step.
    for (const auto& saveable : saveables) {
        try {
            saveable->OnPostLoad(timeSinceSave, UtcNow());
        } catch (const std::exception& e) {
            LogApplyError(DescribeError(e));
        }
    }
    signalBus_->Fire(OnPostLoad(timeSinceSave, UtcNow()));
}

bool Saver::LoadFromSaves(const SaveData& saveData) {
    const std::vector<std::shared_ptr<ISaveable>> saveables = registry_->Saveables();
    // A document without a result takes the same path as an initial one, which also guards the
    // dereference below. The answer is true because no component refused a record.
    if (saveData.IsInitial() || !saveData.Result()) {
        for (const auto& saveable : saveables) PrepareInitialGuarded(*saveable);
        PostLoadAll(saveables, Engine::TimeSpan::Zero);
        return true;
    }

    const SaveModel& model = *saveData.Result();
    const Engine::DateTime lastSaveTime = model.Header().SaveTimestamp();
    // The list size stands for "nothing failed". With 5 components and a failure at index 2,
    // components 0 and 1 keep their records, 2 to 4 start fresh, the warning counts 2 after the
    // failed one, and the method returns false.
    size_t failedAt = saveables.size();
    for (size_t i = 0; i < saveables.size(); ++i) {
        std::string failure;
        try {
            if (!injector_->TryInjectSaves(model.ComponentsList(), *saveables[i], lastSaveTime))
                failure = fmt::format("Could not insert into {}", Engine::TypeName(typeid(*saveables[i])));
        } catch (const std::exception& e) {
            failure = DescribeError(e);
        }
        if (!failure.empty()) {
            LogApplyError(failure);
            failedAt = i;
            break;
        }
    }
    if (failedAt < saveables.size()) {
        // Whatever half-state the failed component holds must not be written over its stored
        // record, nor may the later ones keep their construction state unseen: all start fresh.
        Engine::Log::Warning("[Saver] {} and the {} components after it start fresh",
                             Engine::TypeName(typeid(*saveables[failedAt])), saveables.size() - failedAt - 1);
        for (size_t i = failedAt; i < saveables.size(); ++i) PrepareInitialGuarded(*saveables[i]);
    }
    // Runs after a failure too, and the freshly started components get the same elapsed time since
    // the stored save as the others.
    PostLoadAll(saveables, UtcNow() - lastSaveTime);
    return failedAt == saveables.size();
}

std::shared_ptr<SaveData> Saver::CreateSave() {
    SerializationHeader header(UtcNow(), versions_.CurrentVersion());
    const std::vector<std::shared_ptr<ISaveable>> saveables = registry_->Saveables();
    SaveModel::Components components;
    components.reserve(saveables.size());
    // An exception from GetSave leaves before any document is built, so the caller gets a full set
    // of records or none.
    for (const auto& saveable : saveables) components.push_back(injector_->GetSave(*saveable));
    return std::make_shared<LocalSaveData>(
        std::make_shared<SaveModel>(header, std::move(components), versions_.CurrentVersion()));
}

}  // namespace Thornvale::Saves
