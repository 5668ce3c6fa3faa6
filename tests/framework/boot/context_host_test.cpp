/*
 * Loads small JSON scenes and checks when the application-wide context and the scene contexts run,
 * what they inject and when they are disposed. The same installer type is placed in the project
 * template and in the scene with different texts, so the journal tells which context acted. Probe
 * puts itself into a provider held by the application-wide container, which lets the tests compare
 * that provider with the scene through reloads. The last two tests write their own data, one with
 * a provider nobody binds and one without the template.
 */
#include "framework/boot/context_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/binder.h"
#include "engine/di/installer.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "engine/serialization/field_visitor.h"
#include "framework/boot/scene_context_component.h"
#include "framework/commands/mono_provided.h"
#include "framework/commands/provider.h"
#include "tests/framework/boot/boot_test_support.h"

namespace ContextHostTest {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

struct Marker {
    std::string text;
};

// Disposed with its container; notes it.
class Resource final : public Engine::IDisposable {
public:
    void Dispose() override { Journal().push_back("resource disposed"); }
};

// A scene-placed installer: binds a marker with its text, and a disposable resource.
class MarkerInstaller final : public Engine::Component, public Engine::Installer {
    BOWFOLK_COMPONENT(MarkerInstaller)

public:
    void Visit(Engine::FieldVisitor& v) override { v.Field("text", text_); }
    void InstallBindings(Engine::DiContainer& container) override {
        Journal().push_back("install " + text_);
        container.Bind<Marker>().FromInstance(std::make_shared<Marker>(Marker{text_}));
        // No test resolves this resource, so it has to be made eagerly; otherwise there would be
        // nothing to dispose and no line for it.
        container.Bind<Resource>().AsSingle().NonLazy();
    }

private:
    std::string text_;
};

// Binds the provider of Probe in the application-wide container.
class ProbeProviderInstaller final : public Engine::Component, public Engine::Installer {
    BOWFOLK_COMPONENT(ProbeProviderInstaller)

public:
    // Defined further down, after Probe, which its body needs.
    void InstallBindings(Engine::DiContainer& container) override;
};

// Notes, in its Awake, the marker it was injected with.
class Needy final : public Engine::Component {
    BOWFOLK_COMPONENT(Needy)

public:
    // Leaves the marker null when none is bound, and Awake then notes "nothing" instead of
    // failing.
    void Inject(Engine::Injector& in) override { marker_ = in.TryGet<Marker>(); }

protected:
    void Awake() override {
        Journal().push_back("awake with " + (marker_ ? marker_->text : std::string("nothing")));
    }
    void OnDestroy() override { Journal().push_back("needy destroyed"); }

private:
    std::shared_ptr<Marker> marker_;
};

// Registers itself into its provider when injected.
class Probe final : public Thornvale::Core::MonoProvided<Probe> {
    BOWFOLK_COMPONENT(Probe)
};

void ProbeProviderInstaller::InstallBindings(Engine::DiContainer& container) {
    Thornvale::Core::BindProvider<Probe>(container);
}

// The scene and template data name these types, so they must be registered before the first load.
void RegisterTestTypes(Engine::World& world) {
    Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(world);
    registry.Register<MarkerInstaller>();
    registry.Register<ProbeProviderInstaller>();
    registry.Register<Needy>();
    registry.Register<Probe>();
}

class ContextHostFixture : public testing::Test {
protected:
    ContextHostFixture() {
        Journal().clear();
        RegisterTestTypes(w.world);
        // The tests load by position in this list: 0 is Level and 1 is Empty.
        dir.Write("Scenes/BuildSettings.json", R"({"scenes": ["Level", "Empty"]})");
        dir.Write("Scenes/Empty.json", R"({"objects": [{"name": "Nothing"}]})");
        dir.Write("Scenes/Level.json", R"({"objects": [
            {"name": "Context", "components": [{"type": "SceneContext"}, {"type": "MarkerInstaller", "fields": {"text": "scene"}}]},
            {"name": "Needy", "components": [{"type": "Needy"}]},
            {"name": "Probe", "components": [{"type": "Probe"}]}
        ]})");
        // The marker installer sits on a child object, so its line in the journal also shows that
        // installers below the template's root are found.
        dir.Write("ProjectContext.json", R"({"name": "ProjectContext",
            "components": [{"type": "ProbeProviderInstaller"}],
            "children": [{"name": "More", "components": [{"type": "MarkerInstaller", "fields": {"text": "project"}}]}]})");
    }

    // One step completes the load, so on return the scene's context has run and its objects are
    // awake.
    void Load(int index) {
        (void)w.scenes->LoadSceneAsync(index);
        w.world.Step(1);
    }
    // Asks the provider anew on each call, so the result is the probe it holds now, or null when
    // there is none. Needs a project context, hence an earlier Load.
    Probe* ProvidedProbe() {
        return w.contexts->projectContext()
            ->container()
            .Resolve<Thornvale::Core::IProvider<Probe>>()
            ->instance();
    }

    TestSupport::TempAssetDir dir;
    BootTestSupport::BootWorld w{dir.path()};
    Engine::LogCapture capture;
};

TEST_F(ContextHostFixture, ASelfRunningSceneContextInjectsItsSceneBeforeAwake) {
    Load(0);
    // The application-wide context installs first. "awake with scene" shows two things: injection
    // came before Awake, and the scene's marker was preferred to the project's.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"install project", "install scene", "awake with scene"}));
    EXPECT_EQ(w.SceneNames(), (std::vector<std::string>{"Level"}));
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(ContextHostFixture, TheApplicationWideContextRunsOnceAndOutlivesSceneLoads) {
    Load(0);
    Engine::ProjectContext* project = w.contexts->projectContext();
    ASSERT_NE(project, nullptr);
    EXPECT_TRUE(project->isRunning());
    EXPECT_EQ(project->container().Resolve<Marker>()->text, "project");
    // Level is left and loaded again, so its own context is made twice while the application-wide
    // one must stay the same object and install once.
    Load(1);
    Load(0);
    EXPECT_EQ(w.contexts->projectContext(), project);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "install project"), 1);
    EXPECT_NE(w.world.Find("ProjectContext"), nullptr) << "its object survives scene loads";
}

TEST_F(ContextHostFixture, AnUnloadingSceneDisposesItsContextBeforeItsObjectsGo) {
    Load(0);
    // Drops the lines from loading, so that only those of the unload are compared.
    Journal().clear();
    Load(1);
    // The scene's container is disposed while its objects still exist; the other order would let
    // the objects go before the services they were given.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"resource disposed", "needy destroyed"}));
}

TEST_F(ContextHostFixture, AProviderYieldsTheNewObjectAfterASceneReloadAndEmptyOnceItsSceneIsGone) {
    Load(0);
    // Held as a Ref, which turns false when the object is destroyed; a plain pointer could not be
    // tested after the reload.
    Engine::Ref<Probe> first = ProvidedProbe();
    ASSERT_TRUE(first);
    Load(0);  // the same scene again, replacing itself
    EXPECT_FALSE(first) << "the old object went with its scene";
    Probe* second = ProvidedProbe();
    ASSERT_NE(second, nullptr);
    // Being non-null is not enough: the provider must hold the very probe that lives in the
    // reloaded scene.
    EXPECT_EQ(second, w.world.FindObjectOfType<Probe>());
    Load(1);
    // Empty has no probe to take the place of the old one, so the provider must give null and not
    // a destroyed object.
    EXPECT_EQ(ProvidedProbe(), nullptr);
}

TEST(ContextHost, ASceneContextThatFailsIsReportedAndTheSceneStillComesUp) {
    TestSupport::TempAssetDir dir;
    dir.Write("Scenes/BuildSettings.json", R"({"scenes": ["Level"]})");
    // The probe asks for its provider, which nothing binds.
    dir.Write("Scenes/Level.json",
              R"({"objects": [{"name": "Context", "components": [{"type": "SceneContext"}]},
        {"name": "Probe", "components": [{"type": "Probe"}]}]})");
    // This template has no installers, so the probe's request for its provider fails while the
    // scene's context runs.
    dir.Write("ProjectContext.json", R"({"name": "ProjectContext"})");
    BootTestSupport::BootWorld w(dir.path());
    RegisterTestTypes(w.world);
    Engine::LogCapture capture;
    Engine::Log::SetConsoleEnabled(false);
    (void)w.scenes->LoadSceneAsync(0);
    w.world.Step(2);
    Engine::Log::SetConsoleEnabled(true);
    // The failure is logged and goes no further: the scene is still among the loaded ones.
    EXPECT_EQ(w.SceneNames(), (std::vector<std::string>{"Level"}));
    EXPECT_TRUE(capture.ContainsFragment(Engine::LogLevel::Error,
                                         "[ContextHost] The context of scene 'Level' failed to run"));
}

TEST(ContextHost, WithoutItsTemplateTheApplicationWideContextStillRunsAndSaysWhy) {
    TestSupport::TempAssetDir dir;
    dir.Write("Scenes/BuildSettings.json", R"({"scenes": ["Level"]})");
    dir.Write("Scenes/Level.json",
              R"({"objects": [{"name": "Context", "components": [{"type": "SceneContext"}]}]})");
    // ProjectContext.json is deliberately absent from the folder, so the host has no template to
    // make the context's object from.
    BootTestSupport::BootWorld w(dir.path());
    Engine::LogCapture capture;
    Engine::Log::SetConsoleEnabled(false);
    (void)w.scenes->LoadSceneAsync(0);
    w.world.Step(1);
    Engine::Log::SetConsoleEnabled(true);
    // An assertion and not an expectation, because the next check dereferences the pointer.
    ASSERT_NE(w.contexts->projectContext(), nullptr);
    EXPECT_TRUE(w.contexts->projectContext()->isRunning());
    EXPECT_TRUE(capture.Contains(
        Engine::LogLevel::Error,
        "[ContextHost] No application-wide installers: the template 'ProjectContext' could not "
        "be made"));
}

}  // namespace ContextHostTest
