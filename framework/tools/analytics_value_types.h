#pragma once
// The values the analytics texts spell: the advertising contract's ad formats and results, so
// that one enum of each exists and the ads code and the analytics forms can meet in one file.
// What an upgrade was paid with is the signals' own `Signals::CurrencyType`, so it is not
// repeated here.
#include "services/ads_analytics/contracts/ad_watch_result.h"
