/*
 * Keeps the best distance, the last distance when it fell short of the best, and the last
 * attempt's pose. The pose is held both as an object and as packed text, and the two are either
 * both present or both absent. RegisterDistance and Reset change this state, then schedule a save
 * and raise the update event; Deserialize rebuilds it without doing either. Only the packed text
 * is written to the save.
 */
#include "slingshot/services/slingshot_level_progress_service.h"

#include <algorithm>
#include <cmath>

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "persistence/saves/save_type_catalogue.h"
#include "slingshot/gameplay/slingshot_body_codec.h"

namespace SlingshotGame {

namespace {

// A stored or measured distance as the progress keeps it: finite and never below 0.
float HeldDistance(float distance) {
    // The finite test is needed because max alone would let infinity through, and no later
    // distance could beat it.
    return std::isfinite(distance) ? std::max(0.0f, distance) : 0.0f;
}

}  // namespace

void SlingshotLevelProgressService::RegisterDistance(float distance,
                                                     std::optional<SlingshotAttemptBodyData> body) {
    // An attempt without a pose clears the previous one, so an old pose is never paired with a
    // newer distance.
    packedLastAttemptBody_ = body ? SlingshotBodyCodec::Pack(*body) : std::nullopt;
    if (body && !packedLastAttemptBody_) {
        // A pose that cannot be saved would show as a statue this visit and be gone at the next
        // start; keeping none is the same on both.
        Engine::Log::Warning(
            "[SlingshotLevelProgressService] The attempt's pose cannot be packed (a value that is no "
            "number, or too many or too long nodes); no pose is kept");
        body.reset();
    }
    lastAttemptBody_ = std::move(body);
    if (!std::isfinite(distance))
        Engine::Log::Warning("[SlingshotLevelProgressService] The distance {} is no distance; it counts as 0",
                             distance);
    const float v = HeldDistance(distance);
    // With a best of 120, a shot of 150 is a new best and leaves the last distance at 0; 90 is
    // kept as the last distance. Another 120 is neither: a tie sets no record and stores 0.
    lastAttemptWasNewBest_ = v > bestDistance_;
    // Raised before the next line, which compares with the new best.
    if (lastAttemptWasNewBest_) bestDistance_ = v;
    lastDistance_ = v < bestDistance_ ? v : 0.0f;
    ScheduleSave();
    distanceUpdated_.Invoke();
}

void SlingshotLevelProgressService::Reset() {
    // Cleared even when the early return below finds nothing to reset, save or announce.
    lastAttemptWasNewBest_ = false;
    if (bestDistance_ <= 0.0f && lastDistance_ <= 0.0f && !lastAttemptBody_ && !packedLastAttemptBody_)
        return;
    bestDistance_ = 0.0f;
    lastDistance_ = 0.0f;
    lastAttemptBody_.reset();
    packedLastAttemptBody_.reset();
    ScheduleSave();
    distanceUpdated_.Invoke();
}

std::shared_ptr<SlingshotLevelProgressData> SlingshotLevelProgressService::Serialize() {
    auto save = std::make_shared<SlingshotLevelProgressData>();
    save->Distance = bestDistance_;
    save->LastDistance = lastDistance_;
    save->PackedLastAttemptBody = packedLastAttemptBody_;
    return save;
}

void SlingshotLevelProgressService::Deserialize(std::shared_ptr<SlingshotLevelProgressData> save,
                                                Engine::DateTime) {
    lastAttemptWasNewBest_ = false;
    const SlingshotLevelProgressData fresh;
    // A null save is read as a fresh record, so the steps below need no null checks.
    const SlingshotLevelProgressData& data = save ? *save : fresh;
    lastAttemptBody_.reset();
    packedLastAttemptBody_.reset();
    // The packed text comes first and is kept only if it unpacks.
    if (data.PackedLastAttemptBody && !data.PackedLastAttemptBody->empty()) {
        lastAttemptBody_ = SlingshotBodyCodec::Unpack(*data.PackedLastAttemptBody);
        if (lastAttemptBody_)
            packedLastAttemptBody_ = data.PackedLastAttemptBody;
        else if (!data.LastAttemptBody)
            Engine::Log::Warning(
                "[SlingshotLevelProgressService] The saved pose could not be read; there is none");
    }
    // The plain pose is tried when the packed text is absent, empty or unreadable.
    if (!lastAttemptBody_ && data.LastAttemptBody) {
        // The older plain pose is held to the packed form's limits, so what loads can be saved again.
        packedLastAttemptBody_ = SlingshotBodyCodec::Pack(*data.LastAttemptBody);
        if (packedLastAttemptBody_)
            lastAttemptBody_ = data.LastAttemptBody;
        else
            Engine::Log::Warning(
                "[SlingshotLevelProgressService] The saved plain pose is outside the packed form's limits; "
                "there is none");
    }
    bestDistance_ = HeldDistance(data.Distance);
    lastDistance_ = HeldDistance(data.LastDistance);
    // Restores the rule RegisterDistance keeps: a stored last distance of 95 with a best of 80
    // becomes 0. It must follow the clean-up of both values.
    if (lastDistance_ >= bestDistance_) lastDistance_ = 0.0f;
}

void BindSlingshotLevelProgressService(Engine::DiContainer& container) {
    container.Bind<Thornvale::Saves::SaveTypeList>().FromInstance(
        Thornvale::Saves::SaveTypeList::Of<SlingshotLevelProgressData>());
    container
        .Bind<SlingshotLevelProgressService, Engine::IInitializable, Thornvale::Saves::ISaveable,
              Thornvale::Saves::ISaveableOf<SlingshotLevelProgressData>, ISlingshotLevelProgressService>()
        .To<SlingshotLevelProgressService>()
        .AsSingle();
}

}  // namespace SlingshotGame
