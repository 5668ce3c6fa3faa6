/*
 * Runs an AppInstaller over small catalogues built in the tests and checks the order in which
 * modules are read, injected and installed. The modules write their calls to one journal, which
 * the tests compare as a whole, so a missing, repeated or reordered call fails them. The fixture
 * empties the journal, binds a marker for the modules to be given, and puts the installer into a
 * project context that it then runs.
 */
#include "framework/boot/app_installer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/project_context.h"
#include "engine/log/log.h"
#include "framework/boot/initializers_holder.h"
#include "framework/boot/module_installer.h"

namespace AppInstallerTest {

using Thornvale::Core::IModuleInitializer;
using Thornvale::Core::ModuleCatalog;
using Thornvale::Core::Priority;

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

struct Marker {
    std::string text;
};

template <int N>
class Initializer : public IModuleInitializer {
public:
    Engine::Task<void> Prepare() override { return Engine::Task<void>::CompletedTask(); }
};

// Notes when it is injected and installed, what it was given, and how often its initializer is read.
template <int N, bool WithInitializer = false, Priority P = Priority::Simple>
class Module : public Thornvale::Core::ModuleInstaller {
public:
    // The marker arrives through Inject, so a module installed before its injection would note
    // "install 1" without the "marked" at the end.
    void InstallBindings(Engine::DiContainer& container) override {
        Journal().push_back("install " + std::to_string(N) + (marker_ ? " " + marker_->text : ""));
        // The id keeps this empty marker apart from the plain one bound in Run, so installing
        // module 3 does not change the "marked" that module 1 is given next.
        container.Bind<Marker>()
            .WithId("module" + std::to_string(N))
            .FromInstance(std::make_shared<Marker>());
    }
    // The entry is made before the null return, so reads of modules without an initializer are
    // counted too.
    std::shared_ptr<IModuleInitializer> moduleInitializer() override {
        Journal().push_back("initializer " + std::to_string(N));
        if (!WithInitializer) return nullptr;
        return std::make_shared<Initializer<N>>();
    }
    Priority priority() const override { return P; }

protected:
    void Inject(Engine::Injector& injector) override {
        Journal().push_back("inject " + std::to_string(N));
        marker_ = injector.TryGet<Marker>();
    }

private:
    std::shared_ptr<Marker> marker_;
};

// Writes nothing to the journal, so a test sees it only through the exception and through what is
// absent after it.
class Failing : public Thornvale::Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer&) override { throw std::runtime_error("broken module"); }
};

class AppInstallerFixture : public testing::Test {
protected:
    // The journal is a static that outlives the fixture, and without this the entries of an
    // earlier test would be compared as well.
    void SetUp() override { Journal().clear(); }

    // Runs a project context whose only installer is an AppInstaller over the catalogue.
    void Run(const ModuleCatalog& catalog) {
        GameObject* go = world.CreateGameObject("ProjectContext");
        installer = go->AddComponent<Thornvale::Core::AppInstaller>();
        installer->SetCatalog(catalog);
        // Bound before the run, because the modules ask for it while the context is running.
        context.container().Bind<Marker>().FromInstance(std::make_shared<Marker>(Marker{"marked"}));
        context.AddInstaller(*installer);
        context.Run();
    }

    using GameObject = Engine::GameObject;
    Engine::World world;
    Engine::ProjectContext context{world};
    Thornvale::Core::AppInstaller* installer = nullptr;
    Engine::LogCapture capture;
};

TEST_F(AppInstallerFixture, InjectsThenInstallsEachModuleInOrderAfterReadingEveryInitializerOnce) {
    ModuleCatalog catalog;
    // Added as 2, 1, 3 but expected as 3, 1, 2: the highest priority goes first, and the two of
    // equal priority follow the number passed to Add, not the order of the calls.
    catalog.Add<Module<2>>(2);
    catalog.Add<Module<1, true>>(1);
    catalog.Add<Module<3, true, Priority::Highest>>(3);
    Run(catalog);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"initializer 3", "initializer 1", "initializer 2",
                                                   "inject 3", "install 3 marked", "inject 1",
                                                   "install 1 marked", "inject 2", "install 2 marked"}));
    ASSERT_EQ(installer->modules().size(), 3u);
}

TEST_F(AppInstallerFixture, HoldsTheNonEmptyInitializersInModuleOrder) {
    ModuleCatalog catalog;
    catalog.Add<Module<1, true>>(1);
    catalog.Add<Module<2>>(2);
    catalog.Add<Module<3, true, Priority::Highest>>(3);
    Run(catalog);
    const auto initializers =
        context.container().Resolve<Thornvale::Core::InitializersHolder>()->ModuleInitializers();
    // Module 2 returns null and is left out, so three modules give two initializers, with 3 ahead
    // of 1 by priority.
    ASSERT_EQ(initializers.size(), 2u);
    EXPECT_EQ(typeid(*initializers[0]), typeid(Initializer<3>));
    EXPECT_EQ(typeid(*initializers[1]), typeid(Initializer<1>));
}

TEST_F(AppInstallerFixture, AFailingModuleStopsTheRestAndTheFailureLeavesTheRun) {
    ModuleCatalog catalog;
    catalog.Add<Module<1>>(1);
    catalog.Add<Failing>(2);
    catalog.Add<Module<3>>(3);
    EXPECT_THROW(Run(catalog), std::runtime_error);
    // All initializers are read before the first injection, which is why "initializer 3" is
    // present although module 3 is never injected or installed.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"initializer 1", "initializer 3", "inject 1", "install 1 marked"}));
}

}  // namespace AppInstallerTest
