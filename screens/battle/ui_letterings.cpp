/*
 * Shows floating texts from a pool that grows on demand. Each ShowLettering takes a lettering
 * whose last showing has ended, or instantiates one under this object, and hands it the text.
 * Letterings return to the pool by themselves through their Showed flag, so nothing here releases
 * them.
 */
#include "screens/battle/ui_letterings.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/field_visitor.h"
#include "screens/battle/ui_lettering_killed.h"

namespace Bowfolk {

namespace {
// A fixed seed makes the sequence of nudges repeatable.
constexpr int32_t kNudgeSeed = 53;
}  // namespace

void UILetterings::Visit(Engine::FieldVisitor& v) {
    v.Field("letteringPrefab", letteringPrefab_);
}

void UILetterings::OnEnable() {
    // Only hides them: a showing still under way frees its lettering when its move ends or is
    // killed.
    for (const auto& ref : letterings_)
        if (UILetteringKilled* lettering = ref.Get()) lettering->gameObject().SetActive(false);
}

UILetteringKilled* UILetterings::Take() {
    // Three texts within one lifetime need three letterings; a fourth after the first has ended
    // reuses that one.
    for (const auto& ref : letterings_)
        if (UILetteringKilled* lettering = ref.Get(); lettering && lettering->Showed()) return lettering;
    Engine::InstantiateOptions options;
    options.parent = &transform();
    Engine::GameObject* made = letteringPrefab_.empty()
                                   ? nullptr
                                   : world().GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(
                                         letteringPrefab_, options);
    UILetteringKilled* lettering = made ? made->GetComponent<UILetteringKilled>() : nullptr;
    if (!lettering) {
        if (!warned_)
            Engine::Log::Error(
                "[UILetterings] The lettering template '{}' gives no UILetteringKilled; no text is shown",
                letteringPrefab_);
        warned_ = true;
        // An instance without the needed component would otherwise stay under this object, with
        // one more added at each attempt.
        if (made) Engine::Destroy(made);
        return nullptr;
    }
    // One generator serves the whole pool, so the nudges take no draws from the world's shared
    // one.
    if (!random_) random_ = std::make_shared<Engine::Random>(kNudgeSeed);
    lettering->UseRandom(random_);
    letterings_.emplace_back(lettering);
    // A new lettering does not count as showed until its first showing ends, so the caller must
    // show it or it is never reused.
    return lettering;
}

void UILetterings::ShowLettering(int cost) {
    if (UILetteringKilled* lettering = Take()) lettering->Setup(cost);
}

void UILetterings::ShowLettering(const std::string& text) {
    if (UILetteringKilled* lettering = Take()) lettering->Setup(text);
}

void UILetterings::ShowLettering(const std::string& text, const Engine::Vector2& startPos) {
    if (UILetteringKilled* lettering = Take()) lettering->Setup(text, startPos);
}

}  // namespace Bowfolk
