#pragma once
#include <concepts>
#include <utility>

#include "engine/core/event.h"
#include "meta/features/features_unlock_settings.h"

namespace Thornvale::Bowfolk::Meta::FeaturesUnlock {

// What every unlocker's setup names: the feature it opens.
class IFeatureUnlockerSetup {
public:
    virtual ~IFeatureUnlockerSetup() = default;
    virtual FeatureKey featureKey() const = 0;
};

// Something that decides when one feature opens.
class IFeatureUnlocker {
public:
    virtual ~IFeatureUnlocker() = default;
    virtual FeatureKey Feature() const = 0;
    virtual bool Unlocked() const = 0;
    virtual void Check() = 0;
};

// An unlocker over a setup of type T: once open it stays open and checks no more; while locked
// every check raises UpdatedEvent, also when the answer is still no.
template <std::derived_from<IFeatureUnlockerSetup> T>
class AFeatureUnlocker : public IFeatureUnlocker {
public:
    virtual void Setup(T setup) {
        setup_ = std::move(setup);
        Check();
    }
    void Check() override {
        if (unlocked_) return;
        unlocked_ = IsUnlocked();
        updatedEvent_.Invoke();
    }
    FeatureKey Feature() const override { return setup_.featureKey(); }
    bool Unlocked() const override { return unlocked_; }
    Engine::Event<>& UpdatedEvent() { return updatedEvent_; }

protected:
    virtual bool IsUnlocked() = 0;
    const T& setup() const { return setup_; }

private:
    T setup_{};
    bool unlocked_ = false;
    Engine::Event<> updatedEvent_;
};

}  // namespace Thornvale::Bowfolk::Meta::FeaturesUnlock
