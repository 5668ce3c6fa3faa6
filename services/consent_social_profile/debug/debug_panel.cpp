/*
 * Builds a tabbed debug panel and fills its single page with the templates of the chosen tab.
 * Start reads the stored tab index, loads the page templates and makes one tab per id in the
 * settings; templates whose id is not listed join the last tab. Every switch, from a click or at
 * start, goes through ActivateTab, which moves the highlight, rebuilds the page and stores the
 * tab's position. The page keeps nothing between switches: its old rows are destroyed each time.
 */
#include "services/consent_social_profile/debug/debug_panel.h"

#include <algorithm>

#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"

namespace Thornvale::DebugPanel {

void DebugTab::SetActive(bool active) {
    active_ = active;
    // Background and label trade the same two colours, so the text always has the colour its
    // background does not.
    if (Engine::Image* image = background.Get()) image->SetColor(active ? activeColor : disabledColor);
    if (Engine::Text* label = TabLabel.Get()) label->SetColor(active ? disabledColor : activeColor);
}

void DebugTab::Visit(Engine::FieldVisitor& v) {
    v.Field("TabButton", TabButton);
    v.Field("TabLabel", TabLabel);
    v.Field("background", background);
    v.Field("activeColor", activeColor);
    v.Field("disabledColor", disabledColor);
}

void DebugPage::Inject(Engine::Injector& injector) {
    container_ = &injector.container();
}

void DebugPage::AddPanelComponents(const std::vector<DebugComponentTemplate>& list) {
    // Without a content object the rows go straight under the page itself.
    Engine::Transform* parent = content.Get() ? content.Get() : &transform();
    // The loop walks a copy of the child list, because destroying a child may change the original.
    for (Engine::Transform* row : std::vector<Engine::Transform*>(parent->children()))
        world().Destroy(&row->gameObject());
    // The old rows are gone by now, so a page without a container ends up empty.
    if (!container_) return;
    for (const DebugComponentTemplate& t : list) {
        if (Engine::GameObject* header = container_->InstantiateTemplate(headerPrefab, parent)) {
            header->SetName(t.objectName + "Header");
            if (auto* h = header->GetComponent<DebugComponentHeader>())
                h->SetName(ExtractHeader(t.objectName));
        }
        // The three calls per template, header, block and line, set the order on the page. Only
        // the header and the line are checked and renamed, so a missing one does not hold up the
        // block.
        container_->InstantiateTemplate(t.asset, parent);
        if (Engine::GameObject* line = container_->InstantiateTemplate(separationLine, parent))
            line->SetName(t.objectName + "Separator");
    }
}

void DebugPage::Visit(Engine::FieldVisitor& v) {
    v.Field("headerPrefab", headerPrefab);
    v.Field("separationLine", separationLine);
    v.Field("content", content);
}

void DebugPanel::Inject(Engine::Injector& injector) {
    // Both lookups may find nothing: without settings there are no tabs, and without preferences
    // the chosen tab is not stored.
    Settings = injector.TryGet<DebugTabSettings>();
    prefs_ = injector.TryGet<Engine::Prefs>();
    container_ = &injector.container();
}

void DebugPanel::ApplyValue(float value) {
    // The group is looked up in Start, so a value applied earlier has no effect.
    if (Engine::CanvasGroup* group = canvasGroup_.Get()) group->SetAlpha(value);
}

void DebugPanel::Start() {
    // The default of 0 opens the first tab when nothing has been stored yet.
    if (prefs_)
        lastTabIndex_ =
            std::make_unique<Utils::PlayerPrefsStoredValue<int32_t>>(*prefs_, std::string(kLastTabKey), 0);
    canvasGroup_ = gameObject().GetComponent<Engine::CanvasGroup>();
    InitializeTabs();
}

void DebugPanel::InitializeTabs() {
    components_ = LoadDebugComponentTemplates(world().GetOrCreateSystem<Engine::AssetStore>(),
                                              std::string(kPagesFolder));
    // With no settings the list is empty, so every template counts as unlisted and is only
    // reported.
    ids_ = Settings ? Settings->ids : std::vector<std::string>{};
    SetupTabs();
    // This needs the finished tabs, and must come before the check for empty ones, since the last
    // tab may get all its templates here. Activation comes last because it copies a tab's
    // templates onto the page.
    SetupComponentsWithoutId();
    for (const Engine::Ref<DebugTab>& tab : tabs_)
        if (DebugTab* t = tab.Get(); t && t->Components.empty())
            Engine::Log::Warning(
                "[DebugPanel] No page template belongs to the tab '{}'; it shows an empty page",
                t->TabLabel ? t->TabLabel->text() : std::string());
    ActivateLastOpenedTab();
}

void DebugPanel::SetupTabs() {
    Engine::Transform* header = tabsHeader_.Get() ? tabsHeader_.Get() : &transform();
    for (const std::string& id : ids_) {
        Engine::GameObject* made = container_ ? container_->InstantiateTemplate(tabPrefab_, header) : nullptr;
        DebugTab* tab = made ? made->GetComponent<DebugTab>() : nullptr;
        if (!tab) {
            Engine::Log::Error("[DebugPanel] The tab template '{}' gives no DebugTab", tabPrefab_);
            if (made) world().Destroy(made);
            // All tabs share one template, so the others would most likely fail as well; the tabs
            // made so far stay usable.
            break;
        }
        made->SetName("Tab_" + id);
        // Tabs are added in id order without gaps, so a tab's position here is the number that
        // gets stored.
        tabs_.emplace_back(tab);
        SetupTab(*tab, id);
    }
    // Made after the tabs so that it follows them in the header.
    if (Engine::GameObject* close =
            container_ ? container_->InstantiateTemplate(closeButtonPrefab_, header) : nullptr) {
        close->SetName("Close");
        if (auto* button = close->GetComponent<Engine::Button>())
            Tie(button->onClick().Subscribe([this] { Close(); }));
    }
}

void DebugPanel::SetupTab(DebugTab& tab, const std::string& id) {
    if (Engine::Text* label = tab.TabLabel.Get()) label->SetText(id);
    tab.Components = GetPanelComponentsBy(id);
    // The click handler holds a weak handle, not the reference: if the tab is gone it yields null,
    // which ActivateTab ignores.
    Engine::Ref<DebugTab> handle(&tab);
    if (Engine::Button* button = tab.TabButton.Get())
        Tie(button->onClick().Subscribe([this, handle] { ActivateTab(handle.Get()); }));
    // Each tab starts unlit, so ActivateTab has at most one to switch off.
    tab.SetActive(false);
}

namespace {
// Lower priority first; templates of equal priority keep the store's order.
void SortByPriority(std::vector<DebugComponentTemplate>& list) {
    // Priorities 2, 1, 2 become 1, then the first 2, then the second 2.
    std::stable_sort(list.begin(), list.end(),
                     [](const DebugComponentTemplate& a, const DebugComponentTemplate& b) {
                         return a.Priority < b.Priority;
                     });
}
}  // namespace

std::vector<DebugComponentTemplate> DebugPanel::GetPanelComponentsBy(const std::string& id) const {
    std::vector<DebugComponentTemplate> list;
    for (const DebugComponentTemplate& t : components_)
        if (t.TabId == id && t.NeedToShow) list.push_back(t);
    SortByPriority(list);
    return list;
}

void DebugPanel::SetupComponentsWithoutId() {
    std::vector<DebugComponentTemplate> homeless;
    for (const DebugComponentTemplate& t : components_)
        if (std::find(ids_.begin(), ids_.end(), t.TabId) == ids_.end()) homeless.push_back(t);
    if (homeless.empty()) return;
    DebugTab* last = tabs_.empty() ? nullptr : tabs_.back().Get();
    if (!last) {
        // Templates of unknown tabs go to the last tab; with no tab at all they have nowhere to go.
        Engine::Log::Warning(
            "[DebugPanel] There is no tab for the {} page templates of unlisted tabs; they are not shown",
            homeless.size());
        return;
    }
    SortByPriority(homeless);
    // The two groups are sorted apart and the tab's own come first: own priorities 1 and 5 with
    // added 0 and 3 give 1, 5, 0, 3.
    last->Components.insert(last->Components.end(), homeless.begin(), homeless.end());
}

void DebugPanel::ActivateLastOpenedTab() {
    if (tabs_.empty()) return;
    // The saved index may come from a longer list of tabs (or an edited file): it is brought
    // into the tabs there are.
    const int last = static_cast<int>(tabs_.size()) - 1;
    // With three tabs a stored 7 becomes 2 and a stored -1 becomes 0.
    const int index = std::clamp(LastTabIndex(), 0, last);
    ActivateTab(tabs_[static_cast<size_t>(index)].Get());
}

void DebugPanel::ActivateTab(DebugTab* newTab) {
    if (!newTab) return;
    // The old tab is unlit before the new one is lit, so a click on the open tab leaves it lit.
    // Such a click also rebuilds its page.
    if (DebugTab* current = currentTab_.Get()) current->SetActive(false);
    newTab->SetActive(true);
    currentTab_ = newTab;
    if (DebugPage* p = page_.Get()) p->AddPanelComponents(newTab->Components);
    const auto at = std::find_if(tabs_.begin(), tabs_.end(),
                                 [&](const Engine::Ref<DebugTab>& t) { return t.Get() == newTab; });
    // Activation at start passes here as well, so an index that had to be clamped is stored again
    // in its corrected form.
    if (at != tabs_.end() && lastTabIndex_) lastTabIndex_->SetValue(static_cast<int32_t>(at - tabs_.begin()));
}

void DebugPanel::Close() {
    // The whole panel object is destroyed, not hidden; opening it again means building a new one,
    // which starts from the stored tab.
    world().Destroy(&gameObject());
}

void DebugPanel::Visit(Engine::FieldVisitor& v) {
    v.Field("tabPrefab", tabPrefab_);
    v.Field("closeButtonPrefab", closeButtonPrefab_);
    v.Field("tabsHeader", tabsHeader_);
    v.Field("page", page_);
}

}  // namespace Thornvale::DebugPanel
