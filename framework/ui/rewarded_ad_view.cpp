/*
 * Switches an icon between its default sprite and the Davizer sprite as reward availability
 * changes. The subscription lasts from OnEnable to OnDisable, and every refresh goes through
 * UpdateView.
 */
#include "framework/ui/rewarded_ad_view.h"

#include "engine/serialization/field_visitor.h"

#include "engine/di/injector.h"

namespace Thornvale::UI {

void RewardedAdView::Inject(Engine::Injector& injector) {
    RewardService = injector.TryGet<IRewardAvailability>();
    CurrencyData = injector.TryGet<ICurrencyBalances>();
}

void RewardedAdView::OnEnable() {
    // Looked up before the first UpdateView, which may need it at once, and read again at each
    // enable.
    davizerSprite_ = CurrencyData ? CurrencyData->LogoOf(kDavizerCurrency) : std::string();
    if (RewardService) {
        // Ends in OnDisable, before the view can go.
        updatedListener_ = RewardService->Updated().Subscribe([this] { UpdateView(); });
    }
    // Availability may have changed while the view was disabled and not listening, so it is
    // checked now.
    UpdateView();
}

void RewardedAdView::OnDisable() {
    updatedListener_.Reset();
}

void RewardedAdView::UpdateView() {
    // While updating is off, the icon keeps its last sprite even when Updated fires.
    if (!needUpdateView_) return;
    Engine::Image* icon = icon_.Get();
    if (!icon) return;
    // Without a reward service the default sprite is used.
    const bool davizer = RewardService && RewardService->IsRewardAvailableFor(RewardSource::Davizer);
    icon->SetSpriteName(davizer ? davizerSprite_ : defaultSprite_);
}

void RewardedAdView::SetUpdateView(bool needUpdate) {
    needUpdateView_ = needUpdate;
    if (needUpdate) UpdateView();
}

void RewardedAdView::Visit(Engine::FieldVisitor& v) {
    v.Field("icon", icon_);
    v.Field("defaultSprite", defaultSprite_);
}

}  // namespace Thornvale::UI
