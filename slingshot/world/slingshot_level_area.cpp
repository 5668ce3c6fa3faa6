#include "slingshot/world/slingshot_level_area.h"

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

}  // namespace SlingshotGame
