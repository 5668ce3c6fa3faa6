#include "platform/ads/advertiser_stand_in.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/io/file_system.h"
#include "engine/log/log.h"
#include "engine/serialization/json_text.h"

namespace Platform {

std::string_view NameOf(AdShowOutcome outcome) {
    for (const Engine::EnumEntry& entry : kAdShowOutcomeNames)
        if (entry.value == static_cast<int64_t>(outcome)) return entry.name;
    return "?";
}

namespace {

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
        !ReadSeconds(document, "cappingSeconds", read.cappingSeconds, problem))
        return false;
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
    : world_(&world), settings_(settings) {
    if (dataDirectory.empty()) return;
    traceFile_ = dataDirectory / "trace" / "ads.jsonl";
    trace_ = std::make_unique<Engine::TraceFile>(traceFile_);
}

AdvertiserStandIn::~AdvertiserStandIn() = default;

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

bool AdvertiserStandIn::IsRewardedLoaded() const {
    return settings_.adsLoaded;
}

bool AdvertiserStandIn::IsInterstitialLoaded() const {
    return settings_.adsLoaded;
}

void AdvertiserStandIn::SetAdsLoaded(bool loaded) {
    if (settings_.adsLoaded == loaded) return;
    settings_.adsLoaded = loaded;
    Trace("SetAdsLoaded", {{"loaded", loaded}});
    loadedChanged_.Invoke(loaded);
}

void AdvertiserStandIn::ShowRewarded(const std::string& placement, Done done) {
    Show("rewarded", placement, std::move(done));
}

void AdvertiserStandIn::ShowInterstitial(const std::string& placement, Done done) {
    Show("interstitial", placement, std::move(done));
}

void AdvertiserStandIn::Show(std::string_view format, const std::string& placement, Done done) {
    Trace("Show", {{"format", format}, {"placement", placement}});
    if (!settings_.adsLoaded || showing_) {
        Trace("Finished", {{"format", format},
                           {"placement", placement},
                           {"result", NameOf(AdShowOutcome::NotAvailable)},
                           {"why", showing_ ? "another is showing" : "none loaded"}});
        if (done) done(AdShowOutcome::NotAvailable);
        return;
    }
    showing_ = Showing{std::string(format), placement, settings_.delaySeconds, std::move(done)};
    // No delay: it ends at once, as a mediation that calls back synchronously would.
    if (settings_.delaySeconds <= 0.0f) FixedTick();
}

void AdvertiserStandIn::FixedTick() {
    if (!showing_) return;
    showing_->remaining -= world_->time().fixedDeltaTime();
    if (showing_->remaining > 1e-6) return;
    Showing ended = std::move(*showing_);
    showing_.reset();
    const AdShowOutcome outcome = settings_.result;
    Trace("Finished",
          {{"format", ended.format}, {"placement", ended.placement}, {"result", NameOf(outcome)}});
    if (ended.done) ended.done(outcome);
}

void AdvertiserStandIn::ShowBanner(int level) {
    bannerShown_ = true;
    Trace("ShowBanner", {{"level", level}});
}

void AdvertiserStandIn::HideBanner() {
    bannerShown_ = false;
    Trace("HideBanner", {});
}

}  // namespace Platform
