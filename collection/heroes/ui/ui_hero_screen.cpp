/*
 * Builds the tavern's hero cards in a grid and keeps them bound to current hero data. Each show
 * runs Setup, which makes the cards if there are none and then hands every card whose hero is
 * still listed its data, the slots and the sale timer. ListedHeroes serves both steps, so
 * filtering is the same for making and refreshing. Card events come back here, to level a hero or
 * to show the message that no place is free.
 */
#include "collection/heroes/ui/ui_hero_screen.h"

#include <algorithm>

#include "battle/sides/player_heroes_service.h"
#include "collection/contracts/i_hero_sale_timer.h"
#include "collection/heroes/ui/hero_panel.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tweens.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_menu_screen.h"
#include "persistence/contracts/ihero_archetypes.h"
#include "persistence/game_configs/heroes_settings.h"
#include "persistence/game_saves/hero_info.h"
#include "persistence/game_saves/heroes_save.h"
#include "persistence/settings/settings_instance.h"

namespace Bowfolk {

namespace {
constexpr const char* kNeverInTavern = "jarra";
}  // namespace

void UIHeroScreen::Inject(Engine::Injector& injector) {
    UIMenuChildScreen::Inject(injector);
    container_ = &injector.container();
    archetypes_ = injector.TryGet<Thornvale::Bowfolk::IHeroArchetypes>();
    settings_ = injector.TryGet<Thornvale::Settings::ISettingsInstance<Settings::HeroesSettings>>();
    heroesSave_ = injector.TryGet<Thornvale::Bowfolk::Save::HeroesSave>();
    heroes_ = injector.TryGet<PlayerHeroesService>();
    saleTimers_ = injector.TryGet<IHeroSaleTimers>();
}

void UIHeroScreen::OnStartShow() {
    Setup();
}

std::vector<Settings::HeroArchetype> UIHeroScreen::ListedHeroes() const {
    // The loaded settings first; a bare hero list (tools, tests) when there are none.
    const std::shared_ptr<Settings::HeroesSettings> loaded = settings_ ? settings_->S() : nullptr;
    // A raw pointer into either source; the local shared_ptr above keeps the loaded settings alive
    // while the list is walked.
    const Thornvale::Bowfolk::IHeroArchetypes* list = loaded ? loaded.get() : archetypes_.get();
    std::vector<Settings::HeroArchetype> heroes;
    if (!list) {
        Engine::Log::Error("[UIHeroScreen] No hero list; the tavern is empty");
        return heroes;
    }
    for (const Settings::HeroArchetype& hero : list->AllHeroesArchetypes()) {
        // Jarra is never for hire in the tavern, bought or not.
        if (hero.SaveName() == kNeverInTavern) continue;
        if (hero.hideInTavernUntilBought) {
            const auto record = heroesSave_ ? heroesSave_->Of(hero.SaveName()) : nullptr;
            // Without a save, or without a record in it, such a hero counts as not bought and
            // stays hidden.
            if (!record || !record->IsBought()) continue;
        }
        heroes.push_back(hero);
    }
    return heroes;
}

void UIHeroScreen::MakeCards() {
    Engine::RectTransform* content = content_.Get();
    if (!container_ || !content) {
        Engine::Log::Error("[UIHeroScreen] No content to lay the cards out in; the tavern is empty");
        return;
    }
    // At least one column, because the count is used as a divisor below.
    const int columns = std::max(columns_, 1);
    for (const Settings::HeroArchetype& hero : ListedHeroes()) {
        Engine::GameObject* made = container_->InstantiateTemplate(cardTemplate_, &content->transform());
        HeroPanel* card = made ? made->GetComponent<HeroPanel>() : nullptr;
        if (!card) {
            Engine::Log::Error("[UIHeroScreen] The card template '{}' gives no HeroPanel; '{}' has no card",
                               cardTemplate_, hero.SaveName());
            // An object made from the wrong template is destroyed, so it does not stay in the grid
            // as a stray child.
            if (made) made->world().Destroy(made);
            continue;
        }
        // Named after the hero, so a script finds its buttons.
        made->SetName("HeroCard_" + hero.SaveName());
        // Counts cards made, not heroes visited, so a hero whose card failed leaves no gap in the
        // grid.
        const int index = static_cast<int>(cards_.size());
        if (auto* cell = made->GetComponent<Engine::RectTransform>()) {
            cell->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
            cell->SetSizeDelta(cellSize_);
            // Columns are centred around zero: two give -0.5 and 0.5, which with 500 wide cells
            // and 20 spacing puts the cards at x -260 and 260.
            const float column =
                static_cast<float>(index % columns) - (static_cast<float>(columns) - 1.0f) / 2.0f;
            const float row = static_cast<float>(index / columns);
            // Y runs downwards from the content's top edge, half a cell in: with 680 high cells
            // and 20 spacing, row 0 lies at -340 and row 1 at -1040.
            cell->SetAnchoredPosition({column * (cellSize_.x + spacing_.x),
                                       -(row * (cellSize_.y + spacing_.y) + cellSize_.y / 2.0f)});
        }
        cardEvents_.Add(card->OnUpgraded().Subscribe([this](const Settings::HeroArchetype& upgraded) {
            if (heroes_) heroes_->UpgradeHero(upgraded);
        }));
        cardEvents_.Add(card->OnNotPlaces().Subscribe([this] { ShowNoPlaceMessage(); }));
        cards_.push_back(card);
        // cards_ and cardHeroes_ run in parallel, and Setup relies on the same index meaning the
        // same hero, so always add to both together.
        cardHeroes_.push_back(hero.StoredSaveName());
    }
    // The content is as tall as its rows, so the scroll view can bring the lower cards up.
    const int rows = (static_cast<int>(cards_.size()) + columns - 1) / columns;
    // Five cards in two columns make 3 rows, so 3 * 680 + 2 * 20 = 2080. The zero case avoids a
    // negative height from the spacing term.
    const float height = rows > 0 ? rows * cellSize_.y + (rows - 1) * spacing_.y : 0.0f;
    content->SetSizeDelta({content->sizeDelta().x, height});
}

void UIHeroScreen::Setup() {
    // An attempt that made no cards is tried again on the next Setup; once any card exists, none
    // are added.
    if (cards_.empty()) MakeCards();
    // A card made before a hero was bought keeps its place; the list only grows on a new screen.
    const std::vector<Settings::HeroArchetype> heroes = ListedHeroes();
    std::shared_ptr<ISaleTimer> timer = saleTimers_ ? saleTimers_->HeroSaleTimer() : nullptr;
    for (size_t i = 0; i < cards_.size(); ++i) {
        // Found by saved name and not by position, because buying a hidden hero inserts it into
        // the list and shifts those after it.
        const auto hero = std::find_if(heroes.begin(), heroes.end(), [&](const Settings::HeroArchetype& h) {
            return h.StoredSaveName() == cardHeroes_[i];
        });
        if (hero != heroes.end()) cards_[i]->Setup(*hero, slots_, timer);
    }
    if (Engine::GameObject* message = noPlaceMessage_.Get()) message->SetActive(false);
}

void UIHeroScreen::BlockCards(bool enabled) {
    for (HeroPanel* card : cards_) card->Block(enabled);
}

void UIHeroScreen::ShowNoPlaceMessage() {
    Engine::GameObject* message = noPlaceMessage_.Get();
    if (!message) {
        Engine::Log::Info("[UIHeroScreen] Every construction point holds a hero");
        return;
    }
    message->SetActive(true);
    // An earlier countdown would hide the new message too soon: with 1.5 s, a second message shown
    // 1 s after the first would last only 0.5 s.
    if (messageTimer_.IsActive()) messageTimer_.Kill();
    const Engine::Ref<Engine::GameObject> shown = noPlaceMessage_;
    Engine::Sequence sequence = Engine::Tweens::CreateSequence(world());
    sequence.AppendInterval(noPlaceMessageSeconds_);
    sequence.AppendCallback([shown] {
        // Looked up again when the timer fires, as the message object may no longer exist by then.
        if (Engine::GameObject* live = shown.Get()) live->SetActive(false);
    });
    sequence.SetLink(gameObject());
    messageTimer_ = sequence;
}

void UIHeroScreen::Visit(Engine::FieldVisitor& v) {
    UIMenuChildScreen::Visit(v);
    v.Field("content", content_);
    v.Field("slots", slots_);
    v.Field("noPlaceMessage", noPlaceMessage_);
    v.Field("noPlaceMessageSeconds", noPlaceMessageSeconds_);
    v.Field("cardTemplate", cardTemplate_);
    v.Field("columns", columns_);
    v.Field("cellSize", cellSize_);
    v.Field("spacing", spacing_);
}

}  // namespace Bowfolk
