/*
 * Formats doubles through the shared template in double precision: 1234.0 is divided once and
 * gives "1.23k".
 */
#include "framework/tools/double_extensions.h"

#include "framework/tools/short_number_format.h"

namespace Thornvale::Bowfolk::Utilities {

std::string DoubleExtensions::ToStringFormatted(double value, int decimalsSmallNum, bool round) {
    return ShortNumberFormat<double>(value, decimalsSmallNum, round);
}

}  // namespace Thornvale::Bowfolk::Utilities
