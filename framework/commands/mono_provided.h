#pragma once
#include "engine/core/component.h"
#include "engine/di/injector.h"
#include "framework/commands/provider.h"

namespace Thornvale::Core {

// Base of scene components that register themselves into their provider when their scene's
// container injects them: as TInterface, so consumers of IProvider<TInterface> see them.
// A subclass that takes its own services overrides Inject and calls this one.
template <typename TSelf, typename TInterface = TSelf>
class MonoProvided : public Engine::Component {
public:
    void Inject(Engine::Injector& injector) override { Construct(*injector.Get<IRegistry<TInterface>>()); }

protected:
    virtual void Construct(IRegistry<TInterface>& registry) {
        registry.Registry(static_cast<TInterface*>(static_cast<TSelf*>(this)));
    }
};

}  // namespace Thornvale::Core
