/*
 * Checks that the late initializer calls LateInitialize once on each service bound by the time it
 * was resolved, in binding order. The services report to a shared Journal.
 */
#include "framework/boot/late_initializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "framework/boot/late_initializable_installer.h"

namespace LateInitializerTest {

using Thornvale::Core::ILateInitializable;
using Thornvale::Core::ILateInitializer;

struct Journal {
    std::vector<std::string> lines;
};

template <int N>
class Service : public ILateInitializable {
public:
    explicit Service(Engine::Injector& in) : journal_(in.Get<Journal>()) {}
    void LateInitialize() override { journal_->lines.push_back("late " + std::to_string(N)); }

private:
    std::shared_ptr<Journal> journal_;
};

// Service 2 is bound before service 1 so that an order by number would fail the comparison.
TEST(LateInitializer, CallsEveryServiceBoundWhenItWasMadeOnceInBindingOrder) {
    Engine::DiContainer container;
    auto journal = std::make_shared<Journal>();
    container.Bind<Journal>().FromInstance(journal);
    container.Install<Thornvale::Core::LateInitializableInstaller>();
    // Bound under two contracts, the interface and its own class, yet "late 2" may appear only
    // once.
    container.Bind<ILateInitializable, Service<2>>().To<Service<2>>().AsSingle();
    container.Bind<ILateInitializable>().To<Service<1>>().AsSingle();

    // The installer ran before the services were bound, and they are still found, because the list
    // is taken here.
    auto initializer = container.Resolve<ILateInitializer>();
    EXPECT_EQ(container.Resolve<ILateInitializer>(), initializer);  // one shared instance
    // Bound after the initializer was made: not part of this run.
    container.Bind<ILateInitializable>().To<Service<3>>().AsSingle();
    initializer->Initialize();
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"late 2", "late 1"}));
}

}  // namespace LateInitializerTest
