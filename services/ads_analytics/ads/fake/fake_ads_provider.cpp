/*
 * Answers ad requests with placeholder UI instantiated from the settings' templates. A show hands
 * the placement and rewarded flag to a new window and returns the task of that window's own
 * completion source, so the window's buttons or its destruction decide the result. Readiness comes
 * from the shared status object, and at most one banner is held at a time.
 */
#include "services/ads_analytics/ads/fake/fake_ads_provider.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/scene/template_instantiator.h"
#include "services/ads_analytics/ads/fake/fake_ads_window.h"

namespace Thornvale::Ads::Fake {

using ::Bowfolk::AdWatchResult;

FakeAdsProvider::FakeAdsProvider(std::shared_ptr<const FakeAdsSettings> settings,
                                 std::shared_ptr<Status::FakeAdsStatus> status, Engine::World* world)
    : settings_(std::move(settings)), status_(std::move(status)), world_(world) {
    // Both fallbacks keep settings_ and status_ non-null, because the other methods dereference
    // them unchecked.
    if (!settings_) settings_ = std::make_shared<FakeAdsSettings>();
    if (!status_) status_ = std::make_shared<Status::FakeAdsStatus>(world_);
}

FakeAdsProvider::FakeAdsProvider(Engine::Injector& injector)
    : FakeAdsProvider(injector.TryGet<FakeAdsSettings>(), injector.TryGet<Status::FakeAdsStatus>(),
                      injector.TryGet<Engine::World>().get()) {}

Engine::Task<AdWatchResult> FakeAdsProvider::ShowInterstitialAd(const std::string& placement) {
    return Show(placement, false);
}

Engine::Task<AdWatchResult> FakeAdsProvider::ShowRewardedAd(const std::string& placement) {
    return Show(placement, true);
}

Engine::Task<AdWatchResult> FakeAdsProvider::Show(const std::string& placement, bool rewarded) {
    // Readiness is not consulted: a second show opens a second window.
    Engine::GameObject* object =
        world_ ? world_->GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(settings_->window)
               : nullptr;
    // A null world, a failed instantiation and a template without the component all end here as
    // NotAvailable.
    FakeAdsWindow* window = object ? object->GetComponent<FakeAdsWindow>() : nullptr;
    if (!window) {
        Engine::Log::Error(
            "[FakeAdsProvider] The ad window '{}' has no FakeAdsWindow; the ad is not available",
            settings_->window);
        // The useless instance is destroyed so that it does not stay on screen.
        if (object) Engine::Destroy(object);
        return Engine::Task<AdWatchResult>::FromResult(AdWatchResult::NotAvailable);
    }
    // The window's Start reads both values, so they have to be set before it runs.
    window->Placement = placement;
    window->IsRewarded = rewarded;
    window_ = window;
    return window->Tcs.task();
}

void FakeAdsProvider::ShowBanner() {
    if (banner_ || !world_) return;
    Engine::GameObject* object =
        world_->GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(settings_->banner);
    if (!object) return;
    banner_ = object->GetComponent<FakeBanner>();
    // banner_ stays null on this path, so a later ShowBanner tries the template again.
    if (!banner_) {
        Engine::Log::Error("[FakeAdsProvider] The banner '{}' has no FakeBanner", settings_->banner);
        Engine::Destroy(object);
    }
}

void FakeAdsProvider::HideBanner() {
    if (!banner_) return;
    banner_->Close();
    banner_ = nullptr;
}

}  // namespace Thornvale::Ads::Fake
