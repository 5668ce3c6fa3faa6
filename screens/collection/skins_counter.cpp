/*
 * Switches a badge on while at least one skin of a kind is new. Listen subscribes to the
 * collection's updates and runs UpdateView, which walks the list returned by the subclass's
 * Skins() and shows or hides the counter. The subclasses differ only in which list of the service
 * they return.
 */
#include "screens/collection/skins_counter.h"

#include "collection/contracts/i_skins_service.h"
#include "collection/contracts/skins/skins.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"
#include "screens/menu/counter.h"

namespace Bowfolk {

namespace {

// A vector of pointers to a derived skin does not convert to a vector of ISkin pointers, so a new
// vector is built. The skins themselves are not copied; ownership is shared.
template <typename TSkin>
std::vector<std::shared_ptr<Skins::ISkin>> Widen(const std::vector<std::shared_ptr<TSkin>>& skins) {
    return std::vector<std::shared_ptr<Skins::ISkin>>(skins.begin(), skins.end());
}

}  // namespace

void SkinsCounter::Inject(Engine::Injector& injector) {
    service_ = injector.TryGet<ISkinsService>();
}

void SkinsCounter::UseService(std::shared_ptr<ISkinsService> service) {
    service_ = std::move(service);
    // Before the component is enabled this only stores the service, and OnEnable does the
    // subscribing.
    if (isActiveAndEnabled()) Listen();
}

void SkinsCounter::Awake() {
    if (!counter_) counter_ = gameObject().GetComponentInChildren<Counter>(true);
    if (Counter* counter = counter_.Get()) counter->HideInstantly();
}

void SkinsCounter::OnEnable() {
    Listen();
}

void SkinsCounter::OnDisable() {
    updated_.Disconnect();
}

void SkinsCounter::Listen() {
    updated_.Disconnect();
    if (!service_) return;
    updated_ = service_->UpdatedEvent().Subscribe([this] { UpdateView(); });
    // Changes made while the counter was not subscribed went unheard, so the badge is brought up
    // to date at once.
    UpdateView();
}

void SkinsCounter::UpdateView() {
    if (!counter_ || !service_) return;
    for (const std::shared_ptr<Skins::ISkin>& skin : Skins())
        if (skin && skin->IsNew()) {
            // One new skin is enough, so the search ends at the first. An empty list falls through
            // to hiding.
            ShowCounter();
            return;
        }
    HideCounter();
}

void SkinsCounter::ShowCounter() {
    // The check keeps repeated updates from calling Show again on a badge that is already up;
    // HideCounter mirrors it.
    if (Counter* counter = counter_.Get(); counter && !counter->Shown()) counter->Show();
}

void SkinsCounter::HideCounter() {
    if (Counter* counter = counter_.Get(); counter && counter->Shown()) counter->Hide();
}

void SkinsCounter::Visit(Engine::FieldVisitor& v) {
    v.Field("counter", counter_);
}

std::vector<std::shared_ptr<Skins::ISkin>> ArmamentSkinsCounter::Skins() const {
    return Service() ? Widen(Service()->ArmamentSkins()) : std::vector<std::shared_ptr<Skins::ISkin>>();
}

std::vector<std::shared_ptr<Skins::ISkin>> ColorSkinsCounter::Skins() const {
    return Service() ? Widen(Service()->ColorSkins()) : std::vector<std::shared_ptr<Skins::ISkin>>();
}

std::vector<std::shared_ptr<Skins::ISkin>> ProjectileTrailSkinsCounter::Skins() const {
    return Service() ? Widen(Service()->ProjectileTrailSkins())
                     : std::vector<std::shared_ptr<Skins::ISkin>>();
}

}  // namespace Bowfolk
