/*
 * Reads a level area's three references from its template and derives the launch point and level
 * length from live transforms, so both follow the objects if they move.
 */
#include "slingshot/world/slingshot_level_area.h"

#include "engine/core/transform.h"
#include "engine/serialization/field_visitor.h"
#include "slingshot/gameplay/slingshot_stuntman.h"
#include "slingshot/world/slingshot_finish.h"
#include "slingshot/world/slingshot_start.h"

namespace SlingshotGame {

void SlingshotLevelArea::Visit(Engine::FieldVisitor& v) {
    v.Field("Start", Start_);
    v.Field("Finish", Finish_);
    v.Field("Stuntman", Stuntman_);
}

Engine::Vector3 SlingshotLevelArea::LaunchPoint() const {
    const SlingshotStart* start = Start();
    return start ? start->transform().position() : Engine::Vector3{};
}

// Measured along x alone: a start at 2 and a finish at 150 give 148, a finish left of the start
// gives a negative length, and a missing end gives 0.
float SlingshotLevelArea::LevelDistance() const {
    const SlingshotStart* start = Start();
    const SlingshotFinish* finish = Finish();
    return start && finish ? finish->transform().position().x - start->transform().position().x : 0.0f;
}

}  // namespace SlingshotGame
