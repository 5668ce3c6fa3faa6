/*
 * Shows a god's name and tier and builds one line per perk that is not retired. SetGod stores the
 * asset and calls UpdateView, which discards the old lines and makes new ones from the template.
 * Calling UpdateView alone refreshes the tier and the perks for the same god.
 */
#include "collection/gods/ui/ui_god_description_panel.h"

#include <fmt/format.h>

#include "collection/gods/god_perk_access.h"
#include "collection/gods/god_perk_description_formatter.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"

namespace Gameplay::UI {

using Bowfolk::GodPerkProgression;
using Bowfolk::GodPerkState;

void UIGodDescriptionPanel::Inject(Engine::Injector& injector) {
    perks_ = injector.TryGet<Bowfolk::GodPerkAccess>();
    // A raw pointer to the injector's container, which must outlive this panel because UpdateView
    // instantiates through it.
    instantiator_ = &injector.container();
}

void UIGodDescriptionPanel::SetGod(const Thornvale::Bowfolk::GodAsset* asset) {
    asset_ = asset;
    if (Engine::Text* name = nameLabel_.Get()) name->SetText(asset ? asset->Name : std::string());
    UpdateView();
}

void UIGodDescriptionPanel::UpdateView() {
    // Without perk access the label shows tier 1 and the list is left empty.
    const int32_t tier = perks_ ? perks_->GetCurrentTier(asset_) : 1;
    if (Engine::Text* level = levelLabel_.Get()) level->SetText(fmt::format("{}{}", kLevelPrefix, tier));
    for (const auto& element : elements_)
        if (UIGodDescriptionElement* live = element.Get()) {
            // Hidden before Destroy so an old line can not show beside the new ones if its removal
            // comes later.
            live->gameObject().SetActive(false);
            world().Destroy(&live->gameObject());
        }
    elements_.clear();
    if (!perks_ || !instantiator_) return;
    for (const GodPerkProgression& progression : perks_->GetCurrentProgressions(asset_)) {
        if (progression.State == GodPerkState::Retired) continue;
        // At tier 2 a locked perk whose next activation is tier 3 is marked; one that activates at
        // tier 4 is not.
        const bool willBecomeActive =
            progression.State == GodPerkState::Locked && progression.NextActivationTier == tier + 1;
        Engine::GameObject* made = instantiator_->InstantiateTemplate(elementPrefab_, elementParent_.Get());
        UIGodDescriptionElement* element = made ? made->GetComponent<UIGodDescriptionElement>() : nullptr;
        if (!element) {
            Engine::Log::Error(
                "[UIGodDescriptionPanel] The perk line template '{}' gives no UIGodDescriptionElement",
                elementPrefab_);
            // The object made without the element is destroyed, and the loop ends because every
            // line uses this same template.
            if (made) world().Destroy(made);
            return;
        }
        // Keeps only the part after the last slash: "a/b/Fire" gives "Perk_Fire". With no slash,
        // rfind returns npos, adding 1 wraps to 0 and the whole name is used.
        made->SetName("Perk_" + progression.PerkName.substr(progression.PerkName.rfind('/') + 1));
        element->Setup(progression.Perk ? progression.Perk->Icon : std::string(),
                       Bowfolk::GodPerkDescriptionFormatter::Format(progression), progression.DisplayTier(),
                       progression.State, willBecomeActive, progression.WillUpgrade());
        elements_.emplace_back(element);
    }
}

void UIGodDescriptionPanel::Visit(Engine::FieldVisitor& v) {
    v.Field("nameLabel", nameLabel_);
    v.Field("levelLabel", levelLabel_);
    v.Field("elementPrefab", elementPrefab_);
    v.Field("elementParent", elementParent_);
}

}  // namespace Gameplay::UI
