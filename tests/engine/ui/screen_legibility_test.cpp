// The screen reading that the template and screen tests rely on: contrast comes from the colours
// really painted behind each character (shades, panels, rich-text colours), a text over nothing is
// read against any view, and texts or pictures drawn over part of a text are found.
#include "tests/engine/ui/screen_legibility.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/text/font_library.h"
#include "engine/ui/text.h"
#include "tests/engine/assets/temp_asset_dir.h"
#include "tests/engine/ui/ui_test_world.h"

namespace {

using Engine::Color;
using UiTest::Vector2;

// Builds a small canvas of painted boxes and centred labels, then reads it back as drawn. The
// tests make a fresh Reader for each scene, so paint from one case cannot get behind the text of
// the next.
struct Reader : UiTest::UiWorld {
    // Relies on Box having put an Image on the object: the component is used without a null check,
    // and only its colour is set here. With no parent the box goes straight under the canvas,
    // which gives paths such as "Canvas/Tab".
    Engine::RectTransform& Panel(const std::string& name, Vector2 position, Vector2 size, Color color,
                                 Engine::Transform* parent = nullptr) {
        auto& rt = Box(name, parent, position, size);
        rt.gameObject().GetComponent<Engine::Image>()->SetColor(color);
        return rt;
    }
    // The rect stays 600 x 120 whatever the text, anchored at the middle of its parent, so two
    // labels with the same parent and position have their characters over each other.
    Engine::Text& Label(const std::string& name, const std::string& text, Vector2 position, Color color,
                        Engine::Transform* parent = nullptr) {
        auto& rt = Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {600, 120});
        auto* label = rt.gameObject().AddComponent<Engine::Text>();
        label->SetText(text);
        label->SetFontSize(60);
        label->SetAlignment(Engine::TextAnchor::MiddleCenter);
        label->SetColor(color);
        return *label;
    }
    // Steps one frame first so that objects added since the last read are laid out. It may be
    // called again on the same world, and each call gives a new Inspection.
    ScreenLegibility::Inspection Read() {
        world.Step(1);
        return ScreenLegibility::Inspect(world, fonts, sprites);
    }

    Engine::FontLibrary fonts{TestSupport::DataSource()};
    ScreenLegibility::SpritePixels sprites{TestSupport::DataSource()};
};

TEST(ScreenLegibility, ContrastFollowsTheRelativeLuminanceFormula) {
    using ScreenLegibility::ContrastRatio;
    // The formula is (lighter + 0.05) / (darker + 0.05) on relative luminance, so black and white
    // give 1.05 / 0.05 = 21, and two equal colours give 1.
    EXPECT_NEAR(ContrastRatio(Color::black(), Color::white()), 21.0f, 0.01f);
    EXPECT_NEAR(ContrastRatio(Color::white(), Color::white()), 1.0f, 1e-5f);
    // Pure yellow on white, the unlock popup's old name colour.
    EXPECT_NEAR(ContrastRatio(Color(1, 1, 0), Color::white()), 1.07f, 0.01f);
    // Channels are made linear before they are weighted: 0.5 becomes about 0.214, and 1.05 / 0.264
    // is 3.98. Using 0.5 as it stands would give about 1.9.
    EXPECT_NEAR(ContrastRatio(Color(0.5f, 0.5f, 0.5f), Color::white()), 3.98f, 0.01f);
}

TEST(ScreenLegibility, EachCharacterIsReadAgainstThePaintUnderItAndATextOverNothingAgainstAnyView) {
    struct Case {
        const char* name;
        Color panel;  // alpha 0: no panel
        Color text;
        const char* markup;
        float low, high;
    };
    // The least legible character decides a label's contrast: the dark letters of "unlocked!"
    // would reach about 17 on white, but yellow "Shop" holds the label at 1.07. See-through paint
    // is judged against the worst view behind it: a white view under the 0.7 shade leaves a grey
    // of 0.3, and white text on that reads at about 8.5.
    const Case cases[] = {
        {"white on a dark panel", Color(0.1f, 0.1f, 0.12f, 1), Color::white(), "Play", 15.0f, 21.0f},
        {"yellow mark-up on a white panel", Color::white(), Color(0.1f, 0.1f, 0.1f, 1),
         "<color=yellow>Shop</color> unlocked!", 1.0f, 1.1f},
        {"white on a black shade of 0.7", Color(0, 0, 0, 0.7f), Color::white(), "Paused", 8.0f, 9.5f},
        {"white over nothing", Color(0, 0, 0, 0), Color::white(), "Victory!", 1.0f, 1.01f},
    };
    for (const Case& c : cases) {
        Reader r;
        auto& panel = r.Panel("Panel", {0, 0}, {900, 400}, c.panel);
        // The panel is switched off, so the label has no graphic behind it at all, not even a
        // transparent one.
        if (c.panel.a == 0.0f) panel.gameObject().SetActive(false);
        r.Label("Label", c.markup, {0, 0}, c.text);
        const ScreenLegibility::Inspection read = r.Read();
        const ScreenLegibility::Reading* label = read.Find("Label");
        ASSERT_NE(label, nullptr) << c.name;
        EXPECT_GE(label->contrast, c.low) << c.name;
        EXPECT_LE(label->contrast, c.high) << c.name;
    }
}

TEST(ScreenLegibility, TextsOverEachOtherAndAPictureOverPartOfATextAreFoundAShadeOverAllOfItHidesIt) {
    Reader r;
    // Both labels of the tab fill the same rect. The later sibling draws on top, so Name is
    // reported as the covered text and Level as its cover.
    auto& tab = r.Panel("Tab", {0, 300}, {400, 200}, Color(0.1f, 0.1f, 0.1f, 1));
    r.Label("Name", "Shop", {0, 0}, Color::white(), &tab);
    r.Label("Level", "Lvl 16", {0, 0}, Color::white(), &tab);
    auto& button = r.Panel("Button", {0, -300}, {500, 160}, Color(0.1f, 0.1f, 0.1f, 1));
    r.Label("Caption", "Open lock", {0, 0}, Color::white(), &button);
    // Added after the caption, so it draws over it, and at 90 wide it hides only the middle
    // letters. The button's own panel lies under the caption and does not count as a cover.
    r.Panel("Finger", {0, 0}, {90, 120}, Color(1, 0.85f, 0.7f, 1), &button);
    const ScreenLegibility::Inspection read = r.Read();
    // Fatal on a mismatch, because the lines below index both entries.
    ASSERT_EQ(read.overlaps.size(), 2u) << ScreenLegibility::Describe(read.overlaps);
    EXPECT_EQ(read.overlaps[0].text, "Canvas/Tab/Name");
    EXPECT_EQ(read.overlaps[0].coveredBy, "Canvas/Tab/Level");
    EXPECT_EQ(read.overlaps[1].text, "Canvas/Button/Caption");
    EXPECT_EQ(read.overlaps[1].coveredBy, "Canvas/Button/Finger");

    // A popup's shade over the whole screen: what lies under it is not read.
    r.Panel("Shade", {0, 0}, {1080, 1920}, Color(0, 0, 0, 0.7f));
    const ScreenLegibility::Inspection shaded = r.Read();
    EXPECT_TRUE(shaded.texts.empty());
    // Find served for texts that are read; FindDrawn also reaches those that are painted but lie
    // under a shade. Visibility is what the shade lets through, 1 - 0.7 = 0.3.
    const ScreenLegibility::Reading* name = shaded.FindDrawn("Tab/Name");
    ASSERT_NE(name, nullptr);
    EXPECT_NEAR(name->visibility, 0.3f, 0.01f) << "drawn, through the shade";
    EXPECT_TRUE(shaded.overlaps.empty());
}

}  // namespace
