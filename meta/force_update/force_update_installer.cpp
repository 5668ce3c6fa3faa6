#include "meta/force_update/force_update_installer.h"

#include <memory>

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/lifecycle_interfaces.h"
#include "engine/di/signal_bus.h"
#include "meta/force_update/build_app_version.h"
#include "meta/force_update/force_update_save.h"
#include "meta/force_update/force_update_signals.h"
#include "meta/force_update/force_update_system.h"
#include "persistence/saves/save_type_catalogue.h"
#include "persistence/saves/saveable.h"

namespace Thornvale::ForceUpdate {

namespace {

template <typename Signal>
void Declare(Engine::SignalBus& bus) {
    if (!bus.IsDeclared<Signal>()) bus.DeclareSignal<Signal>();
}

}  // namespace

void ForceUpdateInstaller::BattlePassSceneInstaller::InstallBindings(Engine::DiContainer& container) {
    Engine::SignalBus& bus = container.signalBus();
    Declare<Flow::ShowForceUpdateWindow>(bus);
    Declare<Flow::ClickedUpdateButton>(bus);
    Declare<Flow::ClickedLaterButton>(bus);
    Declare<Flow::GetRewardButton>(bus);

    container.Bind<Saves::SaveTypeList>().FromInstance(Saves::SaveTypeList::Of<ForceUpdateSaveData>());
    container
        .Bind<ForceUpdateSave, Engine::IInitializable, Saves::ISaveable,
              Saves::ISaveableOf<ForceUpdateSaveData>>()
        .To<ForceUpdateSave>()
        .AsSingle();
    container.Bind<ForceUpdateSystem>().To<ForceUpdateSystem>().AsSingle();
    if (!container.HasBinding<IAppVersion>()) container.Bind<IAppVersion>().To<BuildAppVersion>().AsSingle();
}

}  // namespace Thornvale::ForceUpdate
