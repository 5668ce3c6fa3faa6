#pragma once

namespace Engine {
class DiContainer;
}

namespace Ombrel::Social {

// The games service: the phone's games-service stand-in under the platform interface, one
// GooglePlaySocialService over it as ISocialService, the achievement ids and the start-up
// sign-in step.
void BindSocialService(Engine::DiContainer& container);
// The achievements tracker, under its interfaces: initialised and disposed with the project,
// late-initialised by the start-up sequence.
void BindSocialAchievementsTracker(Engine::DiContainer& container);

}  // namespace Ombrel::Social
