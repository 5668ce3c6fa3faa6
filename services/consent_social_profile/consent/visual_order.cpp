/*
 * Works out the order in which the characters of one right-to-left line are drawn from left to
 * right. Of gives each character a Kind, settles marks, separators and signs from their
 * neighbours, decides which positions read left to right, and then walks the line from its end to
 * collect the order. Apply turns that order into text and mirrors the brackets.
 */
#include "services/consent_social_profile/consent/visual_order.h"

#include <string>

namespace UCM {
namespace {

// Mark and Terminator are provisional: Of replaces both before it decides directions. A Separator
// that joins no number is handled as neutral.
enum class Kind { Left, Right, Number, Separator, Terminator, Mark, Neutral };

bool IsNumber(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
}

// The order of the tests matters: Arabic digits and the marks lie inside the right-to-left ranges
// below, so they must be picked out first.
Kind KindOf(char32_t c) {
    if (IsNumber(c)) return Kind::Number;
    if ((c >= 0x0591 && c <= 0x05C7 && c != 0x05BE && c != 0x05C0 && c != 0x05C3 && c != 0x05C6) ||
        (c >= 0x064B && c <= 0x065F) || c == 0x0670)
        return Kind::Mark;
    if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
        return Kind::Right;
    if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) return Kind::Left;
    if (c == U'.' || c == U',' || c == U':' || c == U'/' || c == U'+' || c == U'-') return Kind::Separator;
    if (c == U'%' || c == U'$' || c == U'#' || c == 0x00B0) return Kind::Terminator;
    // Letters of other scripts read left to right; punctuation, blanks and symbols are neutral.
    if (c >= 0x00C0 && c != 0x00D7 && c != 0x00F7 && !(c >= 0x2000 && c <= 0x2BFF) &&
        !(c >= 0x3000 && c <= 0x303F) && !(c >= 0xFE00 && c <= 0xFE6F) && c != 0xFFFD)
        return Kind::Left;
    return Kind::Neutral;
}

}  // namespace

char32_t VisualOrder::Mirror(char32_t c) {
    switch (c) {
        case U'(':
            return U')';
        case U')':
            return U'(';
        case U'[':
            return U']';
        case U']':
            return U'[';
        case U'<':
            return U'>';
        case U'>':
            return U'<';
        case U'{':
            return U'}';
        case U'}':
            return U'{';
        default:
            return c;
    }
}

// order holds positions in the line, leftmost drawn first; rightToLeft is indexed by position in
// the line, not by place in order. Two Hebrew letters, a blank and "12" give 3, 4, 2, 1, 0: the
// number keeps its inner order and the rest is reversed.
VisualOrder::Result VisualOrder::Of(std::u32string_view line) {
    const size_t n = line.size();
    std::vector<Kind> kinds(n);
    for (size_t i = 0; i < n; ++i) kinds[i] = KindOf(line[i]);
    // A mark reads as the letter it sits on, and stays behind it in drawing order.
    std::vector<bool> mark(n, false);
    // Going forward lets a second mark inherit the letter's kind through the first. This comes
    // before the number passes, which look at neighbouring kinds.
    for (size_t i = 0; i < n; ++i)
        if (kinds[i] == Kind::Mark) {
            mark[i] = i > 0;
            kinds[i] = i > 0 ? kinds[i - 1] : Kind::Neutral;
        }
    // One separator between two digits belongs to the number ("1.0", "12:30").
    for (size_t i = 1; i + 1 < n; ++i)
        if (kinds[i] == Kind::Separator && kinds[i - 1] == Kind::Number && kinds[i + 1] == Kind::Number)
            kinds[i] = Kind::Number;
    // Percent and currency signs beside a number belong to it.
    for (size_t i = 0; i < n; ++i) {
        if (kinds[i] != Kind::Terminator) continue;
        size_t end = i;
        while (end < n && kinds[end] == Kind::Terminator) ++end;
        const bool besideNumber =
            (i > 0 && kinds[i - 1] == Kind::Number) || (end < n && kinds[end] == Kind::Number);
        for (size_t k = i; k < end; ++k) kinds[k] = besideNumber ? Kind::Number : Kind::Neutral;
        i = end - 1;
    }
    // Level 2 (left to right inside the line) for Latin letters and numbers; neutrals take it only
    // between two Latin letters, since a number counts as right-to-left for its neighbours.
    std::vector<bool> leftToRight(n, false);
    for (size_t i = 0; i < n; ++i) {
        const Kind kind = kinds[i];
        if (kind == Kind::Left || kind == Kind::Number) {
            leftToRight[i] = true;
            continue;
        }
        if (kind == Kind::Right) continue;
        size_t end = i;
        while (end < n && kinds[end] != Kind::Left && kinds[end] != Kind::Number && kinds[end] != Kind::Right)
            ++end;
        const bool leftBefore = i > 0 && kinds[i - 1] == Kind::Left;
        const bool leftAfter = end < n && kinds[end] == Kind::Left;
        // The blank in "Terms of" stays in the Latin run, while a full stop ending the line has no
        // Latin letter after it and is drawn at the left.
        for (size_t k = i; k < end; ++k) leftToRight[k] = leftBefore && leftAfter;
        i = end - 1;
    }
    Result result;
    result.order.reserve(n);
    result.rightToLeft.resize(n);
    for (size_t i = 0; i < n; ++i) result.rightToLeft[i] = !leftToRight[i];
    // Each turn takes one whole run or one letter with its marks off the end, so every position is
    // written exactly once.
    size_t at = n;
    while (at > 0) {
        const size_t last = at - 1;
        if (!leftToRight[last]) {
            // A letter at 3 with a mark at 4 is written as 3, 4; plain reversal would put the mark
            // before its letter.
            size_t base = last;
            while (mark[base] && base > 0 && !leftToRight[base - 1]) --base;
            for (size_t k = base; k <= last; ++k) result.order.push_back(k);
            at = base;
            continue;
        }
        size_t first = last;
        while (first > 0 && leftToRight[first - 1]) --first;
        for (size_t k = first; k <= last; ++k) result.order.push_back(k);
        at = first;
    }
    return result;
}

// Brackets in right-to-left parts must be swapped, since reversal alone would turn them outwards:
// "(", a Hebrew letter and ")" are drawn last to first, and mirroring makes the result open and
// close properly again.
std::u32string VisualOrder::Apply(std::u32string_view line) {
    const Result visual = Of(line);
    std::u32string out;
    out.reserve(line.size());
    for (size_t index : visual.order)
        out.push_back(visual.rightToLeft[index] ? Mirror(line[index]) : line[index]);
    return out;
}

}  // namespace UCM
