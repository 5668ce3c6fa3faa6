/*
 * Checks how CheckInternetConnectionCommand holds or releases a command sequence. The fixture
 * binds the Fired signal to that command followed by Next, which counts its runs in a shared
 * Journal, so the count tells whether the sequence got past the check. The tests vary the
 * connection state, the presence of a screen controller and whether the popup's template can be
 * loaded.
 */
#include "framework/ui/check_internet_connection_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/signal_bus.h"
#include "framework/commands/bind_signal_command_to_binder.h"
#include "framework/ui/no_internet_popup.h"
#include "tests/framework/ui/screen_test_world.h"

namespace CheckInternetConnectionCommandTest {

using Thornvale::Core::BindSignalToCommand;
using Thornvale::UI::CheckInternetConnectionCommand;

struct Fired {};
struct Journal {
    int ran = 0;
};
class Next : public Thornvale::Core::LockableCommand {
public:
    void Inject(Engine::Injector& in) { journal_ = in.Get<Journal>(); }

protected:
    void Execute() override { ++journal_->ran; }

private:
    std::shared_ptr<Journal> journal_;
};

struct InternetCommandFixture : testing::Test {
    ScreenTest::ScreenWorld w;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();

    // The signal and the journal are bound before the commands that use them, and
    // CreateEagerInstances comes last, once the whole sequence is bound. Open is left to the
    // tests, since one of them needs a time without a controller.
    InternetCommandFixture() {
        w.container.signalBus().DeclareSignal<Fired>();
        w.container.Bind<Journal>().FromInstance(journal);
        BindSignalToCommand<Fired>(w.container).To<CheckInternetConnectionCommand>().To<Next>();
        w.container.CreateEagerInstances();
    }
    void Fire() { w.container.signalBus().Fire(Fired{}); }
};

TEST_F(InternetCommandFixture, OnlineOrWithoutAControllerTheSequenceGoesOnAtOnce) {
    // Offline on purpose: without a controller there is nothing to show a popup with, so the
    // sequence runs on in spite of the missing connection.
    w.internet->online = false;
    Fire();  // no screen controller registered yet
    EXPECT_EQ(journal->ran, 1);
    w.Open();
    w.internet->online = true;
    Fire();
    EXPECT_EQ(journal->ran, 2);
}

TEST_F(InternetCommandFixture, OfflineTheSequenceWaitsBehindTheBlockingPopupUntilItHides) {
    Thornvale::UI::UIController& c = w.Open();
    w.internet->online = false;
    Fire();
    // Enough frames for the popup to open; the count is still 0 afterwards, so it is the popup
    // that holds the sequence and not a passing delay.
    w.world.Step(40);
    EXPECT_EQ(journal->ran, 0);
    ASSERT_NE(dynamic_cast<Thornvale::UI::NoInternetPopup*>(c.upperScreen()), nullptr);
    // Click returns true because the button was hit, which says nothing about the popup closing;
    // the count below shows that it stayed.
    EXPECT_TRUE(w.driver.Click("Upper/Popup_NoInternet/OkButton"));
    w.world.Step(2);
    EXPECT_EQ(journal->ran, 0) << "still offline: the popup refused";
    w.internet->online = true;
    EXPECT_TRUE(w.driver.Click("Upper/Popup_NoInternet/OkButton"));
    w.world.Step(1);
    EXPECT_EQ(journal->ran, 1);
}

TEST_F(InternetCommandFixture, APopupThatCannotOpenIsLoggedAndReleasesTheSequence) {
    // Takes the popup's template away before the controller opens, so that showing it must fail.
    std::filesystem::remove(w.assets.path() / "UI/Screens/Popup_NoInternet.json");
    w.Open();
    w.internet->online = false;
    Engine::LogCapture log;
    Fire();
    w.world.Step(2);
    // A failed popup must not leave the sequence locked: with nothing on screen to dismiss, Next
    // would never run.
    EXPECT_EQ(journal->ran, 1);
    EXPECT_TRUE(
        log.ContainsFragment(Engine::LogLevel::Error,
                             "[CheckInternetConnectionCommand] The no-internet popup could not be shown:"));
}

}  // namespace CheckInternetConnectionCommandTest
