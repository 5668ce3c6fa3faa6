#pragma once
#include <memory>
#include <vector>

#include "engine/core/ref.h"

namespace Engine {
class Injector;
class RectTransform;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class FadeOverlay;
}

namespace Bowfolk {

class UIHighlight;

// The tutorials' lifting of controls above the darkening overlay, one highlight per control, in
// the order they were added. A control destroyed while highlighted takes its highlight with it;
// the list forgets it on the next Remove or Flush.
class UIHighlighting final {
public:
    // The sorting orders the step tutorials use: the real control, and its fake button above it.
    static constexpr int kTargetSortingOrder = 50;
    static constexpr int kFakeButtonSortingOrder = 51;

    void Inject(Engine::Injector& injector);

    // Nothing when the control is highlighted already (it keeps its first sorting order).
    void Add(Engine::RectTransform& target, int sortingOrder);
    bool TryGetHighlight(const Engine::RectTransform& target, UIHighlight*& highlight) const;
    void Remove(const Engine::RectTransform& target);
    // Ends every highlight.
    void Flush();
    // The highlights that still exist.
    int Count() const;

    // The scene's overlay, or null while no scene holds one.
    Thornvale::UI::FadeOverlay* FadeOverlay() const;
    void SetFadeOverlayProvided(std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::FadeOverlay>> p) {
        FadeOverlayProvided = std::move(p);
    }

private:
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::FadeOverlay>> FadeOverlayProvided;
    std::vector<Engine::Ref<UIHighlight>> highlights_;
};

}  // namespace Bowfolk
