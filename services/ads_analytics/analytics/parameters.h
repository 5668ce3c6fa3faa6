#pragma once
#include <string_view>
#include <utility>

#include "services/ads_analytics/analytics/i_analytics.h"

namespace Thornvale::Analytics {

// Builds a parameter dictionary by chaining: Parameters().Add("level", 3).Add("result", "win").
class Parameters {
public:
    // Stores the value under the key, replacing an earlier value of that key.
    Parameters& Add(std::string_view key, ::Bowfolk::AnalyticsValue value) {
        Dictionary.Set(key, std::move(value));
        return *this;
    }
    // A text literal is a text, never a flag.
    Parameters& Add(std::string_view key, const char* value) { return Add(key, std::string(value)); }

    ParameterDictionary Dictionary;
};

}  // namespace Thornvale::Analytics
