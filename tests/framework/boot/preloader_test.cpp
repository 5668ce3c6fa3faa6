#include "framework/boot/preloader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "engine/log/log.h"
#include "tests/framework/boot/boot_test_support.h"

namespace PreloaderTest {

TEST(Preloader, AfterFiveFramesTheLoadingSceneReplacesTheBootScene) {
    TestSupport::TempAssetDir dir;
    dir.Write("Scenes/BuildSettings.json", R"({"scenes": ["Boot", "Loading"]})");
    dir.Write("Scenes/Boot.json",
              R"({"objects": [{"name": "Preloader", "components": [{"type": "Preloader"}]}]})");
    dir.Write("Scenes/Loading.json", R"({"objects": [{"name": "Loaded"}]})");
    BootTestSupport::BootWorld w(dir.path());
    std::optional<int64_t> bootFrame, loadingFrame;
    auto loaded = w.scenes->sceneLoaded.Subscribe([&](Engine::Scene& scene, Engine::LoadSceneMode) {
        (scene.buildIndex() == 0 ? bootFrame : loadingFrame) = w.world.time().frameCount();
    });
    Engine::LogCapture capture;
    (void)w.scenes->LoadSceneAsync(0);
    w.world.Step(12);
    ASSERT_TRUE(bootFrame && loadingFrame);
    // The preloader starts on the frame after its scene loaded, waits for the end of that frame
    // and the next four, and the load it then asks for completes on the following frame.
    EXPECT_EQ(*loadingFrame - *bootFrame, Bowfolk::Preloader::kSettleFrames + 1);
    EXPECT_EQ(w.SceneNames(), (std::vector<std::string>{"Loading"}));
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace PreloaderTest
