/*
 * Plays a sound and shows a help object once per enabling, as soon as the level has started and
 * the cage's renderer is visible. The level's start event only sets a flag; Update polls that flag
 * together with visibility and then hands over to the Appear coroutine, which does the timed part.
 */
#include "battle/units/hero_cage.h"

#include <algorithm>

#include "battle/units/i_battle_level.h"
#include "battle/units/settings_assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/render/renderer.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/routine_waits.h"
#include "engine/serialization/field_visitor.h"
#include "framework/services/sound_data.h"
#include "framework/services/sound_manager.h"

namespace Bowfolk {

namespace {

// The longest clip of the sound in seconds; a sound without clips (or none) lasts 0 s.
float LongestClip(const Bowfolk::SoundData* sound) {
    float longest = 0.0f;
    if (!sound) return longest;
    // Null clips are skipped; clips of 0.8 s and 1.2 s give 1.2.
    for (const auto& clip : sound->clips)
        if (clip) longest = std::max(longest, clip->length());
    return longest;
}

}  // namespace

HeroCage::HeroCage() = default;
HeroCage::~HeroCage() = default;

void HeroCage::Setup(const Settings::HeroArchetype* archetype) {
    if (archetype)
        heroArchetype_ = *archetype;
    else
        heroArchetype_.reset();
}

void HeroCage::Inject(Engine::Injector& injector) {
    if (std::shared_ptr<IBattleLevel> level = injector.TryGet<IBattleLevel>()) UseLevel(level.get());
}

void HeroCage::UseLevel(IBattleLevel* level) {
    level_ = level;
    // Injection may come after the cage was enabled.
    if (isActiveAndEnabled()) ListenToLevel();
}

void HeroCage::ListenToLevel() {
    // Runs from both OnEnable and UseLevel. Disconnecting first also covers a change to no level,
    // which would otherwise leave the handler on the old one.
    levelStartedConnection_.Disconnect();
    if (IBattleLevel* level = level_.Get())
        levelStartedConnection_ = level->LevelStarted().Subscribe([this] { levelStarted_ = true; });
}

void HeroCage::Visit(Engine::FieldVisitor& v) {
    v.Field("appearSFX", appearSFXName_);
    v.Field("cageRenderer", cageRenderer_);
    v.Field("soundDelay", soundDelay_);
    v.Field("helpObject", helpObject_);
}

void HeroCage::Awake() {
    // Needs the sound name that Visit fills in, so the fields must be read before the cage wakes.
    appearSFX_ = LoadSettingsSound(world(), appearSFXName_);
}

void HeroCage::OnEnable() {
    soundPlayed_ = false;
    levelStarted_ = false;
    ListenToLevel();
}

void HeroCage::OnDisable() {
    levelStartedConnection_.Disconnect();
}

void HeroCage::Update() {
    if (!levelStarted_ || soundPlayed_) return;
    const Engine::Renderer* renderer = cageRenderer_.Get();
    if (!renderer || !renderer->isVisible()) return;
    // Set before the coroutine starts, because Appear waits first and the next Update would
    // otherwise start another.
    soundPlayed_ = true;
    Engine::StartCoroutine(*this, Appear());
}

Engine::Routine HeroCage::Appear() {
    co_await Engine::WaitForSeconds{soundDelay_};
    if (auto* sounds = Bowfolk::SoundManager::Instance(world())) sounds->PlaySound(appearSFX_);
    Engine::GameObject* help = helpObject_.Get();
    if (!help) co_return;
    help->SetActive(true);
    // With a delay of 1 s and a longest clip of 2 s, the help object shows from second 1 to second
    // 3.
    co_await Engine::WaitForSeconds{LongestClip(appearSFX_.get())};
    // Fetched again because the object may have been destroyed during the wait.
    if (Engine::GameObject* still = helpObject_.Get()) still->SetActive(false);
}

}  // namespace Bowfolk
