#include "services/consent_social_profile/consent/hindi_glyph.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "services/consent_social_profile/consent/utf8_text.h"

namespace UCM {
namespace {

TEST(HindiGlyphTest, ConvertsItsTextOnceWhenCreated) {
    Engine::World world;
    Engine::GameObject* object = world.CreateGameObject("Label");
    Engine::Text* text = object->AddComponent<Engine::Text>();
    text->SetText(Utf8Text::Encode(U"\u0915\u093F"));
    hindiGlyph* glyph = object->AddComponent<hindiGlyph>();
    EXPECT_TRUE(glyph->converted());
    EXPECT_EQ(text->text(), "fd");
    // A text set later is the caller's own, already in the glyph codes.
    text->SetText("fd");
    world.Frame();
    EXPECT_EQ(text->text(), "fd");
}

}  // namespace
}  // namespace UCM
