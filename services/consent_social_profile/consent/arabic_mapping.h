#pragma once

namespace UCM {

// One row of the Arabic letter table: a basic letter and its isolated presentation form.
struct ArabicMapping {
    char32_t from = 0;
    char32_t to = 0;
};

}  // namespace UCM
