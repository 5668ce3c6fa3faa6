/*
 * Checks the container's rules for making, finding, sharing and releasing objects, mostly through
 * small classes that count or record what happens to them. Requests go through Resolve and its
 * variants, and the classes fetch their own dependencies from an Injector, in the constructor or
 * in an Inject method. Tests of order compare complete event lists. Tests of failures check both
 * the exception and the logged message, since the container is expected to give both.
 */
#include "engine/di/di_container.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/di/di_exception.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"

namespace DiContainerTest {

using Engine::DiContainer;
using Engine::ExtraArg;
using Engine::Injector;

// Counts what the container makes, so scopes can be told apart.
struct Counter {
    int made = 0;
};

class Service {
public:
    // Each construction raises the shared count, so the number of objects made can be read from
    // outside. A Counter has to be bound first.
    explicit Service(Injector& injector) : counter(injector.Get<Counter>()) { ++counter->made; }
    std::shared_ptr<Counter> counter;
};

class IFirst {
public:
    virtual ~IFirst() = default;
    virtual int First() const = 0;
};
class ISecond {
public:
    virtual ~ISecond() = default;
    virtual int Second() const = 0;
};
// Two bases with data, so the second contract sits at a different address than the object.
class Both : public IFirst, public ISecond {
public:
    int First() const override { return 1; }
    int Second() const override { return 2; }
    int payload = 7;
};

TEST(DiContainer, ScopesDecideWhetherEachSourceMakesOneObjectOrMany) {
    // One row for each pairing of source and scope; shared tells whether two requests should give
    // the same object.
    struct Case {
        const char* name;
        std::function<void(DiContainer&)> bind;
        bool shared;
    };
    const std::vector<Case> cases = {
        {"new, single", [](DiContainer& c) { c.Bind<Service>().AsSingle(); }, true},
        {"new, transient", [](DiContainer& c) { c.Bind<Service>().AsTransient(); }, false},
        {"new, default scope", [](DiContainer& c) { c.Bind<Service>(); }, false},
        {"method, single",
         [](DiContainer& c) {
             c.Bind<Service>()
                 .FromMethod([](Injector& in) { return std::make_shared<Service>(in); })
                 .AsSingle();
         },
         true},
        {"method, transient",
         [](DiContainer& c) {
             c.Bind<Service>().FromMethod([](Injector& in) { return std::make_shared<Service>(in); });
         },
         false},
    };
    for (const Case& test : cases) {
        // Puts the row's name into any failure message, as the checks are the same for all rows.
        SCOPED_TRACE(test.name);
        DiContainer container;
        auto counter = std::make_shared<Counter>();
        container.Bind<Counter>().FromInstance(counter);
        test.bind(container);
        EXPECT_EQ(counter->made, 0) << "nothing is made before it is asked for";
        auto a = container.Resolve<Service>();
        auto b = container.Resolve<Service>();
        EXPECT_EQ(a == b, test.shared);
        // For "new, single" the count stays 1 after two requests; for "new, transient" it reaches
        // 2.
        EXPECT_EQ(counter->made, test.shared ? 1 : 2);
        EXPECT_EQ(a->counter, counter);
    }
}

TEST(DiContainer, OneBindingUnderSeveralContractsSharesOneObjectSeenThroughEach) {
    DiContainer container;
    container.Bind<IFirst, ISecond, Both>().To<Both>().AsSingle();
    auto both = container.Resolve<Both>();
    auto first = container.Resolve<IFirst>();
    auto second = container.Resolve<ISecond>();
    EXPECT_EQ(first.get(), static_cast<IFirst*>(both.get()));
    EXPECT_EQ(second.get(), static_cast<ISecond*>(both.get()));
    // Compared as raw addresses, since comparing typed pointers would convert one to the other's
    // type first and hide the shift between the base and the object.
    EXPECT_NE(static_cast<void*>(second.get()), static_cast<void*>(both.get()));
    EXPECT_EQ(first->First() + second->Second(), 3);

    // The helpers bind the listed interfaces, with or without the class itself.
    DiContainer helpers;
    helpers.BindInterfacesTo<Both, IFirst, ISecond>().AsSingle();
    EXPECT_EQ(helpers.Resolve<ISecond>()->Second(), 2);
    EXPECT_FALSE(helpers.HasBinding<Both>());
    // Adds a second binding of IFirst to this container, so from here on a plain request for
    // IFirst would be ambiguous; the check below asks for Both.
    helpers.BindInterfacesAndSelfTo<Both, IFirst>().AsSingle();
    EXPECT_EQ(helpers.Resolve<Both>()->payload, 7);
}

TEST(DiContainer, InstancesAreUsedAsGivenAndReferencesAreNotKeptAlive) {
    DiContainer container;
    auto owned = std::make_shared<Both>();
    Both local;
    container.Bind<IFirst>().FromInstance(owned);
    container.Bind<ISecond>().FromInstance(local);
    EXPECT_EQ(container.Resolve<IFirst>().get(), static_cast<IFirst*>(owned.get()));
    // One count is the local variable and one the binding; the pointer returned by the request
    // above is already gone.
    EXPECT_EQ(owned.use_count(), 2) << "the binding shares the instance";
    auto byReference = container.Resolve<ISecond>();
    EXPECT_EQ(byReference.get(), static_cast<ISecond*>(&local));
    // A count of 0 means a pointer that owns nothing, so it does not keep the local object alive.
    EXPECT_EQ(byReference.use_count(), 0) << "a reference is not owned by the container";
    // Instances stay instances whatever scope the chain asks for.
    container.Bind<Both>().FromInstance(owned).AsTransient();
    EXPECT_EQ(container.Resolve<Both>(), owned);
}

TEST(DiContainer, FactoriesMayTakeTheInjectorAndMayReturnValues) {
    DiContainer container;
    // A chain may be split over statements.
    auto counter = container.Bind<Counter>();
    // The factory returns a plain value, which the container has to place in a shared object
    // itself.
    counter.FromMethod([] { return Counter{41}; });
    counter.AsSingle();
    container.Bind<IFirst>().FromMethod([](Injector& in) {
        // Raises the same single that the test reads later: 41 becomes 42. A second Counter made
        // for the test's own request would still show 41.
        ++in.Get<Counter>()->made;
        return std::make_shared<Both>();
    });
    EXPECT_EQ(container.Resolve<IFirst>()->First(), 1);
    EXPECT_EQ(container.Resolve<Counter>()->made, 42);

    // The return type is Both, so the message names that class although ISecond was asked for.
    container.Bind<ISecond>().FromMethod([] { return std::shared_ptr<Both>(); });
    Engine::LogCapture log;
    EXPECT_THROW(container.Resolve<ISecond>(), Engine::DiException);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "[DiContainer] The binding of DiContainerTest::Both gave nothing"));
}

struct Recorder {
    std::vector<std::string> events;
};
template <int N>
class Eager {
public:
    // Making the object is the event; nothing else has to be called on it.
    explicit Eager(Injector& in) { in.Get<Recorder>()->events.push_back("eager " + std::to_string(N)); }
};

TEST(DiContainer, EagerBindingsAreMadeAtStartInBindingOrderAndOnlyOnce) {
    DiContainer container;
    auto recorder = std::make_shared<Recorder>();
    container.Bind<Recorder>().FromInstance(recorder);
    container.Bind<Eager<1>>().AsSingle().NonLazy();
    container.Bind<Eager<2>>().AsSingle();
    container.Bind<Eager<3>>().AsTransient().NonLazy();
    EXPECT_TRUE(recorder->events.empty());
    container.CreateEagerInstances();
    // 2 is a single but not eager, so it is still unmade.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"eager 1", "eager 3"}));
    container.CreateEagerInstances();
    container.Bind<Eager<4>>().AsSingle().NonLazy();
    container.CreateEagerInstances();
    // The repeated call adds nothing for 1 and 3, not even for the transient one; just 4, bound in
    // between, is new.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"eager 1", "eager 3", "eager 4"}));
    container.Resolve<Eager<1>>();
    EXPECT_EQ(recorder->events.size(), 3u) << "an eager single is the one later requests get";
}

TEST(DiContainer, MissingAmbiguousAndIncompleteBindingsAreLoggedProgrammingErrors) {
    DiContainer container;
    Engine::LogCapture log;
    EXPECT_EQ(container.TryResolve<IFirst>(), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << "optional injection is quiet";

    EXPECT_THROW(container.Resolve<IFirst>(), Engine::DiException);
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Error, "[DiContainer] No binding for DiContainerTest::IFirst"));

    container.Bind<IFirst>();  // an interface with nothing behind it
    EXPECT_THROW(container.Resolve<IFirst>(), Engine::DiException);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error,
                                     "The binding of DiContainerTest::IFirst is incomplete"));

    container.Bind<ISecond>().To<Both>();
    container.Bind<ISecond>().To<Both>();
    // TryResolve is quiet about an absent binding, but two candidates are an error even there.
    EXPECT_THROW(container.TryResolve<ISecond>(), Engine::DiException);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "DiContainerTest::ISecond has 2 bindings"));
    EXPECT_EQ(container.ResolveAll<ISecond>().size(), 2u);
}

TEST(DiContainer, IdentifiersSeparateBindingsOfOneContract) {
    DiContainer container;
    container.Bind<Counter>().FromInstance(std::make_shared<Counter>(Counter{1}));
    container.Bind<Counter>().WithId("left").FromInstance(std::make_shared<Counter>(Counter{2}));
    // The identifier may also come after the source in the chain.
    container.Bind<Counter>().FromInstance(std::make_shared<Counter>(Counter{3})).WithId("right");
    // The bindings with identifiers do not take part here; if they did, three candidates would
    // make this request ambiguous.
    EXPECT_EQ(container.Resolve<Counter>()->made, 1);
    EXPECT_EQ(container.ResolveId<Counter>("left")->made, 2);
    EXPECT_EQ(container.ResolveId<Counter>("right")->made, 3);
    EXPECT_EQ(container.TryResolveId<Counter>("middle"), nullptr);
    EXPECT_EQ(container.ResolveAll<Counter>().size(), 1u) << "lists hold the bindings without identifier";
}

// Has no constructor taking an Injector, so it is made by default and receives its dependency
// through Inject afterwards.
class NeedsCounter {
public:
    void Inject(Injector& in) { counter = in.Get<Counter>(); }
    std::shared_ptr<Counter> counter;
};

TEST(DiContainer, ChildrenFallBackToParentsAndParentsNeverSeeChildren) {
    DiContainer parent;
    DiContainer child(&parent);
    auto parentCounter = std::make_shared<Counter>(Counter{1});
    auto childCounter = std::make_shared<Counter>(Counter{2});
    parent.Bind<Counter>().FromInstance(parentCounter);
    // Bound in the parent, where just the counter with 1 is visible. If the asking container
    // supplied dependencies, this single would depend on which child asked first.
    parent.Bind<NeedsCounter>().AsSingle();
    child.Bind<IFirst>().To<Both>().AsSingle();

    EXPECT_EQ(child.Resolve<Counter>(), parentCounter);
    EXPECT_EQ(parent.TryResolve<IFirst>(), nullptr);
    // Bound after the child has already answered with the parent's counter, so the earlier answer
    // must not be remembered.
    child.Bind<Counter>().FromInstance(childCounter);
    EXPECT_EQ(child.Resolve<Counter>(), childCounter) << "the nearest binding wins";
    // A parent's binding takes its dependencies from the parent, whoever asks.
    EXPECT_EQ(child.Resolve<NeedsCounter>()->counter, parentCounter);
    // Each container answers for itself and its own bus.
    EXPECT_EQ(child.Resolve<DiContainer>().get(), &child);
    EXPECT_EQ(child.Resolve<Engine::SignalBus>().get(), &child.signalBus());
    EXPECT_EQ(child.signalBus().parent(), &parent.signalBus());
}

template <int N>
class Listed : public IFirst {
public:
    int First() const override { return N; }
};

TEST(DiContainer, ListsHoldParentsBindingsFirstThenEachContainersInBindingOrder) {
    DiContainer root;
    DiContainer middle(&root);
    DiContainer leaf(&middle);
    // The bindings are made out of order across the three containers, so the expected list cannot
    // come from the order of these statements.
    leaf.Bind<IFirst>().To<Listed<5>>();
    root.Bind<IFirst>().To<Listed<1>>();
    middle.Bind<IFirst>().To<Listed<3>>();
    root.Bind<IFirst, ISecond>().To<Both>();
    middle.Bind<IFirst>().To<Listed<4>>();
    leaf.Bind<IFirst>().To<Listed<6>>();

    auto values = [](const std::vector<std::shared_ptr<IFirst>>& list) {
        std::vector<int> out;
        for (const auto& item : list) out.push_back(item->First());
        return out;
    };
    // The root gives 1 from Listed<1> and another 1 from Both; the middle adds 3 and 4, the leaf 5
    // and 6.
    EXPECT_EQ(values(leaf.ResolveAll<IFirst>()), (std::vector<int>{1, 1, 3, 4, 5, 6}));
    EXPECT_EQ(values(leaf.ResolveAll<IFirst>(Engine::Lookup::Local)), (std::vector<int>{5, 6}));
    Injector injector(middle);
    // Asked from the middle, the list takes in the root but not the leaf below.
    EXPECT_EQ(values(injector.GetAll<IFirst>()), (std::vector<int>{1, 1, 3, 4}));
    // No bindings give an empty list, not an error.
    EXPECT_TRUE(root.ResolveAll<Counter>().empty());
}

struct Signal {
    virtual ~Signal() = default;
    int value = 0;
};
struct SpecialSignal : Signal {};

// A command-like class: one constructor argument from the extra arguments, the rest injected.
class Command {
public:
    // Members are initialized in the order of their declaration, so signal asks before again and
    // takes the extra argument; again then meets what is left.
    explicit Command(Injector& in) : signal(in.TryGet<Signal>()), again(in.TryGet<Signal>()) {}
    // Runs after the constructor, when the argument offered under both types has already been used
    // up by signal.
    void Inject(Injector& in) {
        special = in.TryGet<SpecialSignal>();
        helper = in.Get<NeedsCounter>();
    }
    std::shared_ptr<Signal> signal;
    std::shared_ptr<Signal> again;
    std::shared_ptr<SpecialSignal> special;
    std::shared_ptr<NeedsCounter> helper;
};
class AsksForSignal {
public:
    void Inject(Injector& in) { signal = in.TryGet<Signal>(); }
    std::shared_ptr<Signal> signal;
};

TEST(DiContainer, InstantiateOffersExtraArgumentsFirstAndOnlyOnce) {
    DiContainer container;
    auto bound = std::make_shared<Signal>();
    bound->value = 1;
    container.Bind<Signal>().FromInstance(bound);
    container.Bind<Counter>().AsSingle();
    container.Bind<NeedsCounter>();
    container.Bind<AsksForSignal>();

    auto fired = std::make_shared<SpecialSignal>();
    fired->value = 2;
    // Offers one object under two types, in place of the bound Signal.
    auto command = container.Instantiate<Command>(ExtraArg::Of<Signal, SpecialSignal>(fired));
    EXPECT_EQ(command->signal.get(), static_cast<Signal*>(fired.get()));
    EXPECT_EQ(command->again, bound) << "a used argument no longer answers";
    EXPECT_EQ(command->special, nullptr) << "one argument, used once, whichever of its types asked";
    // The helper is made from its binding, and its counter is the container's single.
    EXPECT_EQ(command->helper->counter, container.Resolve<Counter>());

    // Offered under its run-time class only, a base request does not match it.
    auto byClass = container.Instantiate<Command>(ExtraArg::Of<SpecialSignal>(fired));
    // The SpecialSignal is a Signal by inheritance, but matching goes by the listed types, so the
    // bound one answers.
    EXPECT_EQ(byClass->signal, bound);
    EXPECT_EQ(byClass->special, fired);

    // Arguments are for the new object, not for what it depends on; unused ones are fine.
    auto plain = container.Instantiate<AsksForSignal>(std::make_shared<Counter>());
    EXPECT_EQ(plain->signal, bound);
    auto copy = container.Instantiate<AsksForSignal>(ExtraArg::Value(Signal{}));
    // The bound signal has 1, so 0 shows that the value passed in was used.
    EXPECT_EQ(copy->signal->value, 0);
}

// Declared ahead because the two classes name each other.
class Loop;
class Chicken {
public:
    void Inject(Injector& in) { in.Get<Loop>(); }
};
class Loop {
public:
    void Inject(Injector& in) { in.Get<Chicken>(); }
};

TEST(DiContainer, DependencyCyclesAreReportedInsteadOfRecursingForever) {
    DiContainer container;
    container.Bind<Chicken>().AsSingle();
    // Keeps hold of the binding itself so that it can be removed later in the test.
    const Engine::Detail::Binding& loop = container.Bind<Loop>().AsSingle().binding();
    Engine::LogCapture log;
    // Making Chicken injects it, which asks for Loop, whose injection asks for the Chicken still
    // being made.
    EXPECT_THROW(container.Resolve<Chicken>(), Engine::DiException);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error,
                                     "Circular dependency: making DiContainerTest::Chicken"));
    // The failed attempt leaves the bindings usable once the cycle is broken.
    container.Unbind(loop);
    // A ready instance does not need a Chicken, so the chain ends here. The old binding had to go
    // first, or Loop would have two.
    container.Bind<Loop>().FromInstance(std::make_shared<Loop>());
    EXPECT_NE(container.Resolve<Chicken>(), nullptr);
}

template <int N>
class Disposable : public Engine::IDisposable {
public:
    // Keeps its own share of the recorder, so Dispose does not have to ask the container.
    void Inject(Injector& in) { recorder = in.Get<Recorder>(); }
    void Dispose() override { recorder->events.push_back("dispose " + std::to_string(N)); }
    std::shared_ptr<Recorder> recorder;
};

// Asks the container for a service while it disposes, as a service saving on shutdown would.
class SavesOnDispose : public Engine::IDisposable {
public:
    void Inject(Injector& in) { container = &in.container(); }
    // Works only if the container still answers requests while it is disposing its objects.
    void Dispose() override { container->Resolve<Recorder>()->events.push_back("saved"); }
    DiContainer* container = nullptr;
};

TEST(DiContainer, DisposesWhatItMadeNewestFirstAndThenRefusesRequests) {
    auto recorder = std::make_shared<Recorder>();
    auto given = std::make_shared<Disposable<0>>();
    // Set by hand so that a disposal of this object, which the container did not make, would show
    // up as "dispose 0".
    given->recorder = recorder;
    std::shared_ptr<Disposable<5>> kept;
    {
        DiContainer container;
        container.Bind<Recorder>().FromInstance(recorder);
        container.Bind<Disposable<0>>().FromInstance(given);
        container.Bind<Disposable<1>>().AsSingle();
        container.Bind<Disposable<2>>().AsSingle();
        container.Bind<Disposable<3>>().AsSingle().NonLazy();
        container.Bind<Disposable<4>>().AsTransient();
        container.Bind<SavesOnDispose>().AsSingle().NonLazy();
        container.CreateEagerInstances();  // 3, saves
        container.Resolve<Disposable<2>>();
        container.Resolve<Disposable<1>>();
        container.Resolve<Disposable<4>>();  // dropped at once: nothing to dispose later
        // Instantiate needs no binding, yet the object is disposed with the container. It is held
        // here so that it is still alive by then.
        kept = container.Instantiate<Disposable<5>>();
        container.Resolve<Disposable<2>>();  // a single is made once, disposed once
        container.Dispose();
        // The order of making was 3, the saving one, 2, 1, 5, and this is its reverse. 4 was
        // dropped before, and 0 came from outside.
        EXPECT_EQ(recorder->events,
                  (std::vector<std::string>{"dispose 5", "dispose 1", "dispose 2", "saved", "dispose 3"}));
        // A second call must do nothing, so the count stays at 5.
        container.Dispose();
        EXPECT_EQ(recorder->events.size(), 5u);

        Engine::LogCapture log;
        EXPECT_THROW(container.Resolve<Recorder>(), Engine::DiException);
        EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "disposed container"));
    }
    EXPECT_EQ(recorder->events.size(), 5u) << "the destructor does not dispose twice";
    // The binding's share is gone, which leaves the test's own pointer.
    EXPECT_EQ(given.use_count(), 1) << "bindings are released on dispose";
}

TEST(DiContainer, ReleasesItsObjectsOnDisposeNewestFirst) {
    auto order = std::make_shared<std::vector<int>>();
    struct Tracked {
        Tracked(std::shared_ptr<std::vector<int>> o, int n) : order(std::move(o)), id(n) {}
        // Writes from the destructor, so the list shows when an object really goes away, not when
        // some Dispose method is called.
        ~Tracked() { order->push_back(id); }
        std::shared_ptr<std::vector<int>> order;
        int id;
    };
    struct A : Tracked {
        explicit A(Injector& in) : Tracked(in.Get<std::vector<int>>(), 1) {}
    };
    struct B : Tracked {
        explicit B(Injector& in) : Tracked(in.Get<std::vector<int>>(), 2) {}
    };
    DiContainer container;
    container.Bind<std::vector<int>>().FromInstance(order);
    container.Bind<A>().AsSingle();
    container.Bind<B>().AsSingle();
    // The results are not kept, so the container is the last owner of both objects. B is made
    // before A, against the binding order, so newest first means A with 1, then B with 2.
    container.Resolve<B>();
    container.Resolve<A>();
    container.Dispose();
    // The list can still be read because the test holds its own share of it.
    EXPECT_EQ(*order, (std::vector<int>{1, 2}));
}

}  // namespace DiContainerTest
