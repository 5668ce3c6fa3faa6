#pragma once
// The short number texts both number types must give.
#include <string>
#include <vector>

namespace ShortNumberTest {

struct Case {
    double value;
    int decimals;
    bool round;
    std::string text;
};

inline const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {0, 1, true, "0"},
        {5, 1, true, "5"},
        {5.25, 1, true, "5.3"},
        {99.95, 1, true, "100"},
        {150.7, 1, true, "151"},
        {999.6, 1, true, "1000"},
        {1000, 1, true, "1k"},
        {1234, 1, true, "1.23k"},
        {1500, 1, true, "1.5k"},
        {12345, 1, true, "12.3k"},
        {123456, 1, true, "123k"},
        {999999, 1, true, "1000k"},
        {1e6, 1, true, "1M"},
        {2.5e9, 1, true, "2.5B"},
        {5.25, 1, false, "6"},
        {150.2, 1, false, "151"},
        {150, 1, false, "150"},
        {5.257, 2, true, "5.26"},
        {0.004, 2, true, "0"},
        {0.5, 0, true, "1"},
        // Negative values read as their magnitude with a sign; a zero text has none.
        {-1500, 1, true, "-1.5k"},
        {-2.5, 1, false, "-3"},
        {-0.004, 2, true, "0"},
    };
    return cases;
}

}  // namespace ShortNumberTest
