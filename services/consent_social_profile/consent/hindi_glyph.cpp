/*
 * Swaps the neighbouring Text's string for its converted form on Awake.
 */
#include "services/consent_social_profile/consent/hindi_glyph.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "services/consent_social_profile/consent/unicode_to_kruti.h"

namespace UCM {

void hindiGlyph::Awake() {
    Engine::Text* text = gameObject().GetComponent<Engine::Text>();
    // Converting twice would read glyph codes as if they were Unicode.
    if (!text || converted_) return;
    text->SetText(UnicodeToKruti::Convert(text->text()));
    converted_ = true;
}

}  // namespace UCM
