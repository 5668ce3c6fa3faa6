/*
 * Builds the row of level markers for one land, with pictures of this land and the next at its
 * ends. UILevelBar::Setup throws away the previous markers and makes new ones from a template
 * through the container, so Inject has to come first. Each marker is coloured and, if current,
 * enlarged by its own Setup, and then may get a badge according to the level's feature in the
 * pack.
 */
#include "screens/menu/ui_level_bar.h"

#include "battle/level/level_pack.h"
#include "engine/core/game_object.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "persistence/game_configs/levels_config.h"

namespace Bowfolk {

void UILevelExample::Visit(Engine::FieldVisitor& v) {
    v.Field("innerCircle", innerCircle_);
    v.Field("activeScale", activeScale_);
}

void UILevelExample::Setup(const Engine::Color& color, bool current) {
    if (Engine::Image* circle = innerCircle_.Get()) circle->SetColor(color);
    // The enlargement multiplies the present size, so it must run once per marker: 40 by 40 at
    // scale 1.5 becomes 60 by 60, and a second run would make it 90. The bar keeps to this by
    // making new markers on every Setup.
    if (!current) return;
    if (auto* rect = gameObject().GetComponent<Engine::RectTransform>()) {
        Engine::Vector2 size = rect->sizeDelta();
        rect->SetSizeDelta({size.x * activeScale_.x, size.y * activeScale_.y});
    }
}

void UILevelBar::Inject(Engine::Injector& injector) {
    // A plain pointer that owns nothing: the container has to outlive the bar's last Setup.
    container_ = &injector.container();
}

void UILevelBar::Visit(Engine::FieldVisitor& v) {
    v.Field("levelImagePrefab", levelImagePrefab_);
    v.Field("levelsLine", levelsLine_);
    v.Field("playerImage", playerImage_);
    v.Field("prizeImage", prizeImage_);
    v.Field("bossLevelIndicatorPrefab", bossLevelIndicatorPrefab_);
    v.Field("troopLevelIndicatorPrefab", troopLevelIndicatorPrefab_);
    v.Field("currentLevelColor", currentLevelColor_);
    v.Field("passedLevelsColor", passedLevelsColor_);
    v.Field("futureLevelsColor", futureLevelsColor_);
}

Engine::GameObject* UILevelBar::Make(const std::string& templateName, Engine::Transform* parent) {
    // Null here means there is nothing to build from. For a badge the caller just goes without;
    // for a marker it ends the row.
    if (!container_ || templateName.empty()) return nullptr;
    return container_->InstantiateTemplate(templateName, parent);
}

// levelInPack counts from zero. With 5 levels and a value of 2, markers 0 and 1 are passed, 2 is
// current, 3 and 4 are to come. A value below zero makes them all future, and one of 5 or more
// makes them all passed.
void UILevelBar::Setup(int levelsCount, int levelInPack, const LevelPack* pack, const LevelPack* nextPack) {
    for (const Engine::Ref<UILevelExample>& ref : levels_)
        if (UILevelExample* marker = ref.Get()) {
            // Out of the line at once, though the world destroys it at the frame's end.
            marker->gameObject().SetActive(false);
            world().Destroy(&marker->gameObject());
        }
    // Emptied before the early returns below, so levels() never hands out markers of an earlier
    // land.
    levels_.clear();
    // The pictures are set before the level count is checked, so they change even for a land
    // without levels. A pack with no picture name leaves the old one.
    if (Engine::Image* player = playerImage_.Get(); player && pack && !pack->areaImage.empty())
        player->SetSpriteName(pack->areaImage);
    if (Engine::Image* prize = prizeImage_.Get(); prize && nextPack && !nextPack->areaImage.empty())
        prize->SetSpriteName(nextPack->areaImage);
    if (levelsCount < 1) return;

    const auto* config = pack ? pack->config() : nullptr;
    // Without a pack or a config this is 0, so the loop skips the badges and never reaches the use
    // of pack.
    const int templates = config ? static_cast<int>(config->LevelTemplates.size()) : 0;
    if (templates < levelsCount)
        Engine::Log::Warning(
            "[UILevelBar] The land has {} level templates for {} levels; the markers past them "
            "get no badge",
            templates, levelsCount);
    bool armyBadged = false;
    for (int i = 0; i < levelsCount; ++i) {
        Engine::GameObject* made = Make(levelImagePrefab_, levelsLine_.Get());
        UILevelExample* marker = made ? made->GetComponent<UILevelExample>() : nullptr;
        // The same template would fail for the remaining levels too, so the row ends after one
        // error. Markers made before it stay.
        if (!marker) {
            Engine::Log::Error("[UILevelBar] The marker template '{}' gives no UILevelExample",
                               levelImagePrefab_);
            if (made) world().Destroy(made);
            return;
        }
        // Names count from one: index 0 becomes "Level1".
        made->SetName("Level" + std::to_string(i + 1));
        const bool current = i == levelInPack;
        marker->Setup(i < levelInPack ? passedLevelsColor_
                      : current       ? currentLevelColor_
                                      : futureLevelsColor_,
                      current);
        levels_.emplace_back(marker);
        // Levels past the templates keep their plain marker; the feature is only asked for indexes
        // that have a template.
        if (i >= templates) continue;
        const LevelFeature feature = pack->GetLevelFeature(i);
        if (feature == LevelFeature::Boss) {
            if (Engine::GameObject* badge = Make(bossLevelIndicatorPrefab_, &made->transform()))
                badge->SetName("Boss");
        } else if (feature == LevelFeature::Army && !armyBadged) {
            // Set even if the badge template gives nothing, so a later army level never takes the
            // badge meant for the first.
            armyBadged = true;
            if (Engine::GameObject* badge = Make(troopLevelIndicatorPrefab_, &made->transform()))
                badge->SetName("Army");
        }
    }
}

}  // namespace Bowfolk
