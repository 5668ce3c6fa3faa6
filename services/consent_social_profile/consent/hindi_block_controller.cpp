/*
 * Fills the company name into one of two layouts of the block and shows only that one, picked by
 * the name's length.
 */
#include "services/consent_social_profile/consent/hindi_block_controller.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/ui/text.h"
#include "services/consent_social_profile/consent/utf8_text.h"

namespace UCM {

void HindiBlockController::SetCompanyName(const std::string& name) {
    Engine::Log::Info("TADAA!");
    if (name.empty()) return;
    // Counts decoded characters, not bytes: four Devanagari letters take 12 bytes in UTF-8 but
    // stay short, while 12 characters already go to the long block.
    const bool isLong = Utf8Text::Decode(name).size() >= kLongNameLength;
    if (Engine::GameObject* block = shortBlock_.Get()) block->SetActive(!isLong);
    if (Engine::GameObject* block = longBlock_.Get()) block->SetActive(isLong);
    if (Engine::Text* text = (isLong ? longName_ : shortName_).Get()) text->SetText(name);
}

void HindiBlockController::Visit(Engine::FieldVisitor& v) {
    v.Field("shortBlock", shortBlock_);
    v.Field("shortName", shortName_);
    v.Field("longBlock", longBlock_);
    v.Field("longName", longName_);
}

}  // namespace UCM
