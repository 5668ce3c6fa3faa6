/*
 * Checks FromResourceSettings, which makes a container binding load its object by resource name: a
 * folder, a slash, then the name of the data class among the contracts. A fake loader bound in the
 * container notes the names and returns default objects, so no file is read. Wrong bindings are
 * covered by static assertions at compile time.
 */
#include "framework/commands/binder_extensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/di_container.h"
#include "engine/serialization/field_visitor.h"

namespace BinderExtensionsTest {

using Thornvale::Core::FromResourceSettings;

class IWalletSettings {
public:
    virtual ~IWalletSettings() = default;
    virtual int start() const = 0;
};

struct WalletSettings : IWalletSettings {
    // The fake loader returns default objects, so reading 7 through the interface shows that the
    // loaded object arrived.
    int Start = 7;
    int start() const override { return Start; }
    void Visit(Engine::FieldVisitor& v) { v.Field("Start", Start); }
};

struct NotAnAsset {};

// Serves defaults and notes every name it was asked for.
class FakeLoader : public Engine::IResourceLoader {
public:
    std::shared_ptr<void> LoadResource(const Engine::ResourceRequest& request) override {
        names.push_back(request.name);
        return request.create();
    }
    std::vector<std::string> names;
};

// Turns "does this call compile" into a bool. That works only while the refusal is a constraint on
// the function; an error inside its body would stop the build instead of giving false.
template <typename... Contracts>
concept CanBindSettings = requires(Engine::ContractBinder<Contracts...> binder) {
    FromResourceSettings(binder);
};
static_assert(CanBindSettings<WalletSettings>);
static_assert(CanBindSettings<IWalletSettings, WalletSettings>);
// A binding without a data asset class among its contracts is refused when it is written.
static_assert(!CanBindSettings<NotAnAsset>);
static_assert(!CanBindSettings<IWalletSettings>);

class FromResourceSettingsFixture : public testing::Test {
protected:
    FromResourceSettingsFixture() { container.Bind<Engine::IResourceLoader>().FromInstance(loader); }
    std::shared_ptr<FakeLoader> loader = std::make_shared<FakeLoader>();
    Engine::DiContainer container;
};

TEST_F(FromResourceSettingsFixture, AnEmptyPathLoadsSettingsSlashTheClassName) {
    FromResourceSettings(container.Bind<WalletSettings>());
    container.CreateEagerInstances();  // made when the container starts
    EXPECT_EQ(loader->names, (std::vector<std::string>{"Settings/WalletSettings"}));
    EXPECT_EQ(container.Resolve<WalletSettings>(), container.Resolve<WalletSettings>());
    // The start and two resolves together cause one load, so the object is shared.
    EXPECT_EQ(loader->names.size(), 1u);
}

TEST_F(FromResourceSettingsFixture, AGivenPathComesBeforeTheClassName) {
    // The given path replaces only the folder; the class name is still appended.
    FromResourceSettings(container.Bind<IWalletSettings, WalletSettings>(), "Settings/Wallet");
    EXPECT_EQ(container.Resolve<IWalletSettings>()->start(), 7);
    EXPECT_EQ(loader->names, (std::vector<std::string>{"Settings/Wallet/WalletSettings"}));
    EXPECT_EQ(static_cast<IWalletSettings*>(container.Resolve<WalletSettings>().get()),
              container.Resolve<IWalletSettings>().get());
}

}  // namespace BinderExtensionsTest
