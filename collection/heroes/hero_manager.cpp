/*
 * Prepares the level's heroes and decides which one arrives by balloon. InitHeroes must run first:
 * it fills sortedHeroes_, the list that the later queries and the balloon choice walk through.
 * TryShowBallon asks ChooseBalloonHero for a candidate, and ShowBalloon creates its balloon and
 * wires both of its endings to one callback. Taking the hero goes through TakeBalloonHero, which
 * updates the save record and the castle. The flags written there steer later calls: the watched
 * flag affects the next choice, and the proposal flag makes NeedToForcePopup report that hero.
 */
#include "collection/heroes/hero_manager.h"

#include <algorithm>

#include "battle/level/level.h"
#include "battle/level/level_service.h"
#include "battle/sides/player_controller.h"
#include "battle/sides/player_heroes_service.h"
#include "collection/heroes/hero_balloon.h"
#include "collection/heroes/hero_balloon_offer.h"
#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "economy/contracts/money.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/scene/template_instantiator.h"
#include "framework/commands/provider.h"
#include "framework/ui/content_loader.h"
#include "persistence/game_configs/balance_config.h"
#include "persistence/game_configs/heroes_settings.h"
#include "persistence/game_saves/hero_info.h"
#include "persistence/game_saves/heroes_save.h"
#include "persistence/settings/settings_instance.h"

namespace Bowfolk {

namespace {

using Settings::HeroArchetype;

// Runs the wrapped callback the first time only, whichever way the balloon ends.
class Once {
public:
    explicit Once(std::function<void()> callback) : callback_(std::move(callback)) {}
    void operator()() {
        // The callback is emptied before it runs, so a nested call from inside it does nothing. An
        // empty callback is accepted.
        std::function<void()> callback = std::move(callback_);
        callback_ = nullptr;
        if (callback) callback();
    }

private:
    std::function<void()> callback_;
};

}  // namespace

void HeroManager::Inject(Engine::Injector& injector) {
    if (auto registry = injector.TryGet<Thornvale::Core::IRegistry<IHeroManager>>()) Construct(*registry);
    Services s;
    s.heroes = injector.TryGet<PlayerHeroesService>();
    s.save = injector.TryGet<Thornvale::Bowfolk::Save::HeroesSave>();
    s.settings = injector.TryGet<Thornvale::Settings::ISettingsInstance<Settings::HeroesSettings>>();
    s.balance = injector.TryGet<Thornvale::Bowfolk::BalanceConfig>();
    s.wallet = injector.TryGet<Thornvale::Wallet::IWallet>();
    // Kept as a function rather than a number, so the id is read when asked for and not frozen at
    // injection. The captured pointer keeps the level object alive.
    if (auto level = injector.TryGet<Level>()) s.levelId = [level] { return level->LevelId(); };
    if (auto levels = injector.TryGet<LevelService>()) s.lastLevel = [levels] { return levels->LastLevel(); };
    if (auto player = injector.TryGet<PlayerController>()) s.player = player.get();
    s.instantiator = &injector.container();
    if (auto content = injector.TryGet<Loader::ContentLoader>())
        s.templates = [content](const std::string& name) {
            return content->GetByComponentSync<IHeroTemplate>(name);
        };
    services_ = std::move(s);
}

const std::vector<HeroArchetype>& HeroManager::Heroes() const {
    // Gives the returned reference something lasting to point to when there are no settings.
    static const std::vector<HeroArchetype> none;
    auto settings = services_.settings ? services_.settings->S() : nullptr;
    return settings ? settings->AllHeroesArchetypes() : none;
}

std::shared_ptr<Thornvale::Bowfolk::Save::HeroInfo> HeroManager::Record(const HeroArchetype& hero) const {
    if (!services_.save) return nullptr;
    const auto& records = services_.save->Heroes();
    const auto found = records.find(hero.SaveName());
    return found == records.end() ? nullptr : found->second;
}

// InitHeroes relies on the record check here: its sort and its loop use Record without testing for
// null. A rejected hero is logged and skipped, and the others carry on.
bool HeroManager::IsUsable(const HeroArchetype& hero) const {
    const char* problem = nullptr;
    if (!Record(hero))
        problem = "has no save record";
    else if (hero.hero.empty())
        problem = "names no object template";
    else if (!HeroBalloonOffer::IsIncreasing(hero.addOptionLevels))
        problem = "has option levels that do not increase";
    if (!problem) return true;
    Engine::Log::Error("[HeroManager] The hero '{}' {}; it is left out of this level", hero.StoredSaveName(),
                       problem);
    return false;
}

int HeroManager::LevelNumber() const {
    // Turns the id counted from 0 into the number that option levels use: id 6 gives 7, and no
    // level source gives 1.
    return (services_.levelId ? services_.levelId() : 0) + 1;
}

void HeroManager::InitHeroes() {
    sortedHeroes_.clear();
    for (const HeroArchetype& hero : Heroes())
        if (IsUsable(hero)) sortedHeroes_.push_back(hero);
    // Equal indices keep the settings order, so unequipped heroes stay in it and go first.
    std::stable_sort(sortedHeroes_.begin(), sortedHeroes_.end(),
                     [this](const HeroArchetype& a, const HeroArchetype& b) {
                         return Record(a)->EquipIndex() < Record(b)->EquipIndex();
                     });
    const int levelId = services_.levelId ? services_.levelId() : 0;
    for (const HeroArchetype& hero : sortedHeroes_) {
        const auto record = Record(hero);
        // -1 marks a level not yet recorded. It is filled once with the id counted from 0, not the
        // level number, and later loads leave it alone.
        if (record->BoughtLevel() == -1) record->SetBoughtLevel(levelId);
        if (record->EquipIndex() >= 0 && services_.heroes)
            services_.heroes->BuildDynamicConstruction(hero.hero, false);
        PoofOff(hero);
    }
}

void HeroManager::PoofOff(const HeroArchetype& hero) const {
    if (!services_.templates) return;
    // The template lookup may find nothing under this name, in which case the hero is passed over.
    if (IHeroTemplate* root = services_.templates(hero.hero)) root->PoofOff();
}

int HeroManager::HeroCount() const {
    return static_cast<int>(
        std::count_if(sortedHeroes_.begin(), sortedHeroes_.end(), [this](const HeroArchetype& hero) {
            const auto record = Record(hero);
            return record && record->IsBought();
        }));
}

bool HeroManager::HaveGemsBuyAnyHero() const {
    if (!services_.wallet || !services_.balance) return false;
    for (const HeroArchetype& hero : sortedHeroes_) {
        const auto record = Record(hero);
        if (!record || !record->IsBought()) continue;
        const Thornvale::Wallet::Money price(Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::Gem>(),
                                             services_.balance->MultipliedHero(hero));
        // Each price is tested alone against the wallet, so one affordable hero is enough and the
        // costs are not added up.
        if (services_.wallet->CanSpent(price)) return true;
    }
    return false;
}

bool HeroManager::NeedToForcePopup(std::string& popup, std::function<void()>& onForced) const {
    // Both outputs are cleared first, so a false result never leaves values from an earlier call
    // behind.
    popup.clear();
    onForced = nullptr;
    for (const HeroArchetype& hero : sortedHeroes_) {
        const auto record = Record(hero);
        if (!record || !record->ForceToShowProposal() || record->IsBought()) continue;
        popup = hero.popup;
        // The flag drops only when the caller runs onForced; until then, the same hero is reported
        // again. Capturing the shared record keeps it valid for that later call.
        onForced = [record] { record->SetForceToShowProposal(false); };
        return true;
    }
    return false;
}

// Looks at the option levels alone. It can be true while ChooseBalloonHero finds nobody, for
// example when the matching hero is already bought.
bool HeroManager::IsBalloonLevel() const {
    const int level = LevelNumber();
    return std::any_of(sortedHeroes_.begin(), sortedHeroes_.end(), [level](const HeroArchetype& hero) {
        return HeroBalloonOffer::FindOptionLevel(level, hero.addOptionLevels);
    });
}

// Picks the due hero whose latest option level is closest. On level 9, options {3, 7} give a
// distance of 2 and {8} gives 1, so the second hero wins. The result points into sortedHeroes_ and
// is valid until InitHeroes rebuilds it.
const HeroArchetype* HeroManager::ChooseBalloonHero() {
    const int level = LevelNumber();
    const bool replay =
        services_.levelId && services_.lastLevel && services_.lastLevel() == services_.levelId();
    const HeroArchetype* chosen = nullptr;
    int chosenDiff = HeroBalloonOffer::kNoOption;
    for (const HeroArchetype& hero : sortedHeroes_) {
        const auto& options = hero.addOptionLevels;
        if (options.empty() || hero.balloon.empty()) continue;
        const auto record = Record(hero);
        if (!record) continue;
        // An option level reopens the offer by clearing the watched flag, even for a hero who is
        // not chosen in the end. On a replay the flag stays, so a hero already taken is not
        // offered again at a later option level.
        if (!replay && HeroBalloonOffer::FindOptionLevel(level, options)) {
            record->SetAdWatched(false);
            record->SetTimerOn(true);
        }
        // With options {3, 7}, level 3 is due whatever the flag says, while level 5 is due only if
        // the hero has not been taken since the last reset. Levels below 3 are never due, so the
        // distance below is always a real one.
        const bool due = (!record->AdWatched() && level >= options.front()) || level == options.front();
        if (!due || record->IsBought()) continue;
        const int diff = HeroBalloonOffer::GetOptionLevelDiff(level, options);
        // The strict comparison leaves a tie with the hero who comes first in sortedHeroes_.
        if (!chosen || diff < chosenDiff) {
            chosen = &hero;
            chosenDiff = diff;
        }
    }
    return chosen;
}

void HeroManager::TryShowBallon(std::function<void()> callback) {
    if (const HeroArchetype* hero = ChooseBalloonHero())
        ShowBalloon(*hero, std::move(callback));
    else if (callback)
        callback();
}

void HeroManager::TakeBalloonHero(const HeroArchetype& hero, const std::function<void()>& callback) {
    if (const auto record = Record(hero)) {
        record->SetAdWatched(true);
        // Makes NeedToForcePopup offer this hero's popup later, as long as the hero is not bought
        // by then.
        record->SetForceToShowProposal(true);
    }
    if (PlayerHeroesService* heroes = services_.heroes.get()) {
        // Only for this level: the replaced hero's save still has it equipped.
        if (heroes->HeroesCount() > 1) heroes->RemoveHero(0);
        heroes->BuildDynamicConstruction(hero.hero, false);
    }
    if (callback) callback();
}

void HeroManager::ShowBalloon(const HeroArchetype& hero, std::function<void()> callback) {
    // Shared because both balloon callbacks hold it: whichever ending comes first uses up the
    // caller's callback, and the other then does nothing.
    auto once = std::make_shared<Once>(std::move(callback));
    Engine::Vector3 at = Engine::Vector3(kBalloonOffsetX, kBalloonOffsetY, kBalloonOffsetZ);
    // Without a castle the offset itself serves as the world position.
    if (Engine::GameObject* castle = services_.player ? services_.player->Castle() : nullptr)
        at = at + castle->transform().position();
    Engine::GameObject* root = nullptr;
    if (services_.instantiator) {
        root = services_.instantiator->InstantiateTemplate(hero.balloon, &transform());
        if (root) root->transform().SetPositionAndRotation(at, Engine::Quaternion::identity());
    } else {
        Engine::InstantiateOptions options;
        options.parent = &transform();
        options.position = at;
        options.rotation = Engine::Quaternion::identity();
        root = world().GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(hero.balloon, options);
    }
    HeroBalloon* balloon = root ? root->GetComponent<HeroBalloon>() : nullptr;
    if (!balloon) {
        // A template that could not be made has been reported by the instantiator already.
        if (root) {
            Engine::Log::Error(
                "[HeroManager] The balloon '{}' of the hero '{}' carries no HeroBalloon; none is shown",
                hero.balloon, hero.StoredSaveName());
            // The object without the component is removed, since nothing would ever make it fly
            // away.
            Engine::Destroy(root);
        }
        (*once)();
        return;
    }
    if (const auto record = Record(hero)) record->SetBalloonFirstShowed(true);
    balloon_ = balloon;
    // A copy, because hero refers to an entry of sortedHeroes_ that InitHeroes may clear before
    // the balloon is taken.
    const HeroArchetype taken = hero;
    // Setup may destroy the balloon straight away if no battle screen is open; the second callback
    // then carries the flow on.
    balloon->Setup(
        hero, [this, taken, once] { TakeBalloonHero(taken, [once] { (*once)(); }); }, [once] { (*once)(); });
}

}  // namespace Bowfolk
