#include "services/consent_social_profile/debug/debug_methods.h"

#if BOWFOLK_DEVELOPMENT
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "services/consent_social_profile/debug/shoot_tester.h"

namespace Bowfolk {

void RunLevelCheck(Engine::World& world) {
    const std::vector<ShootTester*> testers = world.FindObjectsOfType<ShootTester>();
    if (testers.empty()) {
        Engine::Log::Warning("[ShootTester] No battle is loaded; the level check needs one");
        return;
    }
    testers.front()->Check();
}

const std::vector<DebugMethodEntry>& DebugMethods() {
    static const std::vector<DebugMethodEntry> methods = {
        {"LevelCheck", DebugMethod("Level check"), &RunLevelCheck},
    };
    return methods;
}

}  // namespace Bowfolk
#endif
