/*
 * Brings the hero named on the tile into the player's castle for the coming battle. The serialized
 * name is resolved against the heroes' settings each time it is needed, and Start, HeroName and
 * Apply share that lookup. Start only warns about an unknown name, while Apply gives up on it. The
 * settings come either directly through UseHeroes or from the injected settings instance.
 */
#include "collection/start_buffs/hero_buff.h"

#include <algorithm>

#include "battle/sides/player_heroes_service.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "persistence/game_configs/heroes_settings.h"
#include "persistence/game_saves/game_save_components.h"
#include "persistence/settings/settings_instance.h"

namespace Bowfolk::StartBuffs {

namespace {

// The construction point lent to the buff's hero when two heroes already stand.
constexpr int kLentPoint = 1;

}  // namespace

void HeroBuff::Inject(Engine::Injector& injector) {
    StartBuff::Inject(injector);
    heroes_ = injector.TryGet<PlayerHeroesService>();
    settingsInstance_ = injector.TryGet<Thornvale::Settings::ISettingsInstance<Settings::HeroesSettings>>();
}

void HeroBuff::UseHeroes(std::shared_ptr<PlayerHeroesService> heroes,
                         std::shared_ptr<const Settings::HeroesSettings> settings) {
    heroes_ = std::move(heroes);
    settings_ = std::move(settings);
}

const Settings::HeroesSettings* HeroBuff::HeroesSettings() const {
    // Settings handed over by UseHeroes win over the injected instance.
    if (settings_) return settings_.get();
    // The settings are loaded during start-up, so they are read at the moment of use.
    if (settingsInstance_)
        if (const auto loaded = settingsInstance_->S()) return loaded.get();
    return nullptr;
}

const Settings::HeroArchetype* HeroBuff::Archetype() const {
    if (heroArchetype_.empty()) return nullptr;
    const Settings::HeroesSettings* settings = HeroesSettings();
    if (!settings) return nullptr;
    // The name is tried as written first; only when that finds nothing are the heroes compared by
    // save key.
    if (const Settings::HeroArchetype* exact = settings->GetHeroArchetypeBy(heroArchetype_)) return exact;
    // A tile may name its hero by the save key too.
    const std::string key = Settings::HeroArchetype(heroArchetype_).SaveName();
    const auto& all = settings->AllHeroesArchetypes();
    const auto found = std::find_if(all.begin(), all.end(), [&key](const Settings::HeroArchetype& hero) {
        return hero.SaveName() == key;
    });
    return found == all.end() ? nullptr : &*found;
}

std::string HeroBuff::HeroName() const {
    const Settings::HeroArchetype* hero = Archetype();
    // The screen reports this name for the tile whether or not it was chosen, so an unknown hero
    // gives an empty string here rather than an error.
    return hero ? hero->SaveName() : std::string();
}

int32_t HeroBuff::FreeUses() const {
    return economy() ? economy()->HeroBuffCount() : 0;
}

void HeroBuff::SetFreeUses(int32_t count) {
    if (economy()) economy()->SetHeroBuffCount(count);
}

void HeroBuff::Start() {
    StartBuff::Start();
    if (!Archetype())
        Engine::Log::Warning(
            "[HeroBuff] The tile's hero '{}' is not among the heroes; taking it will bring nobody",
            heroArchetype_);
}

void HeroBuff::Apply() {
    if (!IsActive()) return;
    const Settings::HeroArchetype* hero = Archetype();
    // Tested before RemoveHero, so an unknown hero never costs the player one who already stands.
    if (!hero || hero->hero.empty() || !heroes_) {
        Engine::Log::Error("[HeroBuff] No hero '{}' to build, or no player heroes; the buff does nothing",
                           heroArchetype_);
        return;
    }
    // Only this battle's castle changes: the saved equipment stays as it is.
    if (heroes_->HeroesCount() > 1) heroes_->RemoveHero(kLentPoint);
    if (heroes_->BuildDynamicConstruction(hero->hero, false))
        Engine::Log::Info("[HeroBuff] {} joins the castle for this battle", hero->StoredSaveName());
}

void HeroBuff::Visit(Engine::FieldVisitor& v) {
    StartBuff::Visit(v);
    v.Field("heroArchetype", heroArchetype_);
}

}  // namespace Bowfolk::StartBuffs
