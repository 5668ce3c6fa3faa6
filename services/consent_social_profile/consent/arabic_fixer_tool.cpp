/*
 * Shapes a line in passes over its code points: diacritics come out and letters become isolated
 * forms, lam-alef pairs merge, each letter picks its joined form from its neighbours, and the
 * result is put in drawing order. Joining looks at neighbours in reading order, so it must finish
 * before VisualOrder moves anything. Marks and Letter entries both hold indexes into the bare
 * letters, which is how a mark finds its letter again after the reordering.
 */
#include "services/consent_social_profile/consent/arabic_fixer_tool.h"

#include <vector>

#include "services/consent_social_profile/consent/arabic_table.h"
#include "services/consent_social_profile/consent/tashkeel_location.h"
#include "services/consent_social_profile/consent/utf8_text.h"
#include "services/consent_social_profile/consent/visual_order.h"

namespace UCM {

// The starting values equal what ArabicFixer::Fix(text) sets.
bool ArabicFixerTool::showTashkeel = false;
bool ArabicFixerTool::combineTashkeel = true;
bool ArabicFixerTool::useHinduNumbers = true;

namespace {

constexpr char32_t kHamza = 0xFE80;
constexpr char32_t kLam = 0xFEDD;

bool IsTashkeel(char32_t c, bool combined) {
    return (c >= 0x064B && c <= 0x0653) || (combined && c >= 0xFC60 && c <= 0xFC62);
}

bool IsTableLetter(char32_t isolated) {
    for (const ArabicMapping& mapping : ArabicTable::Instance().Mappings())
        if (mapping.to == isolated) return true;
    return false;
}

bool IsLamAlef(char32_t c) {
    return c >= 0xFEF5 && c <= 0xFEFC;
}

// Hamza, the alefs, dal, thal, reh, zain, waw, teh marbuta and jeh never join the letter after.
bool JoinsOnlyBefore(char32_t isolated) {
    // These letters have just an isolated and a final form. Offsets 2 and 3 would land on another
    // letter: dal 0xFEA9 + 2 is 0xFEAB, thal.
    switch (isolated) {
        case 0xFE81:
        case 0xFE83:
        case 0xFE85:
        case 0xFE87:
        case 0xFE8D:
        case 0xFE93:
        case 0xFEA9:
        case 0xFEAB:
        case 0xFEAD:
        case 0xFEAF:
        case 0xFEED:
        case 0xFB8A:
            return true;
        default:
            return false;
    }
}

// Hamza is excluded because it has a single form: 0xFE80 + 1 is already alef with madda.
bool CanJoinBefore(char32_t isolated) {
    return (IsTableLetter(isolated) && isolated != kHamza) || IsLamAlef(isolated);
}

// A lam-alef is no table letter, so this is false for it and the next letter starts unjoined.
bool CanJoinAfter(char32_t isolated) {
    return IsTableLetter(isolated) && isolated != kHamza && !JoinsOnlyBefore(isolated);
}

// Takes an isolated alef and gives the isolated ligature, or 0 when the pair does not merge; the
// joined ligature is one code point higher.
char32_t LamAlefFor(char32_t alef) {
    switch (alef) {
        case 0xFE81:
            return 0xFEF5;
        case 0xFE83:
            return 0xFEF7;
        case 0xFE87:
            return 0xFEF9;
        case 0xFE8D:
            return 0xFEFB;
        default:
            return 0;
    }
}

// A letter of the line after the diacritics are out: its isolated form, the form it is drawn
// with, and the positions of the letters it stands for (two for a lam-alef).
struct Letter {
    char32_t isolated = 0;
    char32_t drawn = 0;
    int origin = -1;
    int alsoOrigin = -1;
};

}  // namespace

std::u32string ArabicFixerTool::FixLine(std::u32string_view line) {
    std::u32string bare;
    bare.reserve(line.size());
    std::vector<TashkeelLocation> tashkeel;
    for (char32_t c : line) {
        // The stored position is the index of the bare letter before the mark, or -1 at the line's
        // start. With marks out of the way, the letters on both sides become neighbours and can
        // join.
        if (IsTashkeel(c, combineTashkeel))
            tashkeel.push_back({c, static_cast<int>(bare.size()) - 1});
        else
            bare.push_back(ArabicTable::Instance().Convert(c));
    }

    std::vector<Letter> letters;
    letters.reserve(bare.size());
    for (size_t i = 0; i < bare.size(); ++i) {
        // Lam and alef at 0 and 1 become one Letter, 0xFEFB with origins 0 and 1, so marks of
        // either one stay with the ligature.
        const char32_t ligature = bare[i] == kLam && i + 1 < bare.size() ? LamAlefFor(bare[i + 1]) : 0;
        if (ligature != 0) {
            letters.push_back({ligature, ligature, static_cast<int>(i), static_cast<int>(i + 1)});
            ++i;
        } else {
            letters.push_back({bare[i], bare[i], static_cast<int>(i), -1});
        }
    }
    for (size_t i = 0; i < letters.size(); ++i) {
        Letter& letter = letters[i];
        // Neighbours are compared by isolated form, since the previous letter's drawn form has
        // already been changed.
        const bool joinsBefore =
            i > 0 && CanJoinAfter(letters[i - 1].isolated) && CanJoinBefore(letter.isolated);
        if (IsLamAlef(letter.isolated)) {
            if (joinsBefore) letter.drawn = letter.isolated + 1;
            continue;
        }
        if (!IsTableLetter(letter.isolated)) continue;
        const bool joinsAfter =
            i + 1 < letters.size() && CanJoinAfter(letter.isolated) && CanJoinBefore(letters[i + 1].isolated);
        // The forms lie in the order isolated, final, initial, medial. Three behs (0xFE8F) in a
        // row become 0xFE91, 0xFE92 and 0xFE90.
        letter.drawn = letter.isolated + (joinsBefore && joinsAfter ? 3
                                          : joinsAfter              ? 2
                                          : joinsBefore             ? 1
                                                                    : 0);
    }

    std::u32string logical;
    logical.reserve(letters.size());
    for (const Letter& letter : letters) logical.push_back(letter.drawn);
    const VisualOrder::Result visual = VisualOrder::Of(logical);

    std::u32string out;
    out.reserve(line.size());
    for (size_t index : visual.order) {
        const Letter& letter = letters[index];
        char32_t c = visual.rightToLeft[index] ? VisualOrder::Mirror(letter.drawn) : letter.drawn;
        // Digits are swapped after the ordering, so VisualOrder sees the original ones; 7 becomes
        // 0x0667.
        if (useHinduNumbers && c >= U'0' && c <= U'9') c = 0x0660 + (c - U'0');
        out.push_back(c);
        if (!showTashkeel) continue;
        // The test for position >= 0 matters because alsoOrigin is -1 for a plain letter, and a
        // mark from the line's start would otherwise match every one of them.
        for (const TashkeelLocation& mark : tashkeel)
            if (mark.position >= 0 && (mark.position == letter.origin || mark.position == letter.alsoOrigin))
                out.push_back(mark.tashkeel);
    }
    // Marks with no letter before them stood at the line's start, which is drawn last.
    if (showTashkeel)
        for (const TashkeelLocation& mark : tashkeel)
            if (mark.position < 0) out.push_back(mark.tashkeel);
    return out;
}

std::string ArabicFixerTool::FixLine(std::string_view line) {
    return Utf8Text::Encode(FixLine(Utf8Text::Decode(line)));
}

}  // namespace UCM
