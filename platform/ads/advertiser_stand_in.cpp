#include "platform/ads/advertiser_stand_in.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/io/file_system.h"
#include "engine/log/log.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/json_text.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Platform {

std::string_view NameOf(AdShowOutcome outcome) {
    for (const Engine::EnumEntry& entry : kAdShowOutcomeNames)
        if (entry.value == static_cast<int64_t>(outcome)) return entry.name;
    return "?";
}

namespace {

constexpr std::string_view kShowOutcomes[] = {"ask",          "watched",        "clicked",
                                              "closed_early", "display_failed", "never"};

bool ReadSeconds(const Engine::Json& document, const char* name, float& out, std::string& problem) {
    const auto at = document.find(name);
    if (at == document.end()) return true;
    if (!at->is_number() || !std::isfinite(at->get<double>()) || at->get<double>() < 0.0 ||
        at->get<double>() > 3600.0) {
        problem = std::string(name) + " is not a number of seconds from 0 to 3600";
        return false;
    }
    out = at->get<float>();
    return true;
}

bool IsLoadWord(const std::string& word) {
    if (word == "ok" || word == "never") return true;
    if (word.rfind("fail:", 0) != 0 || word.size() == 5) return false;
    const std::string code = word.substr(5);
    const size_t digits = code.find_first_not_of("-0123456789");
    return digits == std::string::npos && code != "-";
}

// A list of load words; an unknown word is a warning and "ok".
bool ReadLoads(const Engine::Json& document, const char* name, std::vector<std::string>& out,
               std::string& problem) {
    const auto at = document.find(name);
    if (at == document.end()) return true;
    if (!at->is_array()) {
        problem = std::string(name) + " is not a list of load outcomes";
        return false;
    }
    std::vector<std::string> words;
    for (const Engine::Json& item : *at) {
        std::string word = item.is_string() ? item.get<std::string>() : item.dump();
        if (!IsLoadWord(word)) {
            Engine::Log::Warning("[AdvertiserStandIn] {}: '{}' is none of ok, fail:CODE, never; it loads ok",
                                 name, word);
            word = "ok";
        }
        words.push_back(std::move(word));
    }
    out = std::move(words);
    return true;
}

std::string OutcomeOf(AdShowOutcome result) {
    switch (result) {
        case AdShowOutcome::Watched:
            return "watched";
        case AdShowOutcome::Closed:
            return "closed_early";
        case AdShowOutcome::Clicked:
            return "clicked";
        case AdShowOutcome::NotAvailable:
            break;
    }
    return "display_failed";
}

// The name an ended show is traced with.
std::string_view FinishedName(std::string_view outcome) {
    if (outcome == "watched") return "Watched";
    if (outcome == "clicked") return "Clicked";
    if (outcome == "closed_early") return "Closed";
    return "DisplayFailed";
}

}  // namespace

bool AdvertiserStandIn::ApplyOverrides(const Engine::Json& document, AdvertiserStandInSettings& settings,
                                       std::string& problem) {
    if (!document.is_object()) {
        problem = "not a JSON object";
        return false;
    }
    AdvertiserStandInSettings read = settings;
    if (const auto at = document.find("adsLoaded"); at != document.end()) {
        if (!at->is_boolean()) {
            problem = "adsLoaded is not true or false";
            return false;
        }
        read.adsLoaded = at->get<bool>();
    }
    if (const auto at = document.find("result"); at != document.end()) {
        bool known = false;
        if (at->is_string())
            for (const Engine::EnumEntry& entry : kAdShowOutcomeNames)
                if (entry.name == at->get<std::string>()) {
                    read.result = static_cast<AdShowOutcome>(entry.value);
                    known = true;
                }
        if (!known) {
            problem = "result is none of Watched, Closed, NotAvailable, Clicked";
            return false;
        }
    }
    if (!ReadSeconds(document, "delaySeconds", read.delaySeconds, problem) ||
        !ReadSeconds(document, "cappingSeconds", read.cappingSeconds, problem) ||
        !ReadSeconds(document, "autoAnswerSeconds", read.autoAnswerSeconds, problem) ||
        !ReadLoads(document, "interstitialLoads", read.interstitialLoads, problem) ||
        !ReadLoads(document, "rewardedLoads", read.rewardedLoads, problem) ||
        !ReadLoads(document, "bannerLoads", read.bannerLoads, problem))
        return false;
    if (document.contains("cappingSeconds")) read.cappingGiven = true;
    if (const auto at = document.find("showOutcome"); at != document.end()) {
        if (!at->is_string()) {
            problem = "showOutcome is not a word";
            return false;
        }
        read.showOutcome = at->get<std::string>();
        bool known = false;
        for (std::string_view word : kShowOutcomes) known = known || word == read.showOutcome;
        if (!known) {
            Engine::Log::Warning(
                "[AdvertiserStandIn] showOutcome '{}' is none of ask, watched, clicked, closed_early, "
                "display_failed, never; every show asks",
                read.showOutcome);
            read.showOutcome = "ask";
        }
    }
    if (const auto at = document.find("revenuePerImpression"); at != document.end()) {
        if (!at->is_number() || !std::isfinite(at->get<double>()) || at->get<double>() < 0.0) {
            problem = "revenuePerImpression is not a revenue of 0 or more";
            return false;
        }
        read.revenuePerImpression = at->get<double>();
    }
    if (const auto at = document.find("revenueNetwork"); at != document.end()) {
        if (!at->is_string()) {
            problem = "revenueNetwork is not a text";
            return false;
        }
        read.revenueNetwork = at->get<std::string>();
    }
    if (const auto at = document.find("countryCode"); at != document.end()) {
        if (!at->is_string()) {
            problem = "countryCode is not a text";
            return false;
        }
        read.countryCode = at->get<std::string>();
    }
    settings = read;
    return true;
}

AdvertiserStandInSettings AdvertiserStandIn::LoadSettings(const Engine::AssetStore& store,
                                                          const std::filesystem::path& dataDirectory) {
    AdvertiserStandInSettings settings;
    std::string problem;
    if (store.Exists(AdvertiserStandInSettings::kAssetName)) {
        const Engine::JsonAsset asset = store.ReadJson(AdvertiserStandInSettings::kAssetName);
        if (!asset || !ApplyOverrides(*asset.document, settings, problem))
            Engine::Log::Warning("[AdvertiserStandIn] {}: {}; the default advertiser settings apply",
                                 asset.file, asset ? problem : asset.error);
    }
    if (dataDirectory.empty()) return settings;
    const std::filesystem::path file = dataDirectory / AdvertiserStandInSettings::kOverrideFile;
    Engine::IoValue<std::string> text = Engine::FileSystem::ReadAllText(file, 1u << 20);
    if (!text && text.notFound()) return settings;
    if (!text) {
        // Something that is no file of ours (a pipe, a device, a folder) stands there.
        Engine::Log::Error("[AdvertiserStandIn] {}; the default advertiser settings apply", text.error());
        return settings;
    }
    Engine::Json document;
    std::string error;
    if (!Engine::ParseJson(text.value(), document, error))
        problem = "malformed JSON: " + error;
    else if (ApplyOverrides(document, settings, problem))
        return settings;
    Engine::Log::Warning("[AdvertiserStandIn] {}: {}; it overrides nothing", file.string(), problem);
    return settings;
}

AdvertiserStandIn::AdvertiserStandIn(Engine::World& world, AdvertiserStandInSettings settings,
                                     std::filesystem::path dataDirectory)
    : world_(&world), settings_(std::move(settings)) {
    interstitial_.outcomes = &settings_.interstitialLoads;
    rewarded_.outcomes = &settings_.rewardedLoads;
    if (dataDirectory.empty()) return;
    traceFile_ = dataDirectory / "trace" / "ads.jsonl";
    trace_ = std::make_unique<Engine::TraceFile>(traceFile_);
}

AdvertiserStandIn::~AdvertiserStandIn() {
    CloseWindow();
}

void AdvertiserStandIn::OpenWindow(bool rewarded, const std::string& placement) {
    Engine::GameObject* window =
        world_->GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(kWindowTemplate);
    if (!window) return;  // the instantiator said why; the show still waits for its answer
    world_->DontDestroyOnLoad(window);
    window_ = window;
    const auto setText = [window](std::string_view path, std::string text) {
        if (Engine::Transform* at = window->transform().Find(path))
            if (auto* label = at->gameObject().GetComponent<Engine::Text>()) label->SetText(std::move(text));
    };
    setText("Window/Panel/Format", rewarded ? "Rewarded ad" : "Interstitial ad");
    setText("Window/Panel/Placement", placement);
    for (const auto& [path, watch] :
         {std::pair{"Window/WatchButton", true}, std::pair{"Window/CancelButton", false}})
        if (Engine::Transform* at = window->transform().Find(path))
            if (auto* button = at->gameObject().GetComponent<Engine::Button>())
                windowButtons_.push_back(
                    button->onClick().Subscribe([this, answer = watch] { Answer(answer); }));
}

void AdvertiserStandIn::CloseWindow() {
    windowButtons_.clear();
    if (window_) world_->Destroy(window_.Get());
    window_ = nullptr;
}

void AdvertiserStandIn::Trace(std::string_view call, Engine::Json fields) {
    if (!trace_) return;
    Engine::Json line = {{"frame", world_->time().frameCount()}, {"call", call}};
    for (auto& [key, value] : fields.items()) line[key] = value;
    if (Engine::IoResult written = trace_->AppendLine(Engine::DumpJson(line, -1)); !written) {
        // Said once; the game goes on without a trace.
        Engine::Log::Warning("[AdvertiserStandIn] The trace is off: {}", written.error());
        trace_.reset();
    }
}

void AdvertiserStandIn::SetSdkKey(const std::string& sdkKey) {
    // Whether one was given, never its value.
    Trace("SetSdkKey", {{"given", !sdkKey.empty()}});
}

void AdvertiserStandIn::InitializeSdk() {
    Trace("InitializeSdk", {});
    Later([this] {
        initialized_ = true;
        Trace("SdkInitialized", {{"countryCode", settings_.countryCode}});
        callbacks_.OnSdkInitializedEvent.Invoke(GetSdkConfiguration());
    });
}

void AdvertiserStandIn::SetHasUserConsent(bool hasUserConsent) {
    hasUserConsent_ = hasUserConsent;
    userConsentSet_ = true;
    Trace("SetHasUserConsent", {{"hasUserConsent", hasUserConsent}});
}

MaxAdInfo AdvertiserStandIn::InfoOf(const std::string& adUnitId, const std::string& placement) const {
    return MaxAdInfo{adUnitId,
                     placement,
                     "stand-in-creative",
                     settings_.revenueNetwork,
                     "stand-in",
                     settings_.revenuePerImpression};
}

void AdvertiserStandIn::Load(Format& format, bool rewarded) {
    std::string word = "ok";
    if (!settings_.adsLoaded)
        word = "never";
    else if (format.outcomes && format.loads < format.outcomes->size())
        word = (*format.outcomes)[format.loads];
    ++format.loads;
    Trace("Load", {{"format", format.name}, {"outcome", word}});
    if (word == "never") return;
    auto& events = rewarded ? callbacks_.Rewarded.OnAdLoadedEvent : callbacks_.Interstitial.OnAdLoadedEvent;
    auto& failed =
        rewarded ? callbacks_.Rewarded.OnAdLoadFailedEvent : callbacks_.Interstitial.OnAdLoadFailedEvent;
    if (word == "ok") {
        Later([this, &format, &events] {
            format.ready = true;
            events.Invoke(InfoOf(format.adUnitId, {}));
        });
        return;
    }
    const int code = std::stoi(word.substr(5));
    Later([&format, &failed, code] {
        failed.Invoke(format.adUnitId, MaxErrorInfo{code, "stand-in load failure"});
    });
}

void AdvertiserStandIn::LoadInterstitial(const std::string& adUnitId) {
    interstitial_.adUnitId = adUnitId;
    Load(interstitial_, false);
}

void AdvertiserStandIn::LoadRewardedAd(const std::string& adUnitId) {
    rewarded_.adUnitId = adUnitId;
    Load(rewarded_, true);
}

bool AdvertiserStandIn::IsInterstitialReady(const std::string&) const {
    return initialized_ && interstitial_.ready;
}

bool AdvertiserStandIn::IsRewardedAdReady(const std::string&) const {
    return initialized_ && rewarded_.ready;
}

void AdvertiserStandIn::ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                         const std::string&) {
    Show(false, adUnitId, placement);
}

void AdvertiserStandIn::ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                       const std::string&) {
    Show(true, adUnitId, placement);
}

void AdvertiserStandIn::Show(bool rewarded, const std::string& adUnitId, const std::string& placement) {
    Format& format = rewarded ? rewarded_ : interstitial_;
    Trace("Show", {{"format", format.name}, {"placement", placement}});
    if (!format.ready || showing_) {
        Trace("Finished", {{"format", format.name},
                           {"placement", placement},
                           {"result", "DisplayFailed"},
                           {"why", showing_ ? "another is showing" : "none loaded"}});
        auto& failed = rewarded ? callbacks_.Rewarded.OnAdDisplayFailedEvent
                                : callbacks_.Interstitial.OnAdDisplayFailedEvent;
        const MaxAdInfo info = InfoOf(adUnitId, placement);
        Later([&failed, info] { failed.Invoke(info, MaxErrorInfo{-1, "not ready"}); });
        return;
    }
    format.ready = false;
    const std::string outcome =
        settings_.showOutcome.empty() ? OutcomeOf(settings_.result) : settings_.showOutcome;
    showing_ = Showing{rewarded, adUnitId, placement, outcome, settings_.delaySeconds, false, false};
    if (outcome == "display_failed") return;
    Later([this, rewarded, info = InfoOf(adUnitId, placement)] {
        Trace("Displayed",
              {{"format", rewarded ? "rewarded" : "interstitial"}, {"placement", info.Placement}});
        auto& s = callbacks_;
        (rewarded ? s.Rewarded.OnAdDisplayedEvent : s.Interstitial.OnAdDisplayedEvent).Invoke(info);
        if (settings_.revenuePerImpression > 0.0)
            (rewarded ? s.Rewarded.OnAdRevenuePaidEvent : s.Interstitial.OnAdRevenuePaidEvent).Invoke(info);
    });
}

bool AdvertiserStandIn::Answer(bool watch) {
    if (!asking()) return false;
    Trace("Answered", {{"answer", watch ? "Watch" : "Cancel"}});
    End(watch ? "watched" : "closed_early");
    return true;
}

void AdvertiserStandIn::End(std::string outcome) {
    Showing ended = std::move(*showing_);
    showing_.reset();
    CloseWindow();
    const char* name = ended.rewarded ? "rewarded" : "interstitial";
    Trace("Finished", {{"format", name}, {"placement", ended.placement}, {"result", FinishedName(outcome)}});
    const MaxAdInfo info = InfoOf(ended.adUnitId, ended.placement);
    if (outcome == "display_failed") {
        (ended.rewarded ? callbacks_.Rewarded.OnAdDisplayFailedEvent
                        : callbacks_.Interstitial.OnAdDisplayFailedEvent)
            .Invoke(info, MaxErrorInfo{-2, "stand-in display failure"});
        return;
    }
    if (outcome == "clicked")
        (ended.rewarded ? callbacks_.Rewarded.OnAdClickedEvent : callbacks_.Interstitial.OnAdClickedEvent)
            .Invoke(info);
    if (ended.rewarded && (outcome == "watched" || outcome == "clicked"))
        callbacks_.Rewarded.OnAdReceivedRewardEvent.Invoke(info);
    Trace("Hidden", {{"format", name}, {"placement", ended.placement}});
    (ended.rewarded ? callbacks_.Rewarded.OnAdHiddenEvent : callbacks_.Interstitial.OnAdHiddenEvent)
        .Invoke(info);
}

void AdvertiserStandIn::FixedTick() {
    // What was queued before this step; callbacks queued by these wait for the next one.
    std::deque<std::function<void()>> due;
    due.swap(later_);
    for (auto& callback : due) callback();
    if (!showing_ || showing_->outcome == "never") return;
    const double dt = world_->time().fixedDeltaTime();
    if (showing_->outcome == "ask") {
        if (!showing_->asking) {
            showing_->asking = true;
            showing_->remaining = settings_.autoAnswerSeconds;
            Trace("Asking", {{"format", showing_->rewarded ? "rewarded" : "interstitial"},
                             {"placement", showing_->placement}});
            const bool rewarded = showing_->rewarded;
            const std::string placement = showing_->placement;
            OpenWindow(rewarded, placement);
            asking_.Invoke(rewarded ? "rewarded" : "interstitial", placement);
            return;
        }
        // 0 waits for Watch or Cancel, and so does a window, where someone is there to tap; a
        // headless run (fixed frames) would otherwise wait on a window nobody answers.
        if (settings_.autoAnswerSeconds <= 0.0f || !world_->options().fixedFrameDelta) return;
        showing_->remaining -= dt;
        if (showing_->remaining > 1e-6) return;
        Engine::Log::Warning(
            "[AdvertiserStandIn] Nobody answered the {} ad at '{}' within {} s; it counts as watched",
            showing_->rewarded ? "rewarded" : "interstitial", showing_->placement,
            settings_.autoAnswerSeconds);
        End("watched");
        return;
    }
    showing_->remaining -= dt;
    if (showing_->remaining > 1e-6) return;
    End(showing_->outcome);
}

void AdvertiserStandIn::SetAdsLoaded(bool loaded) {
    if (settings_.adsLoaded == loaded) return;
    settings_.adsLoaded = loaded;
    Trace("SetAdsLoaded", {{"loaded", loaded}});
    for (Format* format : {&interstitial_, &rewarded_}) {
        if (!loaded) {
            format->ready = false;
            continue;
        }
        if (format->ready || format->adUnitId.empty()) continue;
        auto& events = format == &rewarded_ ? callbacks_.Rewarded.OnAdLoadedEvent
                                            : callbacks_.Interstitial.OnAdLoadedEvent;
        Later([this, format, &events] {
            format->ready = true;
            events.Invoke(InfoOf(format->adUnitId, {}));
        });
    }
}

void AdvertiserStandIn::CreateBanner(const std::string& adUnitId, MaxBannerPosition) {
    bannerUnit_ = adUnitId;
    bannerCreated_ = true;
    std::string word = "ok";
    const size_t index = 0;
    if (index < settings_.bannerLoads.size()) word = settings_.bannerLoads[index];
    Trace("CreateBanner", {{"position", "bottom_center"}, {"outcome", word}});
    if (word == "never") return;
    if (word == "ok") {
        Later([this] { callbacks_.Banner.OnAdLoadedEvent.Invoke(InfoOf(bannerUnit_, "default")); });
        return;
    }
    const int code = std::stoi(word.substr(5));
    Later([this, code] {
        callbacks_.Banner.OnAdLoadFailedEvent.Invoke(bannerUnit_,
                                                     MaxErrorInfo{code, "stand-in load failure"});
    });
}

void AdvertiserStandIn::SetBannerBackgroundColor(const std::string&, MaxColor color) {
    Trace("SetBannerBackgroundColor", {{"color", {color.r, color.g, color.b, color.a}}});
}

void AdvertiserStandIn::ShowBanner(const std::string&) {
    if (!bannerCreated_ || bannerShown_) return;
    bannerShown_ = true;
    Trace("ShowBanner", {});
}

void AdvertiserStandIn::HideBanner(const std::string&) {
    // Only a change is a line: the availability watch hides the banner every second while ads are off.
    if (!bannerShown_) return;
    bannerShown_ = false;
    Trace("HideBanner", {});
}

void AdvertiserStandIn::ShowMediationDebugger() {
    Trace("ShowMediationDebugger", {});
    Engine::Log::Info("[AdvertiserStandIn] The mediation debugger has nothing to show for the stand-in");
}

}  // namespace Platform
