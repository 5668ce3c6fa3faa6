/*
 * Declares a badge base class that does the listening and the showing, and leaves to its
 * subclasses the one thing that varies: which skins to look at. A new kind of badge needs a
 * subclass that overrides Skins().
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk::Skins {
class ISkin;
}

namespace Bowfolk {

class Counter;
class ISkinsService;

// The attention badge of one kind of skins: shown while any skin of the kind is new.
class SkinsCounter : public Engine::Component {
public:
    // Returned by value, so the caller can walk the list without depending on the service's own
    // container. UpdateView calls it on each refresh.
    virtual std::vector<std::shared_ptr<Skins::ISkin>> Skins() const = 0;

    void UpdateView();
    void ShowCounter();
    void HideCounter();

    // Outside a container.
    void UseService(std::shared_ptr<ISkinsService> service);

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    const std::shared_ptr<ISkinsService>& Service() const { return service_; }

private:
    void Listen();

    std::shared_ptr<ISkinsService> service_;
    // Taken from the template, or searched for among the children in Awake when the template
    // leaves it empty.
    Engine::Ref<Counter> counter_;
    // Holds the subscription whose handler captures this, which is why OnDisable disconnects it.
    Engine::Connection updated_;
};

class ArmamentSkinsCounter final : public SkinsCounter {
    BOWFOLK_COMPONENT(ArmamentSkinsCounter)

public:
    std::vector<std::shared_ptr<Skins::ISkin>> Skins() const override;
};

class ColorSkinsCounter final : public SkinsCounter {
    BOWFOLK_COMPONENT(ColorSkinsCounter)

public:
    std::vector<std::shared_ptr<Skins::ISkin>> Skins() const override;
};

class ProjectileTrailSkinsCounter final : public SkinsCounter {
    BOWFOLK_COMPONENT(ProjectileTrailSkinsCounter)

public:
    std::vector<std::shared_ptr<Skins::ISkin>> Skins() const override;
};

}  // namespace Bowfolk
