#pragma once
#include <typeinfo>

#include "engine/core/ref.h"
#include "framework/ui/window.h"

namespace Thornvale::UI {

// What the two window signals carry: the window, and typed access to it.
class WindowSignal {
public:
    explicit WindowSignal(Window* window) : window_(window) {}

    // The window; empty once its object is gone.
    Window* window() const { return window_.Get(); }

    // The window when its exact type is `type`.
    bool TryGet(Window*& window, const std::type_info& type) const {
        Window* w = window_.Get();
        window = w && typeid(*w) == type ? w : nullptr;
        return window != nullptr;
    }
    // The window when it is a T or derives from one.
    template <typename T>
    bool TryGet(T*& window) const {
        window = dynamic_cast<T*>(window_.Get());
        return window != nullptr;
    }

private:
    Engine::Ref<Window> window_;
};

// Fired for each window the factory creates, after it was shown.
class WindowCreating final : public WindowSignal {
public:
    using WindowSignal::WindowSignal;
};

// Fired for each window of the factory that starts closing.
class WindowClosing final : public WindowSignal {
public:
    using WindowSignal::WindowSignal;
};

}  // namespace Thornvale::UI
