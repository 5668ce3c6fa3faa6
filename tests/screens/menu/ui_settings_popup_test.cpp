// The settings popup from its shipped template over a real settings save: the switches show what
// is saved (music only with both volumes, vibration only at 0), each switch the player makes is
// stored and reported once, opening reports nothing, and the consent dialogs open from here.
#include "screens/menu/ui_settings_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/binder.h"
#include "engine/di/signal_bus.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "framework/boot/i_user_consent_manager.h"
#include "framework/game/menu_signals.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/screens_registration.h"
#include "tests/framework/ui/screen_test_world.h"

namespace {

using Bowfolk::UISettingsPopup;
using Thornvale::Bowfolk::Save::SettingsSave;

// A consent manager the test steers: whether the privacy options are offered, and whether their
// form fails.
class ScriptedConsent final : public Bowfolk::IUserConsentManager {
public:
    void StartFlow(std::function<void()> done, bool) override {
        if (done) done();
    }
    bool NeedShowCmpButton() const override { return offerOptions; }
    Engine::Task<void> ShowTermsAndPrivacy(bool fromSettings, std::string language) override {
        calls.push_back(std::string("terms ") + (fromSettings ? "from settings" : "at start") + " '" +
                        language + "'");
        co_return;
    }
    Engine::Task<void> ShowCmpFromSettings() override {
        calls.push_back("privacy options");
        if (optionsFail) throw std::runtime_error("the form needs the network");
        co_return;
    }

    bool offerOptions = false;
    bool optionsFail = false;
    std::vector<std::string> calls;
};

// The consent package's buttons live above the screens: this test stands in for them under their
// names, keeping their fields, so the shipped template loads.
class ConsentButtonStandIn : public Engine::Component {
public:
    void Visit(Engine::FieldVisitor& v) override {
        v.Field("button", button_);
        v.Field("loadingView", loadingView_);
    }

private:
    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::GameObject> loadingView_;
};
class OpenCMPButton final : public ConsentButtonStandIn {
    BOWFOLK_COMPONENT(OpenCMPButton)
};
class OpenPrivacyPolicyButton final : public ConsentButtonStandIn {
    BOWFOLK_COMPONENT(OpenPrivacyPolicyButton)
};
class OpenTermsOfUseButton final : public ConsentButtonStandIn {
    BOWFOLK_COMPONENT(OpenTermsOfUseButton)
};

struct SettingsRig {
    SettingsRig() {
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(w.world);
        Bowfolk::RegisterScreensComponents(registry);
        registry.Register<OpenCMPButton>();
        registry.Register<OpenPrivacyPolicyButton>();
        registry.Register<OpenTermsOfUseButton>();
        save->PrepareInitial();
        w.container.Bind<SettingsSave>().FromInstance(save);
        w.container.Bind<Bowfolk::IUserConsentManager>().FromInstance(consent);
        w.container.signalBus().DeclareSignal<Bowfolk::Signals::SettingsToggle>();
        toggles = w.container.signalBus().Subscribe<Bowfolk::Signals::SettingsToggle>(
            [this](const Bowfolk::Signals::SettingsToggle& s) {
                reported.push_back(s.Name() + (s.Value() ? " on" : " off"));
            });
        ui = &w.Open();
    }
    UISettingsPopup* Show() {
        auto opening = ui->AddScreenAsync<UISettingsPopup>();
        if (!w.Await(opening, 60) || !opening.Result()) return nullptr;
        popup = opening.Result();
        ui->ShowScreen(popup);
        w.world.Step(40);
        return popup;
    }
    Engine::Toggle* Toggle(const char* row) const {
        return popup->transform()
            .Find(std::string("Panel/") + row + "/Toggle")
            ->gameObject()
            .GetComponent<Engine::Toggle>();
    }
    bool Active(const char* path) const { return popup->transform().Find(path)->gameObject().activeSelf(); }

    ScreenTest::ScreenWorld w;
    std::shared_ptr<SettingsSave> save = std::make_shared<SettingsSave>();
    std::shared_ptr<ScriptedConsent> consent = std::make_shared<ScriptedConsent>();
    std::vector<std::string> reported;
    Engine::Connection toggles;
    Thornvale::UI::UIController* ui = nullptr;
    UISettingsPopup* popup = nullptr;
};

TEST(UISettingsPopup, TheSwitchesShowTheSaveAndOpeningReportsNothing) {
    const struct {
        float sfx, music, ambient;
        int32_t taptic;
        bool sfxOn, musicOn, vibrationOn;
    } cases[] = {
        {1, 1, 1, 0, true, true, true},
        {0, 1, 0, -1, false, false, false},
        {1, 0, 1, 5, true, false, false},  // any saved value but 0 reads as off
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sfx << " " << c.music << " " << c.ambient << " " << c.taptic);
        SettingsRig rig;
        rig.save->SetSFXVol(c.sfx);
        rig.save->SetMusicVol(c.music);
        rig.save->SetAmbientVol(c.ambient);
        rig.save->SetTaptic(c.taptic);
        ASSERT_NE(rig.Show(), nullptr);
        EXPECT_EQ(rig.Toggle("SoundRow")->isOn(), c.sfxOn);
        EXPECT_EQ(rig.Toggle("MusicRow")->isOn(), c.musicOn);
        EXPECT_EQ(rig.Toggle("VibrationRow")->isOn(), c.vibrationOn);
        EXPECT_TRUE(rig.reported.empty());
        EXPECT_EQ(rig.save->Taptic(), c.taptic) << "opening writes nothing";
        // Whether the privacy-options button shows is its own component's rule (the consent
        // package's OpenCMPButton tests hold it).
    }
}

TEST(UISettingsPopup, EachSwitchIsStoredAndReportedOnceAndClosingStopsTheReports) {
    SettingsRig rig;
    ASSERT_NE(rig.Show(), nullptr);
    rig.Toggle("MusicRow")->SetIsOn(false);
    EXPECT_EQ(rig.save->MusicVol(), 0.0f);
    EXPECT_EQ(rig.save->AmbientVol(), 0.0f) << "music switches both";
    rig.Toggle("VibrationRow")->SetIsOn(false);
    EXPECT_EQ(rig.save->Taptic(), -1);
    rig.Toggle("VibrationRow")->SetIsOn(true);
    EXPECT_EQ(rig.save->Taptic(), 0);
    rig.Toggle("SoundRow")->SetIsOn(false);
    EXPECT_EQ(rig.save->SFXVol(), 0.0f);
    EXPECT_EQ(rig.reported, (std::vector<std::string>{"music off", "taptic off", "taptic on", "sfx off"}));

    rig.popup->OnCloseClicked();
    rig.Toggle("SoundRow")->SetIsOn(true);
    EXPECT_EQ(rig.reported.size(), 4u) << "the run-time listeners went when closing began";
    EXPECT_EQ(rig.save->SFXVol(), 1.0f) << "the template's switch still stores";
}

TEST(UISettingsPopup, TheTermsWindowOpensFromTheSettingsAndThePopupMakesWayForIt) {
    SettingsRig rig;
    ASSERT_NE(rig.Show(), nullptr);
    const Engine::Ref<UISettingsPopup> held(rig.popup);
    rig.popup->OpenGdpr();
    EXPECT_EQ(rig.consent->calls, (std::vector<std::string>{"terms from settings ''"}));
    rig.w.world.Step(60);
    EXPECT_FALSE(held.Get()) << "shrunk away and closed";
}

// The privacy-options and link buttons carry the consent package's own components: the popup binds
// none of them, so one tap on the privacy-options button reaches the consent manager only through
// its component (never a second time through the popup), and the popup decides no visibility.
TEST(UISettingsPopup, ThePrivacyAndLinkButtonsAreLeftToTheirOwnComponents) {
    for (const bool offered : {false, true}) {
        SCOPED_TRACE(offered ? "options offered" : "options not offered");
        SettingsRig rig;
        rig.consent->offerOptions = offered;
        ASSERT_NE(rig.Show(), nullptr);
        for (const char* path :
             {"Panel/PrivacyButton", "Panel/PrivacyPolicyButton", "Panel/TermsOfUseButton"}) {
            SCOPED_TRACE(path);
            Engine::Transform* button = rig.popup->transform().Find(path);
            ASSERT_NE(button, nullptr);
            EXPECT_NE(button->gameObject().GetComponent<ConsentButtonStandIn>(), nullptr);
            EXPECT_TRUE(rig.Active(path)) << "left as the template has it";
            ASSERT_TRUE(rig.w.driver.Click(std::string("Popup_Settings/") + path));
        }
        rig.w.world.Step(30);
        EXPECT_TRUE(rig.consent->calls.empty()) << "the popup itself calls nothing";
        EXPECT_FALSE(rig.popup->IsClosing());
    }
}

}  // namespace
