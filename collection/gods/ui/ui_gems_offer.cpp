/*
 * Shows and hides the gem pack panel and remembers the placement it was last shown for.
 */
#include "collection/gods/ui/ui_gems_offer.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"

namespace UI::ScreensElements {

void UIGemsOffer::Show(const std::string& placement) {
    // Tested before SetActive below, so a repeated Show on an active panel logs nothing but still
    // updates the placement.
    if (!gameObject().activeSelf())
        Engine::Log::Info("[UIGemsOffer] Offering gem packs for '{}': the catalogue has none yet", placement);
    placement_ = placement;
    if (Engine::Text* empty = emptyLabel_.Get()) empty->SetText("No gem packs on offer yet");
    gameObject().SetActive(true);
}

void UIGemsOffer::Hide() {
    gameObject().SetActive(false);
}

void UIGemsOffer::Visit(Engine::FieldVisitor& v) {
    v.Field("emptyLabel", emptyLabel_);
}

}  // namespace UI::ScreensElements
