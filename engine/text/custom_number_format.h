#pragma once
#include <string>
#include <string_view>

#include "engine/text/decimal_number.h"

namespace Engine {

// Lays out a number through a custom numeric pattern ("#", "#.##", "0.0", "00",
// "#,##0.00;(#,##0.00);zero"): digit placeholders '0' and '#', the first '.', ',' for
// groups or as a scale by 1000 before the point, '%' and '\u2030' (per mille, UTF-8),
// "E0"/"E+0"/"E-0" exponents, '...' and "..." literals, '\' escapes, and sections for
// positive, negative and zero values. The digits arrive already reduced (15 for a double,
// 7 for a float, exact for integers) and are rounded half away from zero here.
std::string FormatCustomPattern(DecimalNumber number, std::string_view format);

}  // namespace Engine
