/*
 * Judges whether a skin's setup can be sold and finds the setup behind a run-time skin, so the
 * result of SetupOf can go into SetupProblem after a null check.
 */
#include "collection/skins/skin_setup_check.h"

#include <algorithm>
#include <vector>

#include "economy/wallet/currency_factory.h"

namespace Bowfolk {

std::string SetupProblem(const Skins::ASkinSetup& setup,
                         const Thornvale::Wallet::CurrencyFactory* currencies) {
    std::string problem;
    const std::vector<std::string> ids = setup.GetIDs();
    if (std::find(ids.begin(), ids.end(), setup.ID()) == ids.end())
        problem = "its ID '" + setup.ID() + "' is not one of its kind's identifiers";
    if (currencies && setup.IsCurrencyPriceAndNotDefault() && !currencies->TryTypeOf(setup.Currency())) {
        // Both checks run, so a setup with a wrong ID and a wrong currency gets one text with the
        // two reasons joined by ", and ".
        if (!problem.empty()) problem += ", and ";
        problem += "its currency '" + setup.Currency() + "' is not a wallet currency";
    }
    return problem;
}

const Skins::ASkinSetup* SetupOf(const Skins::ISkin& skin) {
    // The pointer refers to the skin's setup without copying it, so it should not be kept longer
    // than the skin.
    if (const auto* armament = dynamic_cast<const Skins::ArmamentSkin*>(&skin)) return &armament->setup();
    if (const auto* color = dynamic_cast<const Skins::ColorSkin*>(&skin)) return &color->setup();
    if (const auto* trail = dynamic_cast<const Skins::ProjectileTrailSkin*>(&skin)) return &trail->setup();
    return nullptr;
}

}  // namespace Bowfolk
