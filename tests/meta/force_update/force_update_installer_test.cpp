// The update module as the module system installs it: its four signals, one save record and one
// deciding system shared by everyone who asks, and the running version a test may set first.
#include "meta/force_update/force_update_installer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"
#include "framework/boot/module_searcher.h"
#include "meta/force_update/build_app_version.h"
#include "meta/force_update/force_update_save.h"
#include "meta/force_update/force_update_signals.h"
#include "meta/force_update/force_update_system.h"
#include "persistence/saves/saveable.h"
#include "tests/persistence/saves/saves_only_game.h"

namespace {

namespace ForceUpdate = Thornvale::ForceUpdate;
using Installer = ForceUpdate::ForceUpdateInstaller::BattlePassSceneInstaller;

TEST(ForceUpdateInstaller, IsAModuleOfEveryBuildAndPlatformAtTheDefaultPriority) {
    Installer installer;
    // The product platform is tested as a bit within the supported set, and the line after it pins
    // the whole set, so narrowing the platforms fails here.
    EXPECT_TRUE(Thornvale::Core::HasBit(installer.supportedPlatformType(),
                                        Thornvale::Core::ModuleSearcher::kProductPlatform));
    EXPECT_EQ(installer.supportedPlatformType(), Thornvale::Core::PlatformType::Any);
    EXPECT_EQ(installer.supportedBuildType(), Thornvale::Core::BuildType::Any);
    EXPECT_EQ(installer.priority(), Thornvale::Core::Priority::Simple);
    EXPECT_EQ(installer.moduleInitializer(), nullptr);
}

TEST(ForceUpdateInstaller, DeclaresTheFourSignalsAndBindsOneSaveAndOneSystem) {
    SaveTesting::SaveFolders folders;
    // The installer runs as the game's binding callback, so its bindings are tested together with
    // the save machinery that has to find the record.
    SaveTesting::SavesOnlyGame game(folders.player(), folders.assets.path(),
                                    [](Engine::DiContainer& c) { Installer().InstallBindings(c); });
    ASSERT_TRUE(game.started);
    Engine::DiContainer& container = game.container();
    Engine::SignalBus& bus = container.signalBus();
    EXPECT_TRUE(bus.IsDeclared<ForceUpdate::Flow::ShowForceUpdateWindow>());
    EXPECT_TRUE(bus.IsDeclared<ForceUpdate::Flow::ClickedUpdateButton>());
    EXPECT_TRUE(bus.IsDeclared<ForceUpdate::Flow::ClickedLaterButton>());
    EXPECT_TRUE(bus.IsDeclared<ForceUpdate::Flow::GetRewardButton>());

    auto save = container.Resolve<ForceUpdate::ForceUpdateSave>();
    auto system = container.Resolve<ForceUpdate::ForceUpdateSystem>();
    ASSERT_NE(save, nullptr);
    ASSERT_NE(system, nullptr);
    // A second resolve must give the same object, otherwise two callers could hold systems of
    // their own.
    EXPECT_EQ(container.Resolve<ForceUpdate::ForceUpdateSystem>(), system);
    EXPECT_EQ(&system->Save(), save.get()) << "the system decides over the bound record";
    // The record is reached as its own type, as the typed saveable and in the list of all
    // saveables, and each must lead to the same address. With a second instance the system could
    // change one record while another was saved.
    EXPECT_EQ(container.Resolve<Thornvale::Saves::ISaveableOf<ForceUpdate::ForceUpdateSaveData>>().get(),
              save.get());
    // The list may hold other saveables as well, so the record is looked for by address and not by
    // position or count.
    bool registered = false;
    for (const auto& saveable : container.ResolveAll<Thornvale::Saves::ISaveable>())
        registered = registered || saveable.get() == save.get();
    EXPECT_TRUE(registered);
    // No version was bound beforehand here, so the installer supplies the build's own.
    EXPECT_NE(dynamic_cast<const ForceUpdate::BuildAppVersion*>(
                  container.Resolve<ForceUpdate::IAppVersion>().get()),
              nullptr);
    // No config asset in this game: the defaults decide, and never prompt.
    std::string target;
    // The target is filled in even when the answer is false, which is how the default minimum can
    // be read here.
    EXPECT_FALSE(system->ShouldShowUpdate(target));
    EXPECT_EQ(target, "0.0.0");
}

TEST(ForceUpdateInstaller, KeepsARunningVersionThatIsBoundAlready) {
    Engine::DiContainer container;
    auto version = std::make_shared<ForceUpdate::FixedAppVersion>("0.9");
    // Bound ahead of InstallBindings, since the installer only leaves alone what it finds already
    // there. The check below compares pointers, so an equal version in a new object would not
    // pass.
    container.Bind<ForceUpdate::IAppVersion>().FromInstance(version);
    Installer().InstallBindings(container);
    EXPECT_EQ(container.Resolve<ForceUpdate::IAppVersion>(), version);
}

}  // namespace
