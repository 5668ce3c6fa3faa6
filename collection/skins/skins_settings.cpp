/*
 * Reads and writes the skin catalogue and makes it ready for use. Visit passes each list through
 * temporary rows that pair the shared fields with the one field special to the kind, and corrects
 * bad numbers on reading. Prepare then runs once per reading: it reports setups that cannot be
 * sold and turns the archetype and material names into loaded objects. Reading again clears the
 * prepared state, so Prepare has to follow each reading.
 */
#include "collection/skins/skins_settings.h"

#include <string>
#include <utility>

#include "battle/units/unit_archetype.h"
#include "battle/units/unit_data_library.h"
#include "collection/skins/skin_setup_check.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/render_assets.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

namespace {

// The fields every kind shares, under the names the settings file uses.
void VisitCommon(Engine::FieldVisitor& v, Skins::ASkinSetup& s) {
    // These names are the keys for both reading and writing; renaming one cuts the field off from
    // existing settings files.
    v.Field("ID", s.id);
    v.Field("DisplayName", s.displayName);
    v.Field("Icon", s.icon);
    v.Field("PopUpIcon", s.popUpIcon);
    v.Field("Default", s.isDefault);
    v.Field("DisablePopUp", s.disablePopUp);
    v.Field("PriceType", s.priceType);
    v.Field("Currency", s.currency);
    v.Field("Price", s.price);
    v.Field("UnlockTargetType", s.unlockTargetType);
    v.Field("UnlockTarget", s.unlockTarget);
}

struct ArmamentRow {
    Skins::ArmamentSkinSetup setup;
    void Visit(Engine::FieldVisitor& v) {
        VisitCommon(v, setup);
        v.Field("Archetype", setup.archetypeName);
    }
};

struct ColorRow {
    Skins::ColorSkinSetup setup;
    void Visit(Engine::FieldVisitor& v) {
        VisitCommon(v, setup);
        v.Field("Material", setup.materialName);
    }
};

struct TrailRow {
    Skins::ProjectileTrailSkinSetup setup;
    void Visit(Engine::FieldVisitor& v) {
        VisitCommon(v, setup);
        v.Field("ProjectileTrailPrefab", setup.projectileTrailPrefab);
    }
};

// Reads or writes one list through rows holding setup copies.
template <typename TRow, typename TSetup>
void VisitList(Engine::FieldVisitor& v, std::string_view name, std::vector<std::shared_ptr<TSetup>>& setups) {
    // On writing, the rows are filled from copies, leaving out null setups. On reading they start
    // empty and replace the whole list, so nothing is merged with earlier setups.
    std::vector<TRow> rows;
    if (!v.IsReading())
        for (const auto& setup : setups)
            if (setup) rows.push_back(TRow{*setup});
    v.Field(name, rows);
    if (!v.IsReading()) return;
    setups.clear();
    for (TRow& row : rows) {
        // The warning is logged before the correction so that it shows the price as written: -50
        // is reported, then becomes 0.
        if (row.setup.price < 0) {
            Engine::Log::Warning("[SkinsSettings] Skin '{}' has the price {}; 0 is used", row.setup.id,
                                 row.setup.price);
            row.setup.price = 0;
        }
        // Each reading makes new setup objects; skins built from the earlier ones keep those and
        // do not see the new values.
        setups.push_back(std::make_shared<TSetup>(std::move(row.setup)));
    }
}

// Only reports: a setup with a problem stays in the list and still becomes a skin. An empty text
// from SetupProblem means there is none.
template <typename TSetup>
void ReportUnsellable(const std::vector<std::shared_ptr<TSetup>>& setups, std::string_view kind,
                      const Thornvale::Wallet::CurrencyFactory* currencies) {
    for (const auto& setup : setups) {
        const std::string problem = SetupProblem(*setup, currencies);
        if (!problem.empty())
            Engine::Log::Error("[SkinsSettings] The {} skin '{}' is listed but cannot be bought: {}", kind,
                               setup->ID(), problem);
    }
}

}  // namespace

void SkinsSettings::Visit(Engine::FieldVisitor& v) {
    v.Field("NextUnlockedPopUpInterval", nextUnlockedPopUpInterval_);
    VisitList<ArmamentRow>(v, "ArmamentSkins", armamentSkins_);
    VisitList<TrailRow>(v, "ProjectileTrailSkins", trailSkins_);
    VisitList<ColorRow>(v, "ColorSkins", colorSkins_);
    if (v.IsReading()) {
        // Checked on reading only, so 0 or -2 from the file becomes 3, while a value set in code
        // is written out unchanged.
        if (nextUnlockedPopUpInterval_ < 1) {
            Engine::Log::Warning("[SkinsSettings] NextUnlockedPopUpInterval {} is below 1; {} is used",
                                 nextUnlockedPopUpInterval_, kDefaultNextUnlockedPopUpInterval);
            nextUnlockedPopUpInterval_ = kDefaultNextUnlockedPopUpInterval;
        }
        // The setups just read hold names without loaded objects, so the next Prepare must do its
        // work again.
        prepared_ = false;
    }
}

void SkinsSettings::Prepare(Engine::World* world, const Thornvale::Wallet::CurrencyFactory* currencies) {
    if (prepared_) return;
    // Set before the world is checked, so a call without a world also counts: a later call with
    // one loads nothing until the settings are read again.
    prepared_ = true;
    // Selling problems need no world, so they are reported before the early return below.
    ReportUnsellable(colorSkins_, "colour", currencies);
    ReportUnsellable(armamentSkins_, "armament", currencies);
    ReportUnsellable(trailSkins_, "projectile-trail", currencies);
    if (!world) return;
    auto& units = world->GetOrCreateSystem<UnitDataLibrary>();
    for (const auto& setup : armamentSkins_) {
        // An archetype that is already set is kept and its name is not looked up.
        if (setup->archetype) continue;
        if (setup->archetypeName.empty())
            Engine::Log::Error("[SkinsSettings] The armament skin '{}' names no Archetype", setup->ID());
        else
            setup->archetype = units.Archetype(setup->archetypeName);
    }
    auto& render = world->GetOrCreateSystem<Engine::RenderAssets>();
    for (const auto& setup : colorSkins_) {
        // Colours follow the same rule as armaments: a material already present stays, and an
        // empty name is logged and leaves the skin without one.
        if (setup->material) continue;
        if (setup->materialName.empty())
            Engine::Log::Error("[SkinsSettings] The colour skin '{}' names no Material", setup->ID());
        else
            setup->material = render.LoadMaterial(setup->materialName);
    }
}

}  // namespace Bowfolk
