#pragma once

namespace UCM {

// A diacritic taken out of a line before shaping, and the letter it belonged to (its index in
// the line without diacritics; -1 when it stood before every letter).
struct TashkeelLocation {
    char32_t tashkeel = 0;
    int position = -1;
};

}  // namespace UCM
