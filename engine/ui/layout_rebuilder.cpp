#include "engine/ui/layout_rebuilder.h"

#include <algorithm>
#include <array>
#include <queue>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/component_kinds.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace Engine {
namespace {

using K = ComponentKinds;

class Pass {
public:
    explicit Pass(ComponentKinds& kinds) : kinds_(kinds) {}

    void CalculateInput(GameObject& go, int axis) {
        if (!go.activeInHierarchy()) return;
        for (Transform* child : go.transform().children()) CalculateInput(child->gameObject(), axis);
        CalculateOwnInput(go, axis);
    }

    // The sizes this object's own layout elements report, its children's taken as they stand.
    void CalculateOwnInput(GameObject& go, int axis) {
        ++visits_;
        // Index loops: a layout part could add components, never remove them here.
        for (size_t i = 0; i < go.components().size(); ++i) {
            Component* c = go.components()[i].get();
            if (!kinds_.Is(*c, K::kLayoutElement) || !c->isActiveAndEnabled()) continue;
            ILayoutElement* e = kinds_.AsLayoutElement(*c);
            if (axis == 0)
                e->CalculateLayoutInputHorizontal();
            else
                e->CalculateLayoutInputVertical();
        }
    }

    void SetLayout(GameObject& go, int axis) {
        if (!go.activeInHierarchy()) return;
        ++visits_;
        // Controllers of their own rectangle first, then those of the children.
        for (const bool self : {true, false}) {
            for (size_t i = 0; i < go.components().size(); ++i) {
                Component* c = go.components()[i].get();
                const uint16_t bits = kinds_.Of(*c).bits;
                if (!(bits & K::kLayoutController) || self != ((bits & K::kLayoutSelfController) != 0))
                    continue;
                if (!c->isActiveAndEnabled()) continue;
                ILayoutController* controller = kinds_.AsLayoutController(*c);
                if (axis == 0)
                    controller->SetLayoutHorizontal();
                else
                    controller->SetLayoutVertical();
            }
        }
        for (Transform* child : go.transform().children()) SetLayout(child->gameObject(), axis);
    }

    // Whether a layout controller of this object places its children from their sizes.
    bool PlacesChildren(const GameObject& go) {
        if (!go.activeInHierarchy()) return false;
        for (const auto& c : go.components()) {
            const uint16_t bits = kinds_.Of(*c).bits;
            if ((bits & K::kLayoutController) && !(bits & K::kLayoutSelfController) &&
                c->isActiveAndEnabled())
                return true;
        }
        return false;
    }

    // What a layout group above reads of a child along one axis; empty when it is no rectangle.
    using Footprint = std::array<float, 3>;
    bool FootprintOf(const Transform& t, int axis, Footprint& out) {
        if (!kinds_.Is(t, K::kRectTransform) || !t.gameObject().activeInHierarchy()) return false;
        const auto& rect = static_cast<const RectTransform&>(t);
        out = {LayoutUtility::GetMinSize(rect, axis, kinds_),
               LayoutUtility::GetPreferredSize(rect, axis, kinds_),
               LayoutUtility::GetFlexibleSize(rect, axis, kinds_)};
        return true;
    }

    // Works out one axis's inputs again for the subtrees at `starts` and for the ancestors whose
    // reported size they change, then sets that axis's layout from the highest object reached on
    // each branch: an ancestor whose size came out as before stops the climb, and so does one whose
    // parent places no children from their sizes, or the top of the tree. `changed[i]` tells that a
    // start's own size changed for sure (a marked object); otherwise its old size is compared.
    // Returns the objects whose layout was set, for the next axis.
    std::vector<Transform*> Climb(const std::vector<Transform*>& starts, const std::vector<bool>& changed,
                                  Transform& top, int axis) {
        std::vector<Transform*> tops;
        // Deepest first, so an ancestor is worked out once, after all its changed children.
        using Entry = std::pair<int, Transform*>;
        std::priority_queue<Entry> pending;
        std::unordered_set<const Transform*> queued;
        auto escalate = [&](Transform& t, int depth) {
            Transform* parent = t.parent();
            if (&t == &top || !parent || !PlacesChildren(parent->gameObject())) {
                tops.push_back(&t);
                return;
            }
            if (queued.insert(parent).second) pending.emplace(depth - 1, parent);
        };
        auto depthOf = [&](const Transform& t) {
            int d = 0;
            for (const Transform* at = &t; at && at != &top; at = at->parent()) ++d;
            return d;
        };
        for (size_t i = 0; i < starts.size(); ++i) {
            Transform& s = *starts[i];
            Footprint before{}, after{};
            const bool known = !changed[i] && FootprintOf(s, axis, before);
            CalculateInput(s.gameObject(), axis);
            if (known && FootprintOf(s, axis, after) && after == before)
                tops.push_back(&s);
            else
                escalate(s, depthOf(s));
        }
        while (!pending.empty()) {
            const auto [depth, t] = pending.top();
            pending.pop();
            Footprint before{}, after{};
            const bool known = FootprintOf(*t, axis, before);
            if (t->gameObject().activeInHierarchy()) CalculateOwnInput(t->gameObject(), axis);
            if (known && FootprintOf(*t, axis, after) && after == before)
                tops.push_back(t);
            else
                escalate(*t, depth);
        }
        // A branch that stopped below another's highest object is set again by that one.
        std::unordered_set<const Transform*> topSet(tops.begin(), tops.end());
        std::erase_if(tops, [&](const Transform* t) {
            for (const Transform* at = t->parent(); at; at = at->parent())
                if (topSet.count(at)) return true;
            return false;
        });
        for (Transform* t : tops) SetLayout(t->gameObject(), axis);
        return tops;
    }

    int visits() const { return visits_; }

private:
    ComponentKinds& kinds_;
    int visits_ = 0;
};

}  // namespace

int LayoutRebuilder::Rebuild(GameObject& root, ComponentKinds& kinds) {
    Pass pass(kinds);
    pass.CalculateInput(root, 0);
    pass.SetLayout(root, 0);
    pass.CalculateInput(root, 1);
    pass.SetLayout(root, 1);
    return pass.visits();
}

int LayoutRebuilder::RebuildReached(Transform& top, const std::vector<Transform*>& changed,
                                    ComponentKinds& kinds, std::vector<Transform*>* laidOut) {
    // An object under another changed one is laid out with it.
    std::unordered_set<const Transform*> all(changed.begin(), changed.end());
    std::vector<Transform*> starts;
    for (Transform* t : changed) {
        bool covered = false;
        for (const Transform* at = t->parent(); at && !covered; at = at->parent())
            covered = all.count(at) > 0;
        if (!covered && std::find(starts.begin(), starts.end(), t) == starts.end()) starts.push_back(t);
    }
    Pass pass(kinds);
    // The horizontal axis first: widths decide the heights of wrapped texts. The vertical climb
    // starts where the horizontal one set the layout; only the marked objects surely changed there.
    const std::vector<Transform*> horizontal =
        pass.Climb(starts, std::vector<bool>(starts.size(), true), top, 0);
    std::unordered_set<const Transform*> startSet(starts.begin(), starts.end());
    std::vector<bool> sure;
    sure.reserve(horizontal.size());
    for (const Transform* t : horizontal) sure.push_back(startSet.count(t) > 0);
    // The vertical tops hold the horizontal ones: everything either axis moved is under them.
    const std::vector<Transform*> vertical = pass.Climb(horizontal, sure, top, 1);
    if (laidOut) laidOut->insert(laidOut->end(), vertical.begin(), vertical.end());
    return pass.visits();
}

void LayoutRebuilder::Rebuild(GameObject& root) {
    Rebuild(root, root.world().GetOrCreateSystem<UiSystem>().kinds());
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    Rebuild(root.gameObject());
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    if (auto* ui = rect.world().TryGetSystem<UiSystem>()) ui->MarkLayoutDirty(rect);
}

}  // namespace Engine
