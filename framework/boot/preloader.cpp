/*
 * Waits out the settle frames in a coroutine, then asks the scene manager for the loading scene.
 */
#include "framework/boot/preloader.h"

#include "engine/core/world.h"
#include "engine/routines/coroutine.h"
#include "engine/scene/scene_manager.h"

namespace Bowfolk {

void Preloader::Start() {
    (void)Engine::StartCoroutine(*this, Run());
}

Engine::Routine Preloader::Run() {
    // Resumes once per frame end, so the load request follows the fifth.
    for (int i = 0; i < kSettleFrames; ++i) co_await Engine::WaitForEndOfFrame{};
    LoadLoadingScene();
}

void Preloader::LoadLoadingScene() {
    (void)world().GetOrCreateSystem<Engine::SceneManager>().LoadSceneAsync(kLoadingSceneIndex);
}

}  // namespace Bowfolk
