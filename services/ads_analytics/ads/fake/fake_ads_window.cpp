/*
 * Runs the placeholder ad window and banner as components that destroy their own game objects. A
 * window's button press first completes Tcs, which the show's caller is waiting on, and then
 * closes the window; destruction completes it as Closed if no answer came before.
 */
#include "services/ads_analytics/ads/fake/fake_ads_window.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Thornvale::Ads::Fake {

using ::Bowfolk::AdWatchResult;

void FakeAdsWindow::Start() {
    world().DontDestroyOnLoad(&gameObject());
    // Each template reference is optional: one left unset just drops that part of the window.
    if (placement_) placement_->SetText(Placement);
    if (enableWhenRewarded_) enableWhenRewarded_->SetActive(IsRewarded);
    if (watchButton_) watched_ = watchButton_->onClick().Subscribe([this] { Watch(); });
    if (cancelButton_) canceled_ = cancelButton_->onClick().Subscribe([this] { Cancel(); });
}

void FakeAdsWindow::Watch() {
    // The result is set before Close, so the Closed that OnDestroy tries later finds the task
    // already completed.
    Tcs.TrySetResult(AdWatchResult::Watched);
    Close();
}

void FakeAdsWindow::Cancel() {
    Tcs.TrySetResult(AdWatchResult::Closed);
    Close();
}

void FakeAdsWindow::Close() {
    // A second press or Close while destruction is pending does nothing.
    if (!gameObject().IsDestroyPending()) Engine::Destroy(&gameObject());
}

void FakeAdsWindow::OnDestroy() {
    // A window that goes unanswered (a scene tears it down) must not leave its show waiting.
    Tcs.TrySetResult(AdWatchResult::Closed);
}

void FakeAdsWindow::Visit(Engine::FieldVisitor& v) {
    v.Field("placement", placement_);
    v.Field("enableWhenRewarded", enableWhenRewarded_);
    v.Field("watchButton", watchButton_);
    v.Field("cancelButton", cancelButton_);
}

void FakeBanner::Start() {
    world().DontDestroyOnLoad(&gameObject());
}

void FakeBanner::Close() {
    if (!gameObject().IsDestroyPending()) Engine::Destroy(&gameObject());
}

}  // namespace Thornvale::Ads::Fake
