#pragma once
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/di/type_name.h"
#include "framework/ui/ui_root_type.h"
#include "framework/ui/window.h"

namespace Thornvale::UI {

// A window class as the factory sees it: the name its template is stored under and a test for
// windows of that class (or derived from it).
struct WindowType {
    std::string name;
    bool (*matches)(const Window& window) = nullptr;

    template <typename T>
    static WindowType Of() {
        static_assert(std::is_base_of_v<Window, T>, "windows derive from Window");
        return {Engine::ShortTypeName<T>(),
                [](const Window& w) { return dynamic_cast<const T*>(&w) != nullptr; }};
    }
};

// Creates the toolkit's windows from their templates, keeps the list of open ones and tells
// who is interested when one opens or closes.
class IUIFactory {
public:
    virtual ~IUIFactory() = default;

    // The open windows, in opening order; a window leaves the list when it starts closing.
    virtual std::vector<Window*> openedWindows() const = 0;

    // A new window of type T from the template "UI/<T's class name>" (whose root object carries
    // the T), under a root of the given type, shown; with a background behind it when asked or
    // when the window wants one. Null, after an error line, when there is no such template, root
    // or background.
    template <typename T>
    T* CreateWindow(UIRootType rootType = UIRootType::Local, bool showBackground = false) {
        return dynamic_cast<T*>(CreateWindowOfType(WindowType::Of<T>(), rootType, showBackground));
    }
    // Closes every open window that is a T, the newest first.
    template <typename T>
    void CloseWindow() {
        CloseWindowsOfType(WindowType::Of<T>());
    }

    // Raised for each window created, and for each window that starts closing.
    virtual Engine::Event<Window&>& CreatingEvent() = 0;
    virtual Engine::Event<Window&>& ClosingEvent() = 0;

    // The first open T in opening order.
    template <typename T>
    bool TryGetOpenedWindow(T*& window) const {
        for (Window* open : openedWindows())
            if (auto* typed = dynamic_cast<T*>(open)) {
                window = typed;
                return true;
            }
        window = nullptr;
        return false;
    }
    // Every open T in opening order; false (and an empty list) when there is none.
    template <typename T>
    bool TryGetOpenedWindows(std::vector<T*>& windows) const {
        windows.clear();
        for (Window* open : openedWindows())
            if (auto* typed = dynamic_cast<T*>(open)) windows.push_back(typed);
        return !windows.empty();
    }

    // The type-erased forms behind the templates above.
    virtual Window* CreateWindowOfType(const WindowType& type, UIRootType rootType, bool showBackground) = 0;
    virtual void CloseWindowsOfType(const WindowType& type) = 0;
};

}  // namespace Thornvale::UI
