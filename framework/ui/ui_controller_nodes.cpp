// The persistent nodes of the screen controller: created once, moved above the screen that
// asks for them, and shown while some open screen lists them.
#include <algorithm>

#include "engine/log/log.h"
#include "framework/ui/ui_controller.h"

namespace Thornvale::UI {

namespace {
bool Lists(const UIScreen& screen, UINodeId id) {
    const auto& ids = screen.Nodes();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
// Puts the node directly above the screen. A node lying below the screen (it was placed over an
// older screen) leaves a gap when taken out, so it goes one place lower than one lying above.
void PlaceAbove(Engine::Transform& node, const Engine::Transform& screen) {
    const int screenIndex = screen.GetSiblingIndex();
    const bool sameParent = node.parent() == screen.parent();
    const bool below = sameParent && node.GetSiblingIndex() < screenIndex;
    node.SetSiblingIndex(below ? screenIndex : screenIndex + 1);
}
}  // namespace

UINode* UIController::GetNodeByID(UINodeId nodeID) const {
    for (const auto& ref : nodes_)
        if (UINode* node = ref.Get(); node && node->Id() == nodeID) return node;
    return nullptr;
}

void UIController::UpdateNodes() {
    // A copy: a node's refresh may register another.
    const std::vector<Engine::Ref<UINode>> registered = nodes_;
    for (const auto& ref : registered)
        if (UINode* node = ref.Get()) node->UpdateValue();
}

void UIController::UpdateNode(UINode* node) {
    if (!node) return;
    for (const auto& ref : nodes_)
        if (ref.Get() == node) {
            node->UpdateValue();
            return;
        }
}

void UIController::RefreshScreenNodes(UIScreen* screen) {
    if (IsActive(screen)) SwitchNodesAsync(screen).Forget();
}

void UIController::RegisterNode(UINode* node) {
    if (!node) return;
    if (UINode* registered = GetNodeByID(node->Id()); registered && registered != node) {
        node->gameObject().SetActive(false);
        Engine::Log::Error("Multiple UI nodes use id {}. Keeping {} and disabling {}.", NameOf(node->Id()),
                           registered->gameObject().name(), node->gameObject().name());
        return;
    }
    const bool known = std::any_of(nodes_.begin(), nodes_.end(),
                                   [node](const Engine::Ref<UINode>& ref) { return ref.Get() == node; });
    if (!known) nodes_.emplace_back(node);
    node->gameObject().SetActive(false);
}

void UIController::InitializeNode(UINode* node) {
    if (!node) return;
    if (initializedNodes_.insert(node->GetInstanceID()).second) node->Initialize();
}

Engine::Owned<UINode*> UIController::GetOrCreateNodeAsync(UINodeId id) {
    if (UINode* existing = GetNodeByID(id)) {
        InitializeNode(existing);
        co_return existing;
    }
    const std::shared_ptr<UIWindowCache> cache = Cache();
    const std::string key = NameOf(id);
    std::shared_ptr<const UITemplate> loaded = co_await cache->LoadPermanentAsync(key);
    // Another node switch may have made the node while this one waited: one node per id.
    if (UINode* existing = GetNodeByID(id)) {
        InitializeNode(existing);
        co_return existing;
    }
    Engine::GameObject* root = Instantiate(*loaded->objectTemplate, nodesParent_.Get());
    if (!root) throw ScreenLoadError("node '" + key + "' could not be made");
    UINode* node = root->GetComponent<UINode>();
    if (!node) {
        Engine::Destroy(root);
        throw ScreenLoadError("node '" + key + "' has no UINode on its root");
    }
    RegisterNode(node);
    InitializeNode(node);
    co_return node;
}

Engine::Owned<void> UIController::SwitchNodesAsync(UIScreen* screen) {
    Engine::Ref<UIScreen> target(screen);
    const std::vector<UINodeId> ids = screen ? screen->Nodes() : std::vector<UINodeId>{};
    for (UINodeId id : ids) {
        UINode* obtained = co_await GetOrCreateNodeAsync(id);
        Engine::Ref<UINode> node(obtained);
        UIScreen* current = target.Get();
        if (!current || !IsActive(current)) co_return;
        if (!node) continue;
        PlaceAbove(node->transform(), current->transform());
        node->gameObject().SetActive(Lists(*current, id));
    }
    ApplyNodeVisibility();
}

void UIController::ApplyNodeVisibility() {
    const std::vector<Engine::Ref<UINode>> registered = nodes_;
    for (const auto& ref : registered) {
        UINode* node = ref.Get();
        if (!node) continue;
        const bool wanted = std::any_of(activeScreens_.begin(), activeScreens_.end(), [node](const auto& s) {
            const UIScreen* screen = s.Get();
            return screen && Lists(*screen, node->Id());
        });
        node->gameObject().SetActive(wanted);
    }
}

}  // namespace Thornvale::UI
