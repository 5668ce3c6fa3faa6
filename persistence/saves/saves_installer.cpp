/*
 * Tells the container how to build each save service and which commands fill the save steps of the
 * start-up sequence. The factory lambdas run when a service is resolved, not while the bindings
 * are installed, so a factory may ask for something bound further down, as the saver does with the
 * injector. Services that are reached through several interfaces, or that pass data between steps,
 * rely on being single instances. The helpers at the top supply the clock, the time zone and the
 * save directory to those factories.
 */
#include "persistence/saves/saves_installer.h"

#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/io/commit_journal.h"
#include "engine/io/data_directory.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "engine/routines/worker_pool.h"
#include "framework/boot/startup_steps/pending_startup_steps.h"
#include "framework/commands/command_type.h"
#include "persistence/saves/local_save_worker.h"
#include "persistence/saves/on_post_load.h"
#include "persistence/saves/save_context.h"
#include "persistence/saves/save_converter.h"
#include "persistence/saves/save_holder.h"
#include "persistence/saves/save_injector.h"
#include "persistence/saves/save_packer.h"
#include "persistence/saves/save_parser.h"
#include "persistence/saves/save_pipeline.h"
#include "persistence/saves/save_scheduler.h"
#include "persistence/saves/save_settings_loader.h"
#include "persistence/saves/save_worker.h"
#include "persistence/saves/saveable_registry.h"
#include "persistence/saves/saver.h"
#include "persistence/saves/start_processing_saves_command.h"
#include "persistence/saves/try_unblock_saves_command.h"
#include "persistence/saves/wait_and_apply_save_command.h"

namespace Thornvale::Saves {
namespace {

using Engine::Injector;

std::shared_ptr<Engine::IClock> ClockOf(Injector& i) {
    return i.Get<Engine::World>()->sharedClock();
}

// The device zone for conversions on worker threads. A virtual clock's zone is one fixed offset
// that tests change between frames, so a copy of it is taken; a real clock is safe to ask.
Engine::TimeZone WorkerSafeZone(const std::shared_ptr<Engine::IClock>& clock) {
    // The fixed zone keeps the offset that holds now: taken at 7200 seconds, it stays 7200 even if
    // a test moves the clock's zone later. The other zone asks the clock for each instant it
    // converts, and its lambda shares ownership of the clock, so the zone may outlive this call.
    if (clock->IsVirtual()) return Engine::TimeZone::Fixed(clock->UtcOffsetSeconds(clock->UtcNowTicks()));
    return Engine::TimeZone([clock](int64_t utcTicks) { return clock->UtcOffsetSeconds(utcTicks); });
}

// A bound data directory wins. Without one, the location is resolved from the environment and an
// error is logged, since saves may then land somewhere unexpected. If that directory cannot be
// opened, its bare path is returned all the same, so the worker can still be constructed.
std::filesystem::path SaveDirectory(Injector& i) {
    if (auto directory = i.TryGet<Engine::DataDirectory>()) return directory->root();
    const auto choice = Engine::DataDirectory::Resolve(Engine::DataDirectory::InputsFromEnvironment({}));
    Engine::Log::Error("[SavesInstaller] No data directory is bound; saves go to {}", choice.path.string());
    if (auto opened = Engine::DataDirectory::Open(choice)) return opened->root();
    return choice.path;
}

}  // namespace

void SavesInstaller::InstallBindings(Engine::DiContainer& container) {
    // The saver bound below fires this signal at the end of each load.
    container.signalBus().DeclareSignal<OnPostLoad>();

    // Steps 4, 11 and 12 of the start-up sequence, which the framework names by their places.
    Core::BindCommandReplacement<Bowfolk::StartProcessingSavesStep, StartProcessingSavesCommand>(container);
    Core::BindCommandReplacement<Bowfolk::WaitAndApplySaveStep, WaitAndApplySaveCommand>(container);
    // Unblocking comes after applying: a save written earlier would record components that have
    // not yet received their stored records.
    Core::BindCommandReplacement<Bowfolk::TryUnblockSavesStep, TryUnblockSavesCommand>(container);

    // The saver, the parser and the converter all draw on this one instance, so the version
    // written and the oldest version accepted come from the same asset.
    container.Bind<SerializationVersion>()
        .FromMethod([](Injector& i) {
            return SaveSettingsLoader::Load<SerializationVersion>(i, SerializationVersion::kAssetName);
        })
        .AsSingle();
    container.Bind<SaveEncryptionSettings>()
        .FromMethod([](Injector& i) {
            return SaveSettingsLoader::Load<SaveEncryptionSettings>(i, SaveEncryptionSettings::kAssetName);
        })
        .AsSingle();
    // The lists are gathered once, when the catalogue is first built. A module that binds its
    // SaveTypeList after that moment is not in it, so nothing should resolve the catalogue while
    // modules are still installing.
    container.Bind<SaveTypeCatalogue>()
        .FromMethod([](Injector& i) { return std::make_shared<SaveTypeCatalogue>(i.GetAll<SaveTypeList>()); })
        .AsSingle();

    container.Bind<ISaveableRegistry>().To<SaveableRegistry>().AsSingle();
    container.Bind<ISaver>()
        .FromMethod([](Injector& i) {
            return std::make_shared<Saver>(i.Get<ISaveableRegistry>(), i.Get<ISaveInjector>(),
                                           i.container().signalBus(), ClockOf(i),
                                           *i.Get<SerializationVersion>());
        })
        .AsSingle();
    container.Bind<SavePipeline>()
        .FromMethod([](Injector& i) {
            return std::make_shared<SavePipeline>(i.Get<ISavePacker>(), i.Get<ISaveConverter>(),
                                                  i.Get<ISaveParser>(), WorkerSafeZone(ClockOf(i)));
        })
        .AsSingle();
    // Must be single: StartProcessingSavesCommand puts the document in and WaitAndApplySaveCommand
    // waits on it. With separate instances the second would wait on a holder that the first never
    // fills.
    container.Bind<SaveHolder>().AsSingle();
    container.Bind<ISaveContext>().To<SaveContext>().AsSingle();
    container.Bind<ISaveParser>()
        .FromMethod([](Injector& i) {
            auto clock = ClockOf(i);
            return std::make_shared<SaveParser>(i.Get<SaveTypeCatalogue>(), *i.Get<SerializationVersion>(),
                                                clock, WorkerSafeZone(clock));
        })
        .AsSingle();
    container.Bind<ISavePacker>()
        .FromMethod([](Injector& i) {
            return std::make_shared<SavePacker>(*i.Get<SaveEncryptionSettings>(), WorkerSafeZone(ClockOf(i)));
        })
        .AsSingle();
    // Both interfaces lead to one object, so the scheduler that takes save requests is also the
    // one ticked late in the frame. Preferences are optional here, and the world is passed as a
    // plain pointer, which does not keep it alive.
    container.Bind<ISaveScheduler, Engine::ILateTickable>()
        .To<SaveScheduler>()
        .FromMethod([](Injector& i) {
            return std::make_shared<SaveScheduler>(i.Get<ISaveContext>(), i.Get<ISaveWorker>(),
                                                   i.Get<ISaver>(), i.TryGet<Engine::Prefs>(),
                                                   i.Get<Engine::World>().get());
        })
        .AsSingle();
    // Reading, writing and recovery share one worker and therefore one directory.
    // StartProcessingSavesCommand also casts ISaveIoWorker back to this concrete type to find the
    // file name for its development dump.
    container.Bind<ISaveIoWorker, ISaveIoReader, ISaveIoWriter, ISaveIoRecovery>()
        .To<LocalSaveWorker>()
        .FromMethod([](Injector& i) {
            return std::make_shared<LocalSaveWorker>(
                SaveDirectory(i), i.Get<Engine::World>()->GetOrCreateSystem<Engine::WorkerPool>());
        })
        .AsSingle();
    container.Bind<ISaveWorker>()
        .FromMethod([](Injector& i) {
            auto io = i.Get<ISaveIoWriter>();
            // The journal sits beside the save, where the preferences are too.
            std::optional<Engine::CommitJournal> journal;
            // The location has to be read before io is moved into the worker below. A save at
            // "data/save.dat" puts the journal in "data"; an empty location leaves the optional
            // unset, and the worker is built without a journal.
            if (const std::filesystem::path location = io->Location(); !location.empty())
                journal.emplace(location.parent_path());
            return std::make_shared<SaveWorker>(
                std::move(io), SaveWorker::Packing(i.Get<ISaveParser>(), i.Get<ISavePacker>()),
                &i.Get<Engine::World>()->GetOrCreateSystem<Engine::WorkerPool>(), std::move(journal));
        })
        .AsSingle();

    // Built when the container starts, after every module has bound its save types.
    container.Bind<ISaveInjector>()
        .FromMethod([](Injector& i) {
            // Registration finishes before the injector is returned, so no service receives one
            // that does not know its save types yet.
            auto injector = std::make_shared<SaveInjector>(i.Get<SaveTypeCatalogue>());
            injector->AutoRegisterSaves();
            return injector;
        })
        .AsSingle()
        .NonLazy();
    container.Bind<ISaveConverter>()
        .FromMethod([](Injector& i) {
            auto converter = std::make_shared<SaveConverter>();
            // The minimum version is read once, when the converter is built, and passed on as a
            // plain number.
            converter->AddConverter(std::make_shared<Converter::DropOlderSavesConverter>(
                i.Get<SerializationVersion>()->MinimumVersion()));
            return converter;
        })
        .AsSingle();
}

}  // namespace Thornvale::Saves
