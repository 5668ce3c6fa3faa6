/*
 * Runs the consent window from opening to its end on a world without a display, clicking and
 * reading it by object path. Opening returns a task that stays pending while the window is up;
 * accepting, closing or destroying the window completes it, and the tests play a few frames before
 * they check that. The outcome is then read from the service's last-accepted flag and from the
 * preferences. The test and the service work on the same settings, texts, context and preferences.
 */
#include "services/consent_social_profile/consent/gdpr_window_service.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "engine/serialization/json.h"
#include "engine/serialization/json_reader.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_driver.h"
#include "platform/device/i_device_language.h"
#include "platform/device/i_url_opener.h"
#include "services/consent_social_profile/consent/consent_registration.h"
#include "services/consent_social_profile/consent/gdpr_window_controller.h"
#include "services/consent_social_profile/consent/user_consent_context.h"
#include "services/consent_social_profile/consent/user_consent_localization.h"
#include "services/consent_social_profile/consent/user_consent_settings.h"
#include "tests/engine/assets/temp_asset_dir.h"
#include "tests/engine/io/temp_directory.h"

namespace UCM {
namespace {

using Engine::LogLevel;

// German is the default here, so a window opened without a language of its own shows the German
// texts.
struct Device final : Platform::IDeviceLanguage {
    std::string language = "de", region = "AT";
    std::string Language() const override { return language; }
    std::string Region() const override { return region; }
};

struct Opener final : Platform::IUrlOpener {
    std::vector<std::string> opened;
    bool OpenURL(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

// The window service over the shipped template and texts, on a headless world.
class GdprWindowServiceTest : public ::testing::Test {
protected:
    // The members, the service among them, are built before this body runs. The body therefore
    // fills the objects behind the shared pointers that the service was given; assigning a new
    // pointer here could leave the service with the old, empty object.
    GdprWindowServiceTest() {
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(world);
        Engine::RegisterEngineComponents(registry);
        RegisterConsentComponents(registry);
        Engine::AssetStore& store = world.GetOrCreateSystem<Engine::AssetStore>();
        store.SetRoot(TestSupport::DataSource());
        const Engine::JsonAsset asset = store.ReadJson(UserConsentLocalization::kAssetName);
        EXPECT_TRUE(asset && Engine::ReadJsonText(asset.document->dump(), *texts));
        texts->Prepare(device);
        settings->companyName = "Bowfolk";
        settings->termsLink = "https://example.com/terms";
        settings->privacyLink = "https://example.com/privacy";
    }
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) world.Frame();
    }
    // Opens a second store on the same file, so it sees what was saved to disk and not values that
    // exist only in the memory of prefs.
    std::unique_ptr<Engine::Prefs> Stored() const {
        return std::make_unique<Engine::Prefs>(dir.path() / "prefs.json");
    }

    // Declaration order matters: the directory comes first because prefs takes its path, and the
    // service comes last because it takes the objects above it. Destruction runs the other way, so
    // the directory outlives the members that use it.
    Engine::Testing::TempDirectory dir{"bowfolk-gdpr"};
    Engine::World world;
    Engine::UiDriver ui{world};
    Device device;
    std::shared_ptr<Opener> opener = std::make_shared<Opener>();
    std::shared_ptr<UserConsentSettings> settings = std::make_shared<UserConsentSettings>();
    std::shared_ptr<UserConsentLocalization> texts = std::make_shared<UserConsentLocalization>();
    std::shared_ptr<Engine::Prefs> prefs = std::make_shared<Engine::Prefs>(dir.path() / "prefs.json");
    std::shared_ptr<UserConsentContext> context = std::make_shared<UserConsentContext>(
        VersionNumber(6, 2, 0), prefs, std::make_shared<Engine::VirtualClock>());
    GdprWindowService service{{settings, texts, context, opener, &world}};
};

TEST_F(GdprWindowServiceTest, AcceptingTheStartUpWindowStoresTheConsentAndTheTermsVersion) {
    Engine::LogCapture log;
    auto shown = service.ShowTermsAndRecordAcceptance();
    // Five frames are enough for the window to become visible; after three it is still
    // transparent.
    Play(5);
    EXPECT_EQ(ui.ReadText("GDPRWindow/Window/Panel/Header"), "Nutzungsbedingungen und Datenschutz");
    EXPECT_NE(ui.ReadText("GDPRWindow/Window/Panel/Description").find("Willkommen bei Bowfolk!"),
              std::string::npos);
    EXPECT_EQ(ui.ReadText("GDPRWindow/Window/Panel/AcceptButton/Label"), "Akzeptieren");
    ASSERT_TRUE(ui.Click("GDPRWindow/Window/Panel/PrivacyButton"));
    ASSERT_TRUE(ui.Click("GDPRWindow/Window/Panel/TermsButton"));
    EXPECT_EQ(opener->opened,
              (std::vector<std::string>{"https://example.com/privacy", "https://example.com/terms"}));
    // Opening the links is not an answer, so the wait goes on.
    EXPECT_FALSE(shown.IsCompleted());
    ASSERT_TRUE(ui.Click("GDPRWindow/Window/Panel/AcceptButton"));
    Play(2);
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_TRUE(service.LastGdprWindowAccepted());
    EXPECT_FALSE(ui.Exists("GDPRWindow"));
    const auto stored = Stored();
    // The default of -1 cannot be mistaken for a stored answer, so a missing key fails the check.
    EXPECT_EQ(stored->GetInt("cons", -1), 1);
    EXPECT_EQ(stored->GetString("constpver"), "1.0");
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "[Ombrel User Consent Manager] GDPR window is shown! Wait for confirmation"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[Ombrel User Consent Manager] GDPR consent received!"));
}

TEST_F(GdprWindowServiceTest, TheCloseHandlerRunsOnceWhateverEndsTheWindow) {
    // The language passed here wins over the device's German, as the English header shows.
    auto shown = service.ShowGdprWindow(false, "en-US");
    Play(5);
    Engine::Ref<GDPRWindowController> window = service.activeWindow();
    ASSERT_TRUE(window.Get());
    EXPECT_EQ(ui.ReadText("GDPRWindow/Window/Panel/Header"), "Terms of Use and Privacy Policy");
    window->Accept();
    // The second Accept and the Close come before another frame runs, while the window object can
    // still be reached. They must do no harm after the first Accept has ended the window.
    window->Accept();
    window->Close();
    Play(2);
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_FALSE(service.activeWindow().Get());
}

TEST_F(GdprWindowServiceTest, AWindowDestroyedFromOutsideEndsTheWaitAndStoresNothing) {
    Engine::LogCapture log;
    auto shown = service.ShowTermsAndRecordAcceptance();
    Play(2);
    ASSERT_TRUE(service.activeWindow().Get());
    // Neither Accept nor Close is called here, so the service has to notice by itself that the
    // window is gone, or the task would stay pending.
    Engine::Destroy(&service.activeWindow()->gameObject());
    Play(2);
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_FALSE(service.LastGdprWindowAccepted());
    EXPECT_FALSE(prefs->HasKey("cons"));
    EXPECT_FALSE(prefs->HasKey("constpver"));
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "[Ombrel User Consent Manager] GDPR window closed without acceptance "
                             "(destroyed); consent not recorded."));
}

TEST_F(GdprWindowServiceTest, OnlyAWindowFromTheSettingsClosesFromOutsideAndItStoresNothing) {
    Engine::LogCapture log;
    EXPECT_FALSE(service.CloseGdprWindow());
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "[Ombrel User Consent Manager] GDPR window controller not initialized!"));
    auto startUp = service.ShowGdprWindow(false, "");
    Play(2);
    EXPECT_FALSE(service.CloseGdprWindow());
    EXPECT_TRUE(log.Contains(
        LogLevel::Info, "[Ombrel User Consent Manager] Active GDPR window was not opened from settings!"));
    EXPECT_TRUE(service.activeWindow().Get()) << "the start-up window stays open";
    service.activeWindow()->Accept();
    Play(2);
    // Removes whatever the start-up part left behind, so the check for "cons" below speaks only of
    // the window from the settings.
    prefs->DeleteAll();
    auto fromSettings = service.ShowGdprWindow(true, "");
    Play(2);
    service.activeWindow()->Accept();
    Play(2);
    EXPECT_TRUE(fromSettings.IsCompleted());
    EXPECT_TRUE(service.LastGdprWindowAccepted());
    EXPECT_FALSE(prefs->HasKey("cons")) << "a window from the settings stores nothing";
    // The flag is still true from the acceptance just before. Closing this window has to turn it
    // back to false, or an old yes would be taken for a new one.
    auto again = service.ShowGdprWindow(true, "");
    Play(2);
    EXPECT_TRUE(service.CloseGdprWindow());
    Play(2);
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_FALSE(service.LastGdprWindowAccepted());
}

TEST_F(GdprWindowServiceTest, TheWindowStaysInvisibleForItsFirstFrames) {
    auto shown = service.ShowGdprWindow(false, "");
    // No frame has run yet: the window object exists as soon as the call returns, and its alpha is
    // already 0.
    Engine::GameObject* root = ui.Find("GDPRWindow");
    ASSERT_NE(root, nullptr);
    Engine::CanvasGroup* group = root->GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha(), 0.0f);
    Play(3);
    EXPECT_EQ(group->alpha(), 0.0f);
    Play(2);
    EXPECT_EQ(group->alpha(), 1.0f);
}

}  // namespace
}  // namespace UCM
