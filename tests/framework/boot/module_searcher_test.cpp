/*
 * Runs ModuleSearcher over catalogs built by hand and checks which modules it keeps, in what
 * order, and the log line it writes. A catalog takes classes with an optional discovery key; the
 * search keeps those whose platform and build masks fit, orders them by priority and then by key,
 * and hands them back as owned instances. The tests tell modules apart by their type.
 */
#include "framework/boot/module_searcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/type_name.h"
#include "engine/log/log.h"
#include "framework/boot/module_installer.h"

namespace ModuleSearcherTest {

using Thornvale::Core::BuildType;
using Thornvale::Core::ModuleCatalog;
using Thornvale::Core::ModuleSearcher;
using Thornvale::Core::PlatformType;
using Thornvale::Core::Priority;

// Each argument list is a class of its own, so modules 1 and 2 are separate catalog entries with
// separate names, and priorities and masks vary without a handwritten class for each case.
template <int N, Priority P = Priority::Simple, PlatformType Platform = PlatformType::Any,
          BuildType Build = BuildType::Any>
class Module : public Thornvale::Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer&) override {}
    BuildType supportedBuildType() const override { return Build; }
    PlatformType supportedPlatformType() const override { return Platform; }
    Priority priority() const override { return P; }
};

// Only the class registered itself is a module: a subclass of a module is not.
class DerivedModule : public Module<99> {};

std::vector<std::string> NamesOf(
    const std::vector<std::unique_ptr<Thornvale::Core::IModuleInstaller>>& modules) {
    std::vector<std::string> names;
    // The dereference matters: typeid of the polymorphic object gives the class that was made,
    // while typeid of the pointer would give the same type for every module.
    for (const auto& m : modules) names.push_back(Engine::TypeName(typeid(*m)));
    return names;
}

template <typename T>
std::string Name() {
    return Engine::TypeName<T>();
}

// Template arguments cannot be chosen at run time, so each case in the table carries the address
// of its own instantiation of this function.
template <PlatformType P, BuildType B>
void AddMasked(ModuleCatalog& catalog) {
    catalog.Add<Module<1, Priority::Simple, P, B>>();
}

struct MaskCase {
    const char* label;
    void (*add)(ModuleCatalog&);
    bool kept;
};

// GoogleTest finds this by argument-dependent lookup and prints the label for a case instead of
// the raw bytes of the struct.
void PrintTo(const MaskCase& c, std::ostream* os) {
    *os << c.label;
}

class MaskFilter : public testing::TestWithParam<MaskCase> {};

// One module is registered, so the result holds one or none. Bits decide, not names: WebGL is
// expected to be kept, while Editor and IOS are not.
TEST_P(MaskFilter, KeepsWhatHasTheReleaseAndAndroidBits) {
    ModuleCatalog catalog;
    GetParam().add(catalog);
    Engine::LogCapture capture;
    EXPECT_EQ(ModuleSearcher(catalog).FindActiveModules().size(), GetParam().kept ? 1u : 0u);
}

// The platform rows leave the build at Any and the build rows leave the platform at Any, so each
// row turns on one mask alone. The labels also become test name suffixes, so they must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Masks, MaskFilter,
    testing::Values(MaskCase{"Editor", &AddMasked<PlatformType::Editor, BuildType::Any>, false},
                    MaskCase{"IOS", &AddMasked<PlatformType::IOS, BuildType::Any>, false},
                    MaskCase{"Android", &AddMasked<PlatformType::Android, BuildType::Any>, true},
                    MaskCase{"WebGL", &AddMasked<PlatformType::WebGL, BuildType::Any>, true},
                    MaskCase{"Mobile", &AddMasked<PlatformType::Mobile, BuildType::Any>, true},
                    MaskCase{"AnyPlatform", &AddMasked<PlatformType::Any, BuildType::Any>, true},
                    MaskCase{"DebugOnly", &AddMasked<PlatformType::Any, BuildType::Debug>, false},
                    MaskCase{"ReleaseOnly", &AddMasked<PlatformType::Any, BuildType::Release>, true}),
    [](const testing::TestParamInfo<MaskCase>& p) { return std::string(p.param.label); });

// Priority decides first: Highest with key 40 comes before High with key 1. Within Simple the keys
// 10, 20, 25 and 30 give modules 1, 2, 8 and 3, then module 7, which has no key. Low comes last in
// spite of its key 5.
TEST(ModuleSearcher, OrdersByPriorityAndKeepsDiscoveryOrderForEqualPriorities) {
    ModuleCatalog catalog;
    // Registered out of discovery order on purpose: the discovery keys decide, not the calls.
    catalog.Add<Module<3>>(30);
    catalog.Add<Module<4, Priority::Low>>(5);
    catalog.Add<Module<1>>(10);
    catalog.Add<Module<5, Priority::Highest>>(40);
    catalog.Add<Module<2>>(20);
    catalog.Add<Module<6, Priority::High>>(1);
    catalog.Add<Module<7>>();  // unlisted: after every listed module of its priority
    catalog.Add<Module<8>>(25);

    Engine::LogCapture capture;
    const auto modules = ModuleSearcher(catalog).FindActiveModules();
    EXPECT_EQ(NamesOf(modules), (std::vector<std::string>{
                                    Name<Module<5, Priority::Highest>>(), Name<Module<6, Priority::High>>(),
                                    Name<Module<1>>(), Name<Module<2>>(), Name<Module<8>>(),
                                    Name<Module<3>>(), Name<Module<7>>(), Name<Module<4, Priority::Low>>()}));
}

TEST(ModuleSearcher, WritesTheModuleLineWithTheKeptModulesOnly) {
    ModuleCatalog catalog;
    catalog.Add<Module<1>>(1);
    // Dropped by its platform mask, so the line must join modules 1 and 3 with a single separator.
    catalog.Add<Module<2, Priority::Simple, PlatformType::IOS>>(2);
    catalog.Add<Module<3>>(3);
    Engine::LogCapture capture;
    (void)ModuleSearcher(catalog).FindActiveModules();
    EXPECT_EQ(capture.Lines(Engine::LogLevel::Info),
              (std::vector<std::string>{"<color=green>Active modules ordered by priority: " +
                                        Name<Module<1>>() + ", " + Name<Module<3>>() + " </color>"}));
}

TEST(ModuleSearcher, WithNoModulesTheLineListsNothing) {
    ModuleCatalog catalog;
    Engine::LogCapture capture;
    EXPECT_TRUE(ModuleSearcher(catalog).FindActiveModules().empty());
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Info,
                                 "<color=green>Active modules ordered by priority:  </color>"));
}

TEST(ModuleSearcher, FindsOnlyRegisteredClassesAndEachOnce) {
    ModuleCatalog catalog;
    catalog.Add<Module<99>>(1);
    catalog.Add<Module<99>>(2);  // a second registration of the same class is ignored
    Engine::LogCapture capture;
    const auto modules = ModuleSearcher(catalog).FindActiveModules();
    ASSERT_EQ(modules.size(), 1u);
    // Compares the exact class; a dynamic_cast to the registered class would accept its subclass
    // too.
    EXPECT_EQ(typeid(*modules[0]), typeid(Module<99>));
    EXPECT_EQ(dynamic_cast<DerivedModule*>(modules[0].get()), nullptr);
}

}  // namespace ModuleSearcherTest
