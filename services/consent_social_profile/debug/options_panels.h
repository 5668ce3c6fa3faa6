/*
 * Declares three panels that plug a concrete option type into the DebugOptionsPanel base. Each
 * overrides the same four hooks: Inject fetches the shared holder, DebugOptions exposes its list,
 * DebugOptionViewTemplate gives the row's prefab string, and Visit presents the fields to a
 * visitor. Until Options is set, DebugOptions gives null.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component_registry.h"
#include "framework/tools/debug/debug_options_router.h"
#include "services/consent_social_profile/debug/debug_options_panel.h"

namespace Thornvale::DebugPanel {

// The number options' block: a slider row each.
class FloatOptionsPanel final : public DebugOptionsPanel<FloatOption> {
    BOWFOLK_COMPONENT(FloatOptionsPanel)

public:
    void Inject(Engine::Injector& injector) override;
    const std::vector<std::shared_ptr<FloatOption>>* DebugOptions() const override;
    const std::string& DebugOptionViewTemplate() const override { return floatOptionViewPrefab; }
    void Visit(Engine::FieldVisitor& v) override;

    // DebugOptions returns a raw pointer into this object, so replacing or resetting it can leave
    // pointers handed out earlier dangling.
    std::shared_ptr<FloatOptions> Options;
    std::string floatOptionViewPrefab;
};

// The switches' block: a toggle row each.
class ToggleOptionsPanel final : public DebugOptionsPanel<ToggleOption> {
    BOWFOLK_COMPONENT(ToggleOptionsPanel)

public:
    void Inject(Engine::Injector& injector) override;
    const std::vector<std::shared_ptr<ToggleOption>>* DebugOptions() const override;
    // The result refers to the member itself, so it follows later changes to the string and must
    // not outlive the panel.
    const std::string& DebugOptionViewTemplate() const override { return toggleOptionViewPrefab; }
    void Visit(Engine::FieldVisitor& v) override;

    std::shared_ptr<ToggleOptions> Options;
    std::string toggleOptionViewPrefab;
};

// The button groups' block: a row of buttons each.
class InvokableOptionsPanel final : public DebugOptionsPanel<InvokableOption> {
    BOWFOLK_COMPONENT(InvokableOptionsPanel)

public:
    void Inject(Engine::Injector& injector) override;
    const std::vector<std::shared_ptr<InvokableOption>>* DebugOptions() const override;
    const std::string& DebugOptionViewTemplate() const override { return invokableOptionViewPrefab; }
    void Visit(Engine::FieldVisitor& v) override;

    std::shared_ptr<InvokableOptions> Options;
    std::string invokableOptionViewPrefab;
};

}  // namespace Thornvale::DebugPanel
