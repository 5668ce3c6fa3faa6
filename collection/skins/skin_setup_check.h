#pragma once
#include <string>

#include "collection/contracts/skins/skins.h"

namespace Thornvale::Wallet {
class CurrencyFactory;
}

namespace Bowfolk {

// Why a skin authored this way cannot be sold: an identifier outside its kind's table, or a paid,
// non-default price in a currency the wallet does not know. Empty when it can be sold. Without a
// currency registry the currency is not judged.
std::string SetupProblem(const Skins::ASkinSetup& setup,
                         const Thornvale::Wallet::CurrencyFactory* currencies);

// The setup behind a run-time skin of one of the three kinds; null for any other skin class.
const Skins::ASkinSetup* SetupOf(const Skins::ISkin& skin);

}  // namespace Bowfolk
