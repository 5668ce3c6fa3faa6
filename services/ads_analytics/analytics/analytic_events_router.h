#pragma once
#include <memory>

#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"
#include "services/ads_analytics/analytics/i_analytics.h"

namespace Thornvale::Analytics::EventRouters {

// Base of the services that turn game signals into analytics events: they subscribe when the
// container initialises them and unsubscribe when it disposes them.
class AnalyticEventsRouter : public Engine::IInitializable, public Engine::IDisposable {
public:
    void Initialize() override { Subscribe(); }
    void Dispose() override { Unsubscribe(); }

    std::shared_ptr<IAnalytics> Analytics;

protected:
    virtual void Subscribe() = 0;
    virtual void Unsubscribe() = 0;
};

}  // namespace Thornvale::Analytics::EventRouters
