/*
 * Picks at most one offer popup per call and answers separately whether the slingshot proposal is
 * due. Inject gathers the services, Awake loads the popup settings and injects them, and
 * TryToShowNextProposal then tries the start-game popup, the forced ones, a flagged hero and the
 * rotation, in that order. The Try helpers share the proposals save, which holds the cooldown, the
 * last forced level and the rotation's position, and all of them open through Open, which restarts
 * the cooldown.
 */
#include "meta/proposals/proposal_controller.h"

#include <algorithm>

#include "battle/level/level.h"
#include "collection/contracts/i_hero_manager.h"
#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/field_visitor.h"
#include "framework/ui/ui_screen.h"
#include "meta/proposals/proposal_popup_settings.h"
#include "persistence/configs/features_config.h"
#include "persistence/game_configs/proposal_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "persistence/game_saves/hero_info.h"
#include "persistence/game_saves/heroes_save.h"

namespace Bowfolk {

// Builds a fresh Services and replaces the old one whole, so anything set earlier through Use is
// lost. The container is kept as a bare pointer and must still exist when Awake uses it.
void ProposalController::Inject(Engine::Injector& injector) {
    Services s;
    s.container = &injector.container();
    s.proposalConfig = injector.TryGet<Thornvale::Bowfolk::ProposalConfig>();
    s.featuresConfig = injector.TryGet<Thornvale::Bowfolk::FeaturesConfig>();
    if (auto ui = injector.TryGet<Thornvale::UI::UIController>()) s.ui = ui.get();
    s.heroes = injector.TryGet<IHeroManager>();
    if (auto level = injector.TryGet<Level>()) {
        // The reader holds a Ref, not a share of the level, and reports 0 when the Ref is empty.
        Engine::Ref<Level> held(level.get());
        s.levelId = [held] { return held ? static_cast<int32_t>(held->LevelId()) : 0; };
    }
    s.proposals = injector.TryGet<Thornvale::Bowfolk::Save::ProposalsSave>();
    s.heroesSave = injector.TryGet<Thornvale::Bowfolk::Save::HeroesSave>();
    s.gameStages = injector.TryGet<Thornvale::Bowfolk::Save::GameStagesSave>();
    s.wallet = injector.TryGet<Thornvale::Wallet::IWallet>();
    services_ = std::move(s);
}

// Needs the services first: without a container the settings are still loaded but get no saves or
// configs.
void ProposalController::Awake() {
    popups_.clear();
    const Engine::AssetStore& store = world().GetOrCreateSystem<Engine::AssetStore>();
    for (const std::string& name : proposalPopups) {
        std::shared_ptr<ProposalPopupSettings> settings = LoadProposalPopupSettings(store, name);
        // An asset that fails to load is left out, so popups_ holds no null from here and the
        // loops below can dereference its entries. The saved rotation position counts entries of
        // popups_, not names in proposalPopups.
        if (!settings) continue;
        if (services_.container) {
            Engine::Injector injector(*services_.container);
            settings->Inject(injector);
        }
        popups_.push_back(std::move(settings));
    }
}

int32_t ProposalController::LevelId() const {
    return services_.levelId ? services_.levelId() : 0;
}

int32_t ProposalController::Cooldown() const {
    // A negative cooldown from the remote config would cross the clamp's bounds: it counts as none.
    const int32_t cooldown = services_.proposalConfig ? services_.proposalConfig->ProposalCooldown
                                                      : Thornvale::Bowfolk::ProposalConfig().ProposalCooldown;
    return std::max(cooldown, 0);
}

// Due at once from the first forced level on if the mode was neither proposed nor entered since
// then; after that it takes enough tickets and enough levels since the last contact. It only reads
// the save, so asking twice gives the same answer.
bool ProposalController::ShouldShowSlingshotProposal() const {
    if (!services_.featuresConfig || !services_.featuresConfig->SlingshotModeEnabled) return false;
    const Thornvale::Bowfolk::ProposalConfig defaults;
    const Thornvale::Bowfolk::ProposalConfig& config =
        services_.proposalConfig ? *services_.proposalConfig : defaults;
    const auto& proposals = services_.proposals;
    if (!proposals) return false;
    const int32_t level = LevelId();
    const int32_t first = config.SlingshotFirstForcedLevel;
    if (level < first) return false;
    const bool shownSinceFirst =
        proposals->HasShownSlingshotProposal() && proposals->LastSlingshotProposalLevel() >= first;
    // An entry one level early counts too: with a first forced level of 10, an entry on 9 cancels
    // the forced proposal and one on 8 does not.
    const bool enteredSinceFirst =
        proposals->HasEnteredSlingshot() && proposals->LastSlingshotEntryLevel() >= std::max(first - 1, 0);
    if (!shownSinceFirst && !enteredSinceFirst) return true;
    const int32_t tickets =
        services_.wallet ? services_.wallet->GetAmountOf<Thornvale::Wallet::SlingshotTicket>().Value() : 0;
    // The threshold is at least 1, so a configured 0 still asks for a ticket, and a missing
    // wallet, read as 0 tickets, never passes.
    if (tickets < std::max(config.SlingshotTicketsThreshold, 1)) return false;
    // The interval runs from the later of the last proposal and the last entry. Shown on 12 and
    // entered on 14 with an interval of 5, the next proposal is due on 19. An interval below 1
    // counts as 1, which rules out a second one on the same level.
    int32_t base = proposals->HasShownSlingshotProposal() ? proposals->LastSlingshotProposalLevel() : 0;
    if (proposals->HasEnteredSlingshot()) base = std::max(base, proposals->LastSlingshotEntryLevel());
    return level - base >= std::max(config.SlingshotProposalLevelInterval, 1);
}

bool ProposalController::TryToShowNextProposal(Thornvale::UI::UIScreen*& proposalScreen) {
    // Cleared first, so that each early return leaves the caller with null. A visit that returns
    // before the cooldown step below does not count towards the cooldown.
    proposalScreen = nullptr;
    // The no-ads choice of the popup chain comes first on that visit.
    if (services_.gameStages && services_.gameStages->PendingLevelFiveNoAdsChoice()) return false;
    const auto& proposals = services_.proposals;
    // The Try helpers and Open dereference the proposals save without a check and rely on this
    // one.
    if (!proposals) return false;
    // One visit is taken off the cooldown before anything is tried. With a cooldown of 3, opening
    // a popup stores 3, the next visits leave 2, 1 and 0, and the rotation may open again on the
    // third. The upper bound also cuts a saved count down when the configured cooldown has shrunk.
    proposals->SetProposalUps(std::clamp(proposals->ProposalUps() - 1, 0, Cooldown()));
    const int32_t level = LevelId();
    Thornvale::UI::UIScreen* screen = TryStartGamePopup(level);
    if (!screen) screen = TryForcedPopup(level);
    if (!screen) screen = TryHeroProposal();
    // Only the rotation waits for the cooldown; the count is read here, after the other attempts,
    // because Open may have restarted it.
    if (!screen && proposals->ProposalUps() <= 0) screen = TryRotation(level);
    proposalScreen = screen;
    return screen != nullptr;
}

// A level that has already had its forced popup uses up the start-game chance as well. If no
// candidate opens, the flag stays unset and the next visit tries again.
Thornvale::UI::UIScreen* ProposalController::TryStartGamePopup(int32_t level) {
    auto& proposals = *services_.proposals;
    if (proposals.LastProposalForcedOnLevel() == level || proposals.TryShowPopupOnStart()) {
        proposals.SetTryShowPopupOnStart(true);
        return nullptr;
    }
    for (const auto& settings : popups_) {
        if (!settings->defaultOnStartGame || !settings->Allowed(level)) continue;
        Thornvale::UI::UIScreen* screen = Open(settings->popup);
        if (!screen) continue;
        proposals.SetLastProposalForcedOnLevel(level);
        proposals.SetTryShowPopupOnStart(true);
        return screen;
    }
    return nullptr;
}

// Shares LastProposalForcedOnLevel with the start-game popup, so a level gets one or the other,
// not both. The level is marked before opening, so a popup that fails to open is not retried
// there.
Thornvale::UI::UIScreen* ProposalController::TryForcedPopup(int32_t level) {
    auto& proposals = *services_.proposals;
    if (proposals.LastProposalForcedOnLevel() == level) return nullptr;
    for (const auto& settings : popups_) {
        if (!settings->IsForcedOnLevel(level) || !settings->Allowed(level)) continue;
        proposals.SetLastProposalForcedOnLevel(level);
        return Open(settings->popup);
    }
    return nullptr;
}

Thornvale::UI::UIScreen* ProposalController::TryHeroProposal() {
    if (!services_.heroes || !services_.heroesSave) return nullptr;
    const auto& records = services_.heroesSave->Heroes();
    for (const Settings::HeroArchetype& hero : services_.heroes->Heroes()) {
        // A hero without a saved record has never been met: nothing to offer.
        const auto found = records.find(hero.SaveName());
        if (found == records.end() || !found->second) continue;
        const auto& record = found->second;
        if (!record->ForceToShowProposal() || record->IsBought()) continue;
        Thornvale::UI::UIScreen* screen = Open(hero.popup);
        // Cleared whether or not the popup opened, so each flag buys one attempt. Other flagged
        // heroes keep theirs for later visits.
        record->SetForceToShowProposal(false);
        return screen;
    }
    return nullptr;
}

Thornvale::UI::UIScreen* ProposalController::TryRotation(int32_t level) {
    auto& proposals = *services_.proposals;
    const int32_t count = static_cast<int32_t>(popups_.size());
    if (count == 0) return nullptr;
    // A saved position past a shortened list starts the round from the top.
    int32_t start = proposals.NextProposalPopup();
    if (start < 0 || start >= count) start = 0;
    // Goes once round the list from the saved position: with 3 popups and a start of 2, it tries
    // 2, 0, 1.
    for (int32_t step = 0; step < count; ++step) {
        const int32_t i = (start + step) % count;
        const auto& settings = popups_[static_cast<size_t>(i)];
        if (!settings->IsReadyOnLevel(level) || !settings->Allowed(level)) continue;
        // Stored before opening, so a popup that cannot open does not hold up the round. When no
        // entry qualifies, the saved position stays as it was.
        proposals.SetNextProposalPopup(i + 1 < count ? i + 1 : 0);
        return Open(settings->popup);
    }
    return nullptr;
}

Thornvale::UI::UIScreen* ProposalController::Open(const std::string& popupTemplate) {
    // Restarted ahead of the checks below, so a failed attempt also makes the rotation wait.
    services_.proposals->SetProposalUps(Cooldown());
    Thornvale::UI::UIController* ui = services_.ui.Get();
    if (!ui) {
        Engine::Log::Warning("[ProposalController] No screen controller to open the offer popup {}",
                             popupTemplate);
        return nullptr;
    }
    if (popupTemplate.empty()) {
        Engine::Log::Error("[ProposalController] An offer popup without a template cannot open");
        return nullptr;
    }
    // The local share keeps the template alive while AddScreen works from its raw pointer.
    std::shared_ptr<const Engine::ObjectTemplate> loaded =
        world().GetOrCreateSystem<Engine::TemplateInstantiator>().Load(popupTemplate);
    Thornvale::UI::UIScreen* screen = ui->AddScreen<Thornvale::UI::UIScreen>(loaded.get());
    if (!screen) {
        Engine::Log::Error("[ProposalController] The offer popup {} could not be created", popupTemplate);
        return nullptr;
    }
    ui->ShowScreen(screen);
    Engine::Log::Info("[ProposalController] Opened the offer popup {}", popupTemplate);
    return screen;
}

void ProposalController::Visit(Engine::FieldVisitor& v) {
    v.Field("proposalPopups", proposalPopups);
}

}  // namespace Bowfolk
