/*
 * Wipes local progress through the debug component, against real files in a temporary directory,
 * and checks what goes and what stays. The fixture seeds one preference and four small save files,
 * binds the preferences and a local save worker over that directory, and injects the component
 * from the container. Each test then makes one call and reads the outcome from disk, the
 * preferences and the world's quit flag.
 */
#include "persistence/saves/reset_saves_debug_component.h"

#include <gtest/gtest.h>

#include "engine/di/binder.h"
#include "engine/io/prefs.h"
#include "tests/persistence/saves/save_test_support.h"

namespace {

using namespace Thornvale::Saves;
namespace fs = std::filesystem;

// The fixture creates each of these before a test, so a file missing afterwards was deleted by the
// call.
constexpr const char* kSaveFiles[] = {"save.dat", "save.dat.tmp", "save.dat.bak", "save.dat.failed"};

class ResetSavesDebugComponentTest : public ::testing::Test {
protected:
    ResetSavesDebugComponentTest() {
        prefs_->SetInt("G_CurrentLevel", 4);
        for (const char* name : kSaveFiles) SaveTests::WriteFile(dir_ / name, std::vector<uint8_t>{1});
        container_.Bind<Engine::Prefs>().FromInstance(prefs_);
        container_.Bind<ISaveIoWorker>().FromInstance(std::static_pointer_cast<ISaveIoWorker>(
            std::make_shared<LocalSaveWorker>(dir_.path(), workers_)));
        component_ = world_.CreateGameObject("Debug")->AddComponent<ResetSavesDebugComponent>();
        // The world creates the component, so its dependencies come in a separate step, once both
        // bindings exist.
        container_.Inject(static_cast<Engine::Component&>(*component_));
    }

    // Order matters here: prefs_ is built from dir_ and workers_ refers into world_, so each must
    // follow what it uses.
    SaveTests::TempDir dir_;
    Engine::World world_;
    Engine::WorkerPool& workers_ = world_.GetOrCreateSystem<Engine::WorkerPool>();
    std::shared_ptr<Engine::Prefs> prefs_ = std::make_shared<Engine::Prefs>(dir_ / "prefs.json");
    Engine::DiContainer container_;
    ResetSavesDebugComponent* component_ = nullptr;
};

TEST_F(ResetSavesDebugComponentTest, ClearingSavesDeletesTheSaveFileWithItsCompanions) {
    // Shares the save.dat prefix, so a deletion by prefix would take it too and fail the check
    // below.
    SaveTests::WriteFile(dir_ / "save.dat.other", std::vector<uint8_t>{1});
    component_->ClearPersistentSaves(false);
    for (const char* name : kSaveFiles) EXPECT_FALSE(fs::exists(dir_ / name)) << name;
    EXPECT_TRUE(fs::exists(dir_ / "save.dat.other")) << "only the save's own files go";
    EXPECT_TRUE(prefs_->HasKey("G_CurrentLevel"));
    EXPECT_FALSE(world_.time().quitRequested());
}

TEST_F(ResetSavesDebugComponentTest, ResettingAllClearsPreferencesAndTheSaveThenQuits) {
    // The argument asks for a quit after the wipe; with false, as in the test above, none is
    // requested.
    component_->ResetAllSaves(true);
    EXPECT_FALSE(prefs_->HasKey("G_CurrentLevel"));
    for (const char* name : kSaveFiles) EXPECT_FALSE(fs::exists(dir_ / name)) << name;
    EXPECT_TRUE(world_.time().quitRequested());
}

TEST_F(ResetSavesDebugComponentTest, ClearingPreferencesKeepsTheSave) {
    component_->ClearPlayerPrefs(false);
    EXPECT_FALSE(prefs_->HasKey("G_CurrentLevel"));
    EXPECT_TRUE(fs::exists(dir_ / "save.dat"));
}

}  // namespace
