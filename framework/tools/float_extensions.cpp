/*
 * Formats floats through the shared template in single precision: 12345.0f is divided once and
 * gives "12.3k".
 */
#include "framework/tools/float_extensions.h"

#include "framework/tools/short_number_format.h"

namespace Thornvale::Bowfolk::Utilities {

std::string FloatExtensions::ToStringFormatted(float value, int decimalsSmallNum, bool round) {
    return ShortNumberFormat<float>(value, decimalsSmallNum, round);
}

}  // namespace Thornvale::Bowfolk::Utilities
