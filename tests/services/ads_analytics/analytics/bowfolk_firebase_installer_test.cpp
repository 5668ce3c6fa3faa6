/*
 * Installs the Firebase installer and then the configs fetcher installer into one container, and
 * checks which bindings are there afterwards.
 */
#include "services/ads_analytics/analytics/bowfolk_firebase_installer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/io/prefs.h"
#include "persistence/configs/firebase_ab_group_service.h"
#include "persistence/configs/firebase_configs_installer.h"
#include "platform/analytics/firebase.h"
#include "services/ads_analytics/analytics/firebase_manager.h"
#include "tests/engine/io/temp_directory.h"

namespace {

TEST(BowfolkFirebaseInstaller, RegistersTheManagerTheStandInsAndTheTestGroupsServiceBeforeTheFetcherModule) {
    Engine::Testing::TempDirectory data;
    Engine::World world;
    Engine::DiContainer container;
    // The prefs file lies in the temporary directory, so the test leaves real preferences alone.
    container.Bind<Engine::Prefs>().FromInstance(std::make_shared<Engine::Prefs>(data / "prefs.json"));
    // The world lives on the stack, so the shared pointer gets a deleter that does nothing; the
    // default one would delete an object that was never made with new.
    container.Bind<Engine::World>().FromInstance(
        std::shared_ptr<Engine::World>(&world, [](Engine::World*) {}));
    Bowfolk::BowfolkFirebaseInstaller firebase;
    container.Install(firebase);
    // Goes in second, so that it meets a container which already has the test groups service.
    Thornvale::Configs::Firebase::FirebaseConfigsInstaller fetcher;
    container.Install(fetcher);
    EXPECT_TRUE(container.HasBinding<Bowfolk::FirebaseManager>());
    EXPECT_TRUE(container.HasBinding<Platform::IFirebaseApp>());
    EXPECT_TRUE(container.HasBinding<Platform::IFirebaseCrashlytics>());
    EXPECT_TRUE(container.HasBinding<Platform::IFirebaseMessaging>());
    // One service, the Firebase module's: the fetcher module adds none of its own.
    EXPECT_EQ(container.ResolveAll<Bowfolk::Firebase::FirebaseAbGroupService>().size(), 1u);
    EXPECT_NE(firebase.moduleInitializer(), nullptr);
}

}  // namespace
