/*
 * Ties three debug panels, for float, toggle and invokable options, to the option lists they show.
 * Inject looks up the panel's option holder, DebugOptions then hands out the list inside it, and
 * Visit exposes the panel's fields by name through one shared template.
 */
#include "services/consent_social_profile/debug/options_panels.h"

#include "engine/serialization/field_visitor.h"

namespace Thornvale::DebugPanel {

namespace {
// The row prefab's key and string are passed in because each panel names that member differently;
// the other three members go by the same names in every panel.
template <typename TPanel>
void VisitPanel(TPanel& panel, Engine::FieldVisitor& v, const char* rowField, std::string& row) {
    v.Field("footer", panel.footer);
    v.Field("panelRect", panel.panelRect);
    v.Field("resetButton", panel.resetButton);
    v.Field(rowField, row);
}
}  // namespace

void FloatOptionsPanel::Inject(Engine::Injector& injector) {
    DebugOptionsPanel::Inject(injector);
    Options = injector.TryGet<FloatOptions>();
}
const std::vector<std::shared_ptr<FloatOption>>* FloatOptionsPanel::DebugOptions() const {
    // Null means no holder was found, which a caller can tell apart from a holder whose list is
    // empty.
    return Options ? &Options->Options : nullptr;
}
void FloatOptionsPanel::Visit(Engine::FieldVisitor& v) {
    VisitPanel(*this, v, "floatOptionViewPrefab", floatOptionViewPrefab);
}

void ToggleOptionsPanel::Inject(Engine::Injector& injector) {
    DebugOptionsPanel::Inject(injector);
    Options = injector.TryGet<ToggleOptions>();
}
const std::vector<std::shared_ptr<ToggleOption>>* ToggleOptionsPanel::DebugOptions() const {
    return Options ? &Options->Options : nullptr;
}
void ToggleOptionsPanel::Visit(Engine::FieldVisitor& v) {
    VisitPanel(*this, v, "toggleOptionViewPrefab", toggleOptionViewPrefab);
}

void InvokableOptionsPanel::Inject(Engine::Injector& injector) {
    DebugOptionsPanel::Inject(injector);
    Options = injector.TryGet<InvokableOptions>();
}
const std::vector<std::shared_ptr<InvokableOption>>* InvokableOptionsPanel::DebugOptions() const {
    return Options ? &Options->Options : nullptr;
}
void InvokableOptionsPanel::Visit(Engine::FieldVisitor& v) {
    VisitPanel(*this, v, "invokableOptionViewPrefab", invokableOptionViewPrefab);
}

}  // namespace Thornvale::DebugPanel
