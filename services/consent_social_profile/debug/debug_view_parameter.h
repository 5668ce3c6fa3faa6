#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/di/injector.h"

namespace Thornvale::DebugPanel {

// The value holder of one kind of view: it outlives the view it drives, keeps the last value and
// gives it to whichever view registers, so a value set before the view exists, or between one
// copy of the view and the next, is never lost. A destroyed view is skipped.
template <typename TInstance, typename TValue>
class DebugViewParameterController {
public:
    virtual ~DebugViewParameterController() = default;

    void SetInstance(TInstance* instance) {
        instance_ = instance;
        Synchronize();
    }
    void SetValue(TValue value) {
        value_ = value;
        Synchronize();
    }
    const TValue& value() const { return value_; }
    TInstance* instance() const { return instance_.Get(); }

private:
    void Synchronize() {
        TInstance* view = instance_.Get();
        if (view && !view->IsDestroyPending()) view->ApplyValue(value_);
    }

    Engine::Ref<TInstance> instance_;
    TValue value_{};
};

template <typename... Args>
class DebugViewParameter;

// A view that takes one value of TValue.
template <typename TValue>
class DebugViewParameter<TValue> : public Engine::Component {
public:
    virtual void ApplyValue(TValue value) = 0;
};

// A view that registers with its controller when it is created, so the controller's value
// reaches it at once; T is the view class itself.
template <typename T, typename TValue>
class DebugViewParameter<T, TValue> : public DebugViewParameter<TValue> {
public:
    using Controller = DebugViewParameterController<T, TValue>;

    void Inject(Engine::Injector& injector) override { parameterController = injector.TryGet<Controller>(); }

    std::shared_ptr<Controller> parameterController;

protected:
    // Derived views find their parts first, then call this.
    void RegisterWithController() {
        if (parameterController) parameterController->SetInstance(static_cast<T*>(this));
    }
};

}  // namespace Thornvale::DebugPanel
