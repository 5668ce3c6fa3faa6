// The consent package's buttons over a real consent manager and the consent SDK stand-in: the
// consent-settings button shows by the manager's rule and opens one form per tap however often it
// is tapped, an opening that fails reports CMPOpeningFailed, and the link buttons open the
// settings' current links. The start-up step's reset makes the next start-up run a new manager.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/boot/consent_flow_completed.h"
#include "framework/boot/startup_signals.h"
#include "services/consent_social_profile/consent/cmp_opening_failed.h"
#include "services/consent_social_profile/consent/open_cmp_button.h"
#include "services/consent_social_profile/consent/open_gdpr_link_button.h"
#include "services/consent_social_profile/consent/try_show_gdpr_command.h"
#include "services/consent_social_profile/consent/user_consent_manager_instance.h"
#include "tests/services/consent_social_profile/consent/consent_rig.h"

namespace UCM {
namespace {

using Testing::Answers;
using Testing::ConsentRig;
using Testing::MakeButton;
using Testing::NotOwned;

// Taps while the form is opening or open reach no second form: the button waits for the one it
// opened, and is tappable again once that form has been answered.
TEST(OpenCMPButton, TappingTwiceOpensOneForm) {
    // The order of the taps is the point: one opens the form, two come while it is opening and one
    // when it is already on screen. Only the first may get through to the manager.
    ConsentRig rig;
    // Replaces the rig's default "FR" answer, and does so before Start, so that the flow's own
    // lookup gets this one.
    rig.answers.byUrl[rig.settings->GeoIpUrl] = Answers::Body(R"({"country_code":"us"})");
    UserConsentManager& manager = rig.Start(true);
    ASSERT_TRUE(rig.PlayUntil([&] { return rig.finished; }));
    Engine::DiContainer container;
    // The rig owns the manager through a unique_ptr, so the container gets a pointer that will not
    // delete it.
    container.Bind<::Bowfolk::IUserConsentManager>().FromInstance(NotOwned(manager));
    OpenCMPButton* button = MakeButton<OpenCMPButton>(rig, container, "CmpButton");
    rig.Play(2);
    // Whether it shows is the rule above; here it is shown whatever the rig's region says.
    button->gameObject().SetActive(true);

    // Capturing starts only after the start-up flow has finished, so the check below sees just
    // what the taps cause.
    Engine::LogCapture log;
    Engine::Button* tap = button->gameObject().GetComponent<Engine::Button>();
    tap->Press();
    rig.Play(1);
    EXPECT_TRUE(button->inProgress());
    EXPECT_FALSE(tap->interactable()) << "not tappable while the form opens";
    tap->Press();
    // Calls the component directly, past the disabled Engine::Button, so the component's own
    // in-progress guard is tested and not only the button's interactable state.
    button->OpenCMP();
    ASSERT_TRUE(rig.PlayUntil([&] { return rig.ui.Exists("ConsentForm/Window/DenyButton"); }));
    button->OpenCMP();
    EXPECT_FALSE(log.ContainsFragment(Engine::LogLevel::Info,
                                      "Another instance of CMP settings is showing, or preparing to show!"))
        << "the second and third taps never reached the manager";
    // Answering the form is what ends the opening; until then inProgress() stays true and the
    // button stays disabled.
    ASSERT_TRUE(rig.ui.Click("ConsentForm/Window/DenyButton"));
    ASSERT_TRUE(rig.PlayUntil([&] { return !button->inProgress(); }));
    rig.Play(2);
    EXPECT_TRUE(button->gameObject().GetComponent<Engine::Button>()->interactable());
    // In the TCF string each character stands for one purpose and 0 means no consent. Ten zeros
    // show that the Deny tap reached the SDK's stored answer and did not merely close the window.
    EXPECT_EQ(rig.sdk->GetString("IABTCF_PurposeConsents", ""), "0000000000");
}

// A manager whose settings form breaks on every call, while its start flow finishes at once.
// `calls` tells a single failed opening from a repeated one.
class FailingOptions final : public ::Bowfolk::IUserConsentManager {
public:
    void StartFlow(std::function<void()> done, bool) override {
        if (done) done();
    }
    bool NeedShowCmpButton() const override { return true; }
    Engine::Task<void> ShowTermsAndPrivacy(bool, std::string) override { co_return; }
    Engine::Task<void> ShowCmpFromSettings() override {
        ++calls;
        throw std::runtime_error("the options form broke");
        // Never reached, but its presence makes the function a coroutine. The exception therefore
        // goes to the task's promise instead of leaving an ordinary function call.
        co_return;
    }
    int calls = 0;
};

// Checks both halves of the failure path: the signal is raised exactly once, and the button is
// usable again afterwards, so a broken form does not lock the player out of a second attempt.
TEST(OpenCMPButton, AnOpeningThatFailsReportsCMPOpeningFailedOnceAndFreesTheButton) {
    ConsentRig rig;
    auto manager = std::make_shared<FailingOptions>();
    Engine::DiContainer container;
    container.Bind<::Bowfolk::IUserConsentManager>().FromInstance(manager);
    container.signalBus().DeclareSignal<Thornvale::Gdpr::CMPOpeningFailed>();
    int failures = 0;
    const Engine::Connection failed = container.signalBus().Subscribe<Thornvale::Gdpr::CMPOpeningFailed>(
        [&](const Thornvale::Gdpr::CMPOpeningFailed&) { ++failures; });
    OpenCMPButton* button = MakeButton<OpenCMPButton>(rig, container, "CmpButton");
    rig.Play(2);
    button->gameObject().GetComponent<Engine::Button>()->Press();
    rig.Play(3);
    EXPECT_EQ(manager->calls, 1);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(button->inProgress());
    EXPECT_TRUE(button->gameObject().GetComponent<Engine::Button>()->interactable());
}

// Keeps the addresses in the order they were opened and reports success each time, so a test can
// compare the whole sequence.
struct RecordingBrowser final : Platform::IUrlOpener {
    bool OpenURL(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

// The container holds the same settings object as the rig. Changing termsLink after the first
// press and pressing again must give the new link, which shows that the button reads it at press
// time and does not keep the one it was created with.
TEST(OpenGDPRLinkButton, EachLinkButtonOpensItsCurrentLink) {
    ConsentRig rig;
    auto browser = std::make_shared<RecordingBrowser>();
    Engine::DiContainer container;
    container.Bind<UserConsentSettings>().FromInstance(rig.settings);
    container.Bind<Platform::IUrlOpener>().FromInstance(browser);
    rig.settings->termsLink = "https://example.com/terms/v1";
    rig.settings->privacyLink = "https://example.com/privacy/v1";
    Engine::Button* terms = MakeButton<OpenTermsOfUseButton>(rig, container, "Terms")
                                ->gameObject()
                                .GetComponent<Engine::Button>();
    Engine::Button* privacy = MakeButton<OpenPrivacyPolicyButton>(rig, container, "Privacy")
                                  ->gameObject()
                                  .GetComponent<Engine::Button>();
    rig.Play(2);
    terms->Press();
    privacy->Press();
    rig.settings->termsLink = "https://example.com/terms/v2";
    terms->Press();
    EXPECT_EQ(browser->opened,
              (std::vector<std::string>{"https://example.com/terms/v1", "https://example.com/privacy/v1",
                                        "https://example.com/terms/v2"}));
}

// The start-up step takes the process's manager; after its reset the next start-up step makes
// and runs a new one, while without a reset every step shares the first.
TEST(TryShowGDPRCommand, ResetDropsTheManagerSoTheNextStartUpRunsANewOne) {
    // Start() is not called on this rig: the managers come from the factory below, and MakeFlow
    // creates the preferences on first use. Both managers then share those preferences.
    ConsentRig rig;
    rig.answers.byUrl[rig.settings->GeoIpUrl] = Answers::Body(R"({"country_code":"us"})");
    // Raw pointers kept for counting and for comparing identity only. After Reset the first may
    // point to a destroyed manager, so they must not be dereferenced.
    std::vector<UserConsentManager*> made;
    auto instance = std::make_shared<UserConsentManagerInstance>([&] {
        auto manager = std::make_shared<UserConsentManager>(rig.MakeFlow(true));
        made.push_back(manager.get());
        return manager;
    });
    Engine::DiContainer container;
    container.Bind<UserConsentManagerInstance>().FromInstance(instance);
    Engine::SignalBus& bus = container.signalBus();
    bus.DeclareSignal<Thornvale::Gdpr::ConsentFlowCompleted>();
    bus.DeclareSignal<::Bowfolk::TechnicalStepStart>();
    bus.DeclareSignal<::Bowfolk::TechnicalStepFinish>();
    int completed = 0;
    const Engine::Connection counting = bus.Subscribe<Thornvale::Gdpr::ConsentFlowCompleted>(
        [&](const Thornvale::Gdpr::ConsentFlowCompleted&) { ++completed; });

    // Plays one start-up step to its end. The step is passed by reference because it has to stay
    // alive while its task runs across frames; the result is false if the task has not completed
    // within PlayUntil's frame limit.
    const auto startUp = [&](Thornvale::Gdpr::TryShowGDPRCommand& step) {
        Engine::Injector injector(container);
        step.Inject(injector);
        Engine::Task<void> running = step.ExecuteAsync();
        return rig.PlayUntil([&] { return running.IsCompleted(); });
    };
    Thornvale::Gdpr::TryShowGDPRCommand first;
    ASSERT_TRUE(startUp(first));
    EXPECT_EQ(made.size(), 1u);
    EXPECT_EQ(completed, 1);
    // A different command object over the same instance holder: it must reuse the manager already
    // made, so `made` stays at 1 while `completed` goes up to 2.
    Thornvale::Gdpr::TryShowGDPRCommand again;
    ASSERT_TRUE(startUp(again));
    EXPECT_EQ(made.size(), 1u) << "one manager per process";

    // Reset is called on the second command although the first one caused the manager to be made.
    // The manager lives in the shared holder, so either command can drop it.
    again.Reset();
    EXPECT_FALSE(instance->HasInstance());
    again.Reset();  // nothing left to drop
    Thornvale::Gdpr::TryShowGDPRCommand afterReset;
    ASSERT_TRUE(startUp(afterReset));
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(instance->Instance().get(), made.back());
    // One completion for each of the three steps, including the second, which made no manager of
    // its own.
    EXPECT_EQ(completed, 3);
}

}  // namespace
}  // namespace UCM
