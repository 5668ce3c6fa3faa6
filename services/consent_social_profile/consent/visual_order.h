#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

namespace UCM {

// The visual order of one right-to-left line for a renderer that lays glyphs left to right, as
// the bidirectional algorithm orders a right-to-left paragraph: runs of Latin letters and numbers
// keep their reading order, the rest is reversed, and brackets between right-to-left letters are
// mirrored so that they still open and close the right way.
struct VisualOrder {
    // Logical indices of `line` in drawing order, and for each logical index whether it lies in a
    // right-to-left run (where brackets are mirrored).
    struct Result {
        std::vector<size_t> order;
        std::vector<bool> rightToLeft;
    };
    static Result Of(std::u32string_view line);
    // The character with the same meaning drawn in the other direction: ( for ), and so on.
    static char32_t Mirror(char32_t c);
    // The line in drawing order, brackets mirrored where due.
    static std::u32string Apply(std::u32string_view line);
};

}  // namespace UCM
