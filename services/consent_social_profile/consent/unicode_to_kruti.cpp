/*
 * Turns Devanagari text into glyph codes in stages that depend on each other. Straight quotes are
 * replaced first, precomposed nukta letters are split in two, then the short-i sign and the reph
 * are moved on code points, where one index is one character. Only then is the text encoded as
 * UTF-8 and put through the rows of the table from top to bottom. The moves write the glyph codes
 * "f" and "Z" themselves, and no row looks for either letter, so they pass through the table
 * unchanged.
 */
#include "services/consent_social_profile/consent/unicode_to_kruti.h"

#include <array>
#include <string_view>
#include <utility>

#include "services/consent_social_profile/consent/utf8_text.h"

namespace UCM {
namespace {

// The characters the moves look for. A virama joins its consonant to the next one, a nukta is a
// dot that follows the consonant it belongs to, and ra with a virama in front of another consonant
// is the reph.
constexpr char32_t kVirama = 0x094D;
constexpr char32_t kShortI = 0x093F;
constexpr char32_t kNukta = 0x093C;
constexpr char32_t kRa = 0x0930;

// Unicode sequence and its glyph string, longer clusters before their parts.
constexpr std::pair<std::string_view, std::string_view> kRows[] = {
    {"‘", "^"},   {"’", "*"},   {"“", "Þ"},   {"”", "ß"},    {"(", "¼"},   {")", "½"},   {"{", "¿"},
    {"}", "À"},   {"=", "¾"},   {"।", "A"},   {"?", "\\"},   {"-", "&"},   {"µ", "&"},   {"॰", "Œ"},
    {",", "]"},   {".", "-"},   {"् ", "~ "},  {"०", "å"},    {"१", "ƒ"},   {"२", "„"},   {"३", "…"},
    {"४", "†"},   {"५", "‡"},   {"६", "ˆ"},   {"७", "‰"},    {"८", "Š"},   {"९", "‹"},   {"फ़्", "¶+"},
    {"क़", "d+"},  {"ख़", "[k+"}, {"ग़", "x+"},  {"ज़्", "T+"},   {"ज़", "t+"},  {"ड़", "M+"},  {"ढ़", "<+"},
    {"फ़", "Q+"},  {"य़", ";+"},  {"ऱ", "j+"},  {"ऩ", "u+"},   {"त्त्", "Ù"},  {"त्त", "Ùk"}, {"क्त", "Dr"},
    {"दृ", "–"},   {"कृ", "—"},   {"ह्न", "à"},  {"ह्य", "á"},   {"हृ", "â"},   {"ह्म", "ã"},  {"ह्र", "ºz"},
    {"ह्", "º"},   {"द्द", "í"},  {"क्ष्", "{"},  {"क्ष", "{k"},  {"त्र्", "«"},  {"त्र", "="},  {"ज्ञ", "K"},
    {"छ्य", "Nî"}, {"ट्य", "Vî"}, {"ठ्य", "Bî"}, {"ड्य", "Mî"},  {"ढ्य", "<î"}, {"द्य", "|"},  {"द्व", "}"},
    {"श्र", "J"},  {"ट्र", "Vª"}, {"ड्र", "Mª"}, {"ढ्र", "<ªª"}, {"छ्र", "Nª"}, {"क्र", "Ø"},  {"फ्र", "Ý"},
    {"द्र", "æ"},  {"प्र", "ç"},  {"ग्र", "xz"}, {"रु", "#"},    {"रू", ":"},   {"्र", "z"},   {"ओ", "vks"},
    {"औ", "vkS"}, {"आ", "vk"},  {"अ", "v"},   {"ई", "bZ"},   {"इ", "b"},   {"उ", "m"},   {"ऊ", "Å"},
    {"ऐ", ",s"},  {"ए", ","},   {"ऋ", "_"},   {"क्", "D"},    {"क", "d"},   {"क्क", "ô"},  {"ख्", "["},
    {"ख", "[k"},  {"ग्", "X"},   {"ग", "x"},   {"घ्", "?"},    {"घ", "?k"},  {"ङ", "³"},   {"चै", "pkS"},
    {"च्", "P"},   {"च", "p"},   {"छ", "N"},   {"ज्", "T"},    {"ज", "t"},   {"झ्", "÷"},   {"झ", ">"},
    {"ञ", "¥"},   {"ट्ट", "ê"},  {"ट्ठ", "ë"},  {"ट", "V"},    {"ठ", "B"},   {"ड्ड", "ì"},  {"ड्ढ", "ï"},
    {"ड", "M"},   {"ढ", "<"},   {"ण्", "."},   {"ण", ".k"},   {"त्", "R"},   {"त", "r"},   {"थ्", "F"},
    {"थ", "Fk"},  {"द्ध", ")"},  {"द", "n"},   {"ध्", "/"},    {"ध", "/k"},  {"न्", "U"},   {"न", "u"},
    {"प्", "I"},   {"प", "i"},   {"फ्", "¶"},   {"फ", "Q"},    {"ब्", "C"},   {"ब", "c"},   {"भ्", "H"},
    {"भ", "Hk"},  {"म्", "E"},   {"म", "e"},   {"य्", "¸"},    {"य", ";"},   {"र", "j"},   {"ल्", "Y"},
    {"ल", "y"},   {"ळ", "G"},   {"व्", "O"},   {"व", "o"},    {"श्", "'"},   {"श", "'k"},  {"ष्", "\""},
    {"ष", "\"k"}, {"स्", "L"},   {"स", "l"},   {"ह", "g"},    {"ऑ", "v‚"},  {"ॉ", "‚"},   {"ो", "ks"},
    {"ौ", "kS"},  {"ा", "k"},   {"ी", "h"},   {"ु", "q"},     {"ू", "w"},    {"ृ", "`"},    {"े", "s"},
    {"ै", "S"},    {"ं", "a"},    {"ँ", "¡"},    {"ः", "%"},    {"ॅ", "W"},    {"ऽ", "·"},   {"़", "+"},
    {"्", "~"},
};

// The ranges are ka to ha and the precomposed qa to yya. Vowel signs start at 0x093E and the nukta
// is 0x093C, so both fall outside and end a walk back over a cluster.
bool IsConsonant(char32_t c) {
    return (c >= 0x0915 && c <= 0x0939) || (c >= 0x0958 && c <= 0x095F);
}

// The precomposed nukta letters and the consonant each is written on.
char32_t NuktaBase(char32_t c) {
    switch (c) {
        case 0x0958:
            return 0x0915;  // qa
        case 0x0959:
            return 0x0916;  // khha
        case 0x095A:
            return 0x0917;  // ghha
        case 0x095B:
            return 0x091C;  // za
        case 0x095C:
            return 0x0921;  // dddha
        case 0x095D:
            return 0x0922;  // rha
        case 0x0929:
            return 0x0928;  // nnna
        case 0x095E:
            return 0x092B;  // fa
        case 0x095F:
            return 0x092F;  // yya
        case 0x0931:
            return 0x0930;  // rra
        default:
            // 0 means that the character needs no split; Convert tests the result as a truth value
            // and then copies the character.
            return 0;
    }
}

// Signs that belong to the letter before them, so the reph has to go behind them as well. The
// virama is not among them, so the scan in MoveReph ends there.
bool IsRephMark(char32_t c) {
    static constexpr std::u32string_view kMarks =
        U"\u093E\u093F\u0940\u0941\u0942\u0943\u0947\u0948"
        U"\u094B\u094C\u0902:\u0901\u0945";
    return kMarks.find(c) != std::u32string_view::npos;
}

// Pairs quotes by counting through the whole text: the 1st, 3rd and 5th become `first`, the 2nd
// and 4th `second`. An apostrophe inside a word counts like any other.
void ReplaceQuotes(std::u32string& text, char32_t quote, char32_t first, char32_t second) {
    bool opening = true;
    for (char32_t& c : text)
        if (c == quote) {
            c = opening ? first : second;
            opening = !opening;
        }
}

// The sign is stored after its cluster but drawn before it. The table has no row for it, so this
// is the one place where it gets its glyph code. Example: in शक्ति the sign is at 4; the walk
// passes त to 3, then the virama and क to 1, and "f" goes in between श and क.
void MoveShortI(std::u32string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != kShortI) continue;
        size_t at = i;
        // A nukta stands between its consonant and the sign, so it is stepped over first;
        // otherwise "f" would land between the letter and its dot.
        if (at > 0 && text[at - 1] == kNukta) --at;
        if (at > 0 && IsConsonant(text[at - 1])) --at;
        // Before the whole conjunct: every consonant joined by a virama.
        while (at >= 2 && text[at - 1] == kVirama && IsConsonant(text[at - 2])) at -= 2;
        // `at` is never behind i, so erasing first leaves it valid, and with the length unchanged
        // the loop goes on at the next unread character.
        text.erase(i, 1);
        text.insert(at, 1, U'f');
    }
}

// A reph is stored before its letter but drawn after the letter and its signs. Example: कर्म has
// the reph at 1 and म at 3; the group म plus "Z" replaces the three characters, which gives क, म,
// Z.
void MoveReph(std::u32string& text) {
    // With the two blanks, at + 3 stays inside the text even when the reph is the last thing in
    // it.
    text += U"  ";
    const std::u32string reph{kRa, kVirama};
    size_t from = 1;
    while (true) {
        const size_t at = text.find(reph, from);
        if (at == std::u32string::npos) break;
        size_t end = at + 3;  // the letter after the reph, then its signs
        while (end < text.size() && IsRephMark(text[end])) ++end;
        // The group starts at + 2, behind ra and its virama, so both drop out when it replaces the
        // whole stretch.
        std::u32string group = text.substr(at + 2, end - at - 2);
        group += U'Z';
        text.replace(at, end - at, group);
        // Each pass removes one reph and makes none, so the loop ends.
        from = at + 1;
    }
    // The blanks that are left of the two added ones go again.
    for (int added = 0; added < 2 && !text.empty() && text.back() == U' '; ++added) text.pop_back();
}

// `find` must not be empty, as an empty one matches everywhere and the loop would not end. The
// search goes on behind the inserted text, so a replacement is not scanned again for the same row.
void ReplaceAll(std::string& text, std::string_view find, std::string_view replace) {
    size_t at = 0;
    while ((at = text.find(find, at)) != std::string::npos) {
        text.replace(at, find.size(), replace);
        at += replace.size();
    }
}

}  // namespace

std::string UnicodeToKruti::ReplaceFirstOccurrence(std::string_view source, std::string_view find,
                                                   std::string_view replace) {
    std::string out(source);
    // An empty `find` would match at position 0 and put `replace` in front of the text.
    if (find.empty()) return out;
    if (const size_t at = out.find(find); at != std::string::npos) out.replace(at, find.size(), replace);
    return out;
}

std::string UnicodeToKruti::Convert(std::string_view input) {
    std::u32string text = Utf8Text::Decode(input);
    // Quotes go before the table because its glyph strings contain straight quotes: श् becomes '
    // and ष् becomes ". Converted later, those letters would turn into quotation marks.
    ReplaceQuotes(text, U'\'', U'^', U'*');
    ReplaceQuotes(text, U'"', U'\u00DF', U'\u00DE');
    std::u32string split;
    // Each character gives at most two, so the buffer does not have to grow.
    split.reserve(text.size() * 2);
    for (char32_t c : text) {
        if (const char32_t base = NuktaBase(c)) {
            split.push_back(base);
            split.push_back(kNukta);
        } else {
            split.push_back(c);
        }
    }
    // The short-i move comes first because it follows viramas back through the cluster; a "Z"
    // already placed inside र्त्ति would stop it halfway.
    MoveShortI(split);
    MoveReph(split);
    // The rows hold UTF-8 text, so the code points are encoded first. Their order counts beyond
    // the long clusters: "-" becomes "&" before "." becomes "-", otherwise a full stop would end
    // up as "&". In the same way "," is replaced before ए produces one.
    std::string out = Utf8Text::Encode(split);
    // No glyph string holds its own sequence, so one pass per row replaces every occurrence.
    for (const auto& [unicode, glyphs] : kRows) ReplaceAll(out, unicode, glyphs);
    return out;
}

}  // namespace UCM
