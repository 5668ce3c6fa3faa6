/*
 * Builds everything a consent manager needs around one world and leaves the shared pieces public,
 * so a test can change settings or network answers and then look at the results. Start() makes a
 * manager over a flow from MakeFlow(), which in turn takes its surroundings from Environment().
 * Nothing advances by itself: Play() and PlayUntil() step the world and then the SDK. One SDK
 * object serves as the consent form's backend and as the shared preferences, so an answer given in
 * the form is what the flow and the Firebase manager read. MakeButton() and NotOwned() let button
 * tests join the same world.
 */
#pragma once
// A consent flow over the real consent SDK stand-in, the shipped terms window and a network that
// answers from a table, on a headless world the test steps frame by frame.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/io/prefs.h"
#include "engine/routines/task_completion_source.h"
#include "engine/scene/component_registry.h"
#include "engine/serialization/json_reader.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_driver.h"
#include "platform/analytics/firebase.h"
#include "platform/consent/consent_sdk_stand_in.h"
#include "platform/device/i_device_language.h"
#include "platform/device/i_reachability.h"
#include "platform/device/i_url_opener.h"
#include "services/consent_social_profile/consent/consent_flow.h"
#include "services/consent_social_profile/consent/consent_registration.h"
#include "services/consent_social_profile/consent/firebase_consent_manager.h"
#include "services/consent_social_profile/consent/gdpr_window_service.h"
#include "services/consent_social_profile/consent/user_consent_context.h"
#include "services/consent_social_profile/consent/user_consent_localization.h"
#include "services/consent_social_profile/consent/user_consent_manager.h"
#include "services/consent_social_profile/consent/user_consent_settings.h"
#include "tests/engine/assets/temp_asset_dir.h"
#include "tests/engine/io/temp_directory.h"

namespace UCM::Testing {

struct Network final : Platform::IReachability {
    Platform::NetworkReachability state = Platform::NetworkReachability::ReachableViaLocalAreaNetwork;
    Platform::NetworkReachability internetReachability() override { return state; }
};

// The device region is US while the rig's default network answer is FR, so the two sources of a
// country can be told apart.
struct English final : Platform::IDeviceLanguage {
    std::string Language() const override { return "en"; }
    std::string Region() const override { return "US"; }
};

struct NoBrowser final : Platform::IUrlOpener {
    bool OpenURL(const std::string&) override { return true; }
};

// Firebase's consent call: refuses while `startingCalls` is above 0, as Firebase does while it
// starts, then records what it was given.
struct FirebaseConsent final : Platform::IFirebaseConsent {
    // Counts down by one per refused call: with 2, the first two calls throw and the third is
    // recorded.
    int startingCalls = 0;
    std::vector<std::map<Platform::FirebaseConsentType, Platform::FirebaseConsentStatus>> applied;
    void SetConsent(
        const std::map<Platform::FirebaseConsentType, Platform::FirebaseConsentStatus>& consent) override {
        if (startingCalls > 0) {
            --startingCalls;
            throw Platform::FirebaseNotInitialized();
        }
        applied.push_back(consent);
    }
    // Looks only at the latest call. It is false when nothing was applied, and also when the call
    // left a type out: three granted types are not enough, all four must be there.
    bool AllGranted() const {
        if (applied.empty()) return false;
        for (const auto& [type, status] : applied.back())
            if (status != Platform::FirebaseConsentStatus::Granted) return false;
        return applied.back().size() == 4;
    }
};

// The network's answers by address; an address it has none for never answers.
struct Answers {
    std::map<std::string, Platform::HttpGetResult> byUrl;
    std::vector<std::string> asked;
    // The returned function refers to this object, so Answers must stay in place while a flow can
    // still ask. Entries added to `byUrl` later count for later requests.
    ConsentHttpGet Get() {
        return [this](std::string url, double) -> Engine::Task<Platform::HttpGetResult> {
            // Recorded before the lookup, so a request that gets no answer is listed too.
            asked.push_back(url);
            if (const auto at = byUrl.find(url); at != byUrl.end())
                return Engine::Task<Platform::HttpGetResult>::FromResult(at->second);
            // The source is kept in `pending`, so the request stays open, as on a network that
            // hangs, and a test can still complete it by hand.
            Engine::TaskCompletionSource<Platform::HttpGetResult> never;
            pending.push_back(never);
            return never.task();
        };
    }
    static Platform::HttpGetResult Body(std::string body) {
        Platform::HttpGetResult result;
        result.ok = true;
        result.status = 200;
        result.body = std::move(body);
        return result;
    }
    std::vector<Engine::TaskCompletionSource<Platform::HttpGetResult>> pending;
};

class ConsentRig {
public:
    // With no `data` the rig makes a temporary directory and owns it. With a path it uses that one
    // and does not own it, so stored answers can be carried from one rig to another.
    explicit ConsentRig(Platform::ConsentStandInSettings sdkSettings = {},
                        const std::filesystem::path& data = {})
        : dir_(data.empty() ? std::make_unique<Engine::Testing::TempDirectory>("bowfolk-consent") : nullptr),
          dataDir_(data.empty() ? dir_->path() : data) {
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(world);
        Engine::RegisterEngineComponents(registry);
        RegisterConsentComponents(registry);
        Engine::AssetStore& store = world.GetOrCreateSystem<Engine::AssetStore>();
        store.SetRoot(TestSupport::DataSource());
        // The store's root has to be set before this read. If the asset is missing, the texts keep
        // their defaults and are still prepared for the device language.
        const Engine::JsonAsset asset = store.ReadJson(UserConsentLocalization::kAssetName);
        if (asset) Engine::ReadJsonText(asset.document->dump(), *texts);
        texts->Prepare(english);
        // Default answers put the player in a listed country: "FR" is found in the list as "fr". A
        // test that wants another region replaces the entry before the flow starts.
        answers.byUrl[settings->GeoIpUrl] = Answers::Body(R"({"country_code":"FR"})");
        answers.byUrl[settings->UrlCmpCountriesList] = Answers::Body("at, fr, de");
        sdk = std::make_shared<Platform::ConsentSdkStandIn>(world, std::move(sdkSettings), dataDir_);
    }

    // The manager of one start of the app, over the data directory's stored answers.
    UserConsentManager& Start(bool unattended = false) {
        // The old manager goes before a new Prefs is opened on the same file, so a second Start()
        // acts like a restarted app: preferences come back from the file, not from the earlier
        // object.
        manager.reset();
        prefs = std::make_shared<Engine::Prefs>(dataDir_ / "prefs.json");
        manager = std::make_unique<UserConsentManager>(MakeFlow(unattended));
        // Cleared before StartFlow because the callback may run inside that call; clearing it
        // afterwards could wipe out a true.
        finished = false;
        manager->StartFlow([this] { finished = true; }, false);
        return *manager;
    }

    // The flow a manager of one start runs, over the rig's current preferences.
    std::shared_ptr<ConsentFlow> MakeFlow(bool unattended) {
        // Lets a test build a flow without Start(). Preferences that already exist are reused, so
        // several flows made this way see the same values.
        if (!prefs) prefs = std::make_shared<Engine::Prefs>(dataDir_ / "prefs.json");
        auto flow = std::make_shared<ConsentFlow>();
        flow->settings = settings;
        flow->localization = texts;
        flow->context = std::make_shared<UserConsentContext>(VersionNumber(6, 2, 0), prefs, clock);
        flow->window = std::make_shared<GdprWindowService>(GdprWindowService::Services{
            settings, texts, flow->context, std::make_shared<NoBrowser>(), &world});
        FirebaseConsentManager::Services firebaseServices;
        firebaseServices.world = &world;
        firebaseServices.consent = firebase;
        firebaseServices.sharedPreferences = sdk;
        flow->firebase = std::make_shared<FirebaseConsentManager>(firebaseServices);
        // Must come after the preferences exist, since Environment() copies the pointer. The SDK
        // is added here because Environment() leaves both of its roles unset.
        flow->environment = Environment();
        flow->environment.ump = sdk;
        flow->environment.sharedPreferences = sdk;
        flow->answerUnattended = unattended;
        return flow;
    }

    // What a lookup outside the flow reaches: this rig's world, store, clock, network and answers.
    ConsentEnvironment Environment() {
        // `prefs` is null here until Start() or MakeFlow() has run once.
        ConsentEnvironment environment;
        environment.world = &world;
        environment.prefs = prefs;
        environment.clock = clock;
        environment.reachability = network;
        environment.httpGet = answers.Get();
        // The tests build with the development switch on; the day's caches are what they test,
        // unless a test turns the bypass on itself.
        environment.bypassDailyCaches = false;
        return environment;
    }

    // The world's frame comes first and the SDK's tick second, so whatever the tick changes is
    // seen by the world's components in the next frame.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.Frame();
            sdk->Tick();
        }
    }
    // The condition is tested before the first frame, so one that already holds plays none, and
    // once more after the last, so one met by the final frame counts. It is evaluated again for
    // the result and should therefore have no side effects.
    bool PlayUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && !done(); ++i) Play(1);
        return done();
    }

    // Declared first so that it outlives the driver, the SDK and the manager, which all work on
    // it.
    Engine::World world;
    Engine::UiDriver ui{world};
    English english;
    std::shared_ptr<Engine::VirtualClock> clock = std::make_shared<Engine::VirtualClock>();
    std::shared_ptr<Network> network = std::make_shared<Network>();
    std::shared_ptr<FirebaseConsent> firebase = std::make_shared<FirebaseConsent>();
    std::shared_ptr<UserConsentSettings> settings = std::make_shared<UserConsentSettings>();
    std::shared_ptr<UserConsentLocalization> texts = std::make_shared<UserConsentLocalization>();
    Answers answers;
    // Created in the constructor's body, not by an initializer here, because it needs dataDir_,
    // which is declared further down and so initialized later.
    std::shared_ptr<Platform::ConsentSdkStandIn> sdk;
    std::shared_ptr<Engine::Prefs> prefs;
    std::unique_ptr<UserConsentManager> manager;
    bool finished = false;

private:
    // Declared before dataDir_, whose initializer reads this directory's path. Null when the
    // caller supplied the data path.
    std::unique_ptr<Engine::Testing::TempDirectory> dir_;
    std::filesystem::path dataDir_;
};

// A button object the size of a tap, on the rig's world, with the component `T` injected from
// `container`.
template <typename T>
inline T* MakeButton(ConsentRig& rig, Engine::DiContainer& container, const std::string& name) {
    // The RectTransform is handed over at creation, which is what makes the static_cast of
    // transform() below valid.
    Engine::GameObjectOptions options;
    options.transform = std::make_unique<Engine::RectTransform>();
    Engine::GameObject* object = rig.world.CreateGameObject(name, std::move(options));
    auto& rect = static_cast<Engine::RectTransform&>(object->transform());
    rect.SetSizeDelta({200, 80});
    object->AddComponent<Engine::Image>();
    object->AddComponent<Engine::Button>();
    T* component = object->AddComponent<T>();
    Engine::Injector injector(container);
    // The container's bindings must be in place by now. The tests then play two frames before they
    // press the button.
    component->Inject(injector);
    return component;
}

inline std::shared_ptr<::Bowfolk::IUserConsentManager> NotOwned(UserConsentManager& manager) {
    // The aliasing constructor with an empty owner gives a pointer without a reference count: it
    // never deletes the manager, so the manager must outlive every copy, and a weak_ptr made from
    // it counts as expired at once.
    return std::shared_ptr<::Bowfolk::IUserConsentManager>(std::shared_ptr<void>(), &manager);
}

}  // namespace UCM::Testing
