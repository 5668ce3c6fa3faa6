#include "collection/skins/skin_setup_check.h"

#include <algorithm>
#include <vector>

#include "economy/wallet/currency_factory.h"

namespace Bowfolk::Skins {

std::string SetupProblem(const ASkinSetup& setup, const Thornvale::Wallet::CurrencyFactory* currencies) {
    std::string problem;
    const std::vector<std::string> ids = setup.GetIDs();
    if (std::find(ids.begin(), ids.end(), setup.ID()) == ids.end())
        problem = "its ID '" + setup.ID() + "' is not one of its kind's identifiers";
    if (currencies && setup.IsCurrencyPriceAndNotDefault() && !currencies->TryTypeOf(setup.Currency())) {
        if (!problem.empty()) problem += ", and ";
        problem += "its currency '" + setup.Currency() + "' is not a wallet currency";
    }
    return problem;
}

const ASkinSetup* SetupOf(const ISkin& skin) {
    if (const auto* armament = dynamic_cast<const ArmamentSkin*>(&skin)) return &armament->setup();
    if (const auto* color = dynamic_cast<const ColorSkin*>(&skin)) return &color->setup();
    if (const auto* trail = dynamic_cast<const ProjectileTrailSkin*>(&skin)) return &trail->setup();
    return nullptr;
}

}  // namespace Bowfolk::Skins
