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
#include "engine/ui/toggle.h"
#include "framework/boot/i_user_consent_manager.h"
#include "framework/game/menu_signals.h"
#include "framework/ui/no_internet_popup.h"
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

struct SettingsRig {
    SettingsRig() {
        Bowfolk::RegisterScreensComponents(Engine::ComponentRegistry::Of(w.world));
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
        EXPECT_FALSE(rig.Active("Panel/PrivacyButton")) << "the consent service does not ask for it";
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

// The privacy options form needs the network: when it fails the settings stay, and an offline
// device is told so.
TEST(UISettingsPopup, AFailingPrivacyFormLeavesTheSettingsOpenAndOfflineShowsTheNoInternetPopup) {
    SettingsRig rig;
    rig.consent->offerOptions = true;
    rig.consent->optionsFail = true;
    rig.w.internet->online = false;
    ASSERT_NE(rig.Show(), nullptr);
    EXPECT_TRUE(rig.Active("Panel/PrivacyButton"));
    const Engine::Ref<UISettingsPopup> held(rig.popup);
    rig.popup->OpenCMP();
    rig.w.world.Step(60);
    EXPECT_EQ(rig.consent->calls, (std::vector<std::string>{"privacy options"}));
    ASSERT_TRUE(held.Get());
    EXPECT_FALSE(held->IsClosing());
    Thornvale::UI::NoInternetPopup* offline = nullptr;
    EXPECT_TRUE(rig.ui->TryGetActiveScreen(offline));

    rig.consent->optionsFail = false;
    rig.popup->OpenCMP();
    rig.w.world.Step(60);
    EXPECT_FALSE(held.Get()) << "a shown form takes the settings' place";
}

}  // namespace
