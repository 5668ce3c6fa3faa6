/*
 * Tests the cache of screen templates that sits on top of the asset store. A load takes one hold
 * on the asset, shared by everyone who asks for the key; opens and closes are counted per entry,
 * and an eviction pass gives the hold back once an entry has been closed for ten seconds. Node
 * templates go into a separate permanent cache that eviction does not touch. The store's reference
 * count is the evidence that holds are neither doubled nor leaked.
 */
#include "framework/ui/ui_window_cache.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/routines/operation_canceled.h"
#include "tests/engine/assets/temp_asset_dir.h"
#include "tests/framework/ui/screen_test_world.h"

namespace UIWindowCacheTest {

using Thornvale::UI::ScreenLoadError;
using Thornvale::UI::UITemplate;
using Thornvale::UI::UIWindowCache;
using TemplateTask = Engine::Task<std::shared_ptr<const UITemplate>>;

struct WindowCacheFixture : testing::Test {
    TestSupport::TempAssetDir assets;
    Engine::World world;
    Engine::AssetStore& store = world.GetOrCreateSystem<Engine::AssetStore>();
    // Built on world, so it must be declared after it; members are destroyed in reverse order,
    // which also ends the cache before the world.
    UIWindowCache cache{world};
    Engine::LogCapture log;

    WindowCacheFixture() {
        Engine::Log::SetConsoleEnabled(false);
        Engine::RegisterEngineComponents(Engine::ComponentRegistry::Of(world));
        ScreenTest::RegisterTestScreens(Engine::ComponentRegistry::Of(world));
        for (const char* key : {"A", "B"})
            assets.Write(std::string(key) + ".json", ScreenTest::ScreenTemplate(key, "PlainScreen"));
        // The file is present but names a component type that is not registered, so it fails in a
        // different way from a key without a file.
        assets.Write("Broken.json",
                     R"({ "name": "Broken", "components": [ { "type": "NoSuchComponent" } ] })");
        store.SetRoot(assets.path());
    }
    ~WindowCacheFixture() override { Engine::Log::SetConsoleEnabled(true); }

    // Loads a key to the end.
    std::shared_ptr<const UITemplate> Loaded(const std::string& key) {
        TemplateTask task = cache.LoadAsync(key);
        world.RunUntil([&] { return task.IsCompleted(); }, 5);
        return task.IsCompletedSuccessfully() ? task.Result() : nullptr;
    }
    // Opens and closes one instance of a template, and runs the eviction pass a close runs.
    void OpenAndClose(const std::string& key) {
        cache.MarkOpened(key);
        cache.MarkClosed(key);
        cache.EvictExpired();
    }
    // Turns seconds into frames at 60 a second. Adding 0.5 rounds to the nearest frame, as the
    // cast alone would drop a frame when the product falls just short of a whole number.
    void Seconds(float seconds) { world.Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

TEST_F(WindowCacheFixture, OverlappingLoadsOfOneKeyShareOneLoadAndOneHandle) {
    TemplateTask first = cache.LoadAsync("A");
    TemplateTask second = cache.LoadAsync("A");
    EXPECT_TRUE(cache.IsLoading("A"));
    // One hold although two loads are waiting; the second call joined the first.
    EXPECT_EQ(store.ReferenceCount("A"), 1);
    world.Step(1);
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_TRUE(first.Result()->hasScreen);
    // Answered from the cache at once afterwards, with still one hold on the asset.
    TemplateTask third = cache.LoadAsync("A");
    EXPECT_TRUE(third.IsCompletedSuccessfully());
    EXPECT_EQ(third.Result(), first.Result());
    EXPECT_EQ(store.ReferenceCount("A"), 1);
}

TEST_F(WindowCacheFixture, AClosedTemplateStaysTenSecondsAfterItsLastClose) {
    ASSERT_TRUE(Loaded("A"));
    ASSERT_TRUE(Loaded("B"));
    OpenAndClose("A");  // closed at t0
    Seconds(5.0f);
    // Time alone evicts nothing, so closing B serves here to run the pass that examines A.
    OpenAndClose("B");
    ASSERT_NE(cache.Entry("A"), nullptr) << "5 s after its close A is still cached";
    EXPECT_TRUE(cache.LoadAsync("A").IsCompletedSuccessfully()) << "and reopens without a load";
    OpenAndClose("A");  // reopened and closed again at 5 s
    Seconds(7.0f);      // 12 s after the first close, 7 s after the last
    OpenAndClose("B");
    EXPECT_NE(cache.Entry("A"), nullptr);
    Seconds(3.0f);  // 10 s after A's last close
    // A was last closed at 5 s and it is now 5 + 7 + 3 = 15 s, exactly ten seconds later, which
    // already counts as expired. At 12 s only 7 s had passed, although the first close lay 12 s
    // back.
    OpenAndClose("B");
    EXPECT_EQ(cache.Entry("A"), nullptr);
    EXPECT_EQ(store.ReferenceCount("A"), 0) << "its handle went back to the store";
    EXPECT_FALSE(cache.LoadAsync("A").IsCompleted()) << "a reopen now loads again";
}

TEST_F(WindowCacheFixture, OnlyTheLastInstanceToCloseStampsTheCloseTime) {
    ASSERT_TRUE(Loaded("A"));
    cache.MarkOpened("A");
    cache.MarkOpened("A");
    Seconds(1.0f);
    cache.MarkClosed("A");
    EXPECT_EQ(cache.Entry("A")->OpenCount, 1);
    // The lowest float stands for "not closed yet". With one of two instances still open, the
    // close must not start the ten seconds.
    EXPECT_EQ(cache.Entry("A")->ClosedAtRealtime, std::numeric_limits<float>::lowest());
    Seconds(1.0f);
    cache.MarkClosed("A");
    EXPECT_EQ(cache.Entry("A")->OpenCount, 0);
    const float closedAt = cache.Entry("A")->ClosedAtRealtime;
    EXPECT_NEAR(closedAt, world.time().realtimeSinceStartup(), 1e-4f);
    // One more close keeps the count at 0 and stamps the time again.
    Seconds(1.0f);
    cache.MarkClosed("A");
    EXPECT_EQ(cache.Entry("A")->OpenCount, 0);
    EXPECT_GT(cache.Entry("A")->ClosedAtRealtime, closedAt);
    // Keys without an entry are ignored.
    cache.MarkOpened("Unknown");
    cache.MarkClosed("Unknown");
    EXPECT_EQ(cache.Entry("Unknown"), nullptr);
}

// An entry that was never closed has no recent close time to protect it, so the first eviction
// pass releases it, whichever key caused that pass.
TEST_F(WindowCacheFixture, APreloadIsReleasedByTheNextCloseButNothingGoesWithoutOne) {
    ASSERT_TRUE(Loaded("A"));  // a preload, never opened
    Seconds(60.0f);
    EXPECT_NE(cache.Entry("A"), nullptr) << "nothing closed, nothing evicted";
    ASSERT_TRUE(Loaded("B"));
    OpenAndClose("B");
    EXPECT_EQ(cache.Entry("A"), nullptr);
    EXPECT_NE(cache.Entry("B"), nullptr) << "B closed just now";
}

TEST_F(WindowCacheFixture, NodeTemplatesAreNeverEvicted) {
    TemplateTask node = cache.LoadPermanentAsync("B");
    world.Step(1);
    ASSERT_TRUE(node.IsCompletedSuccessfully());
    EXPECT_TRUE(cache.HasPermanent("B"));
    // Entry() looks only into the evictable cache, so a permanent template does not show up there.
    EXPECT_EQ(cache.Entry("B"), nullptr) << "the two caches are apart";
    ASSERT_TRUE(Loaded("A"));
    Seconds(30.0f);
    OpenAndClose("A");
    Seconds(30.0f);
    OpenAndClose("A");
    EXPECT_TRUE(cache.HasPermanent("B"));
    EXPECT_TRUE(cache.LoadPermanentAsync("B").IsCompletedSuccessfully());
}

TEST_F(WindowCacheFixture, AKeyThatDoesNotLoadFailsItsWaitersAndLeavesNoEntry) {
    // Both kinds of failure must look the same to callers: every waiter faults, and neither an
    // entry, a loading mark nor a hold on the asset remains to block a later try.
    for (const char* key : {"Missing", "Broken"}) {
        TemplateTask first = cache.LoadAsync(key);
        TemplateTask second = cache.LoadAsync(key);
        world.Step(1);
        ASSERT_TRUE(first.IsFaulted()) << key;
        ASSERT_TRUE(second.IsFaulted()) << key;
        EXPECT_THROW(first.Result(), ScreenLoadError);
        EXPECT_EQ(cache.Entry(key), nullptr);
        EXPECT_FALSE(cache.IsLoading(key));
        EXPECT_EQ(store.ReferenceCount(key), 0) << "the failed load was given back";
        (void)second.Exception();
    }
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[AssetStore] No asset under the key 'Missing'"));
    // A later try loads again (and succeeds once the asset is there).
    assets.Write("Missing.json", ScreenTest::ScreenTemplate("Missing", "PlainScreen"));
    EXPECT_TRUE(Loaded("Missing"));
}

TEST_F(WindowCacheFixture, DisposingReleasesEveryHandleAndCancelsTheLoadsInFlight) {
    ASSERT_TRUE(Loaded("A"));
    TemplateTask node = cache.LoadPermanentAsync("B");
    world.Step(1);
    // No Step follows before Dispose, so this load is still in flight and has to be canceled
    // rather than completed.
    TemplateTask running = cache.LoadAsync("Broken");
    cache.Dispose();
    EXPECT_TRUE(running.IsCanceled());
    EXPECT_EQ(store.ReferenceCount("A"), 0);
    EXPECT_EQ(store.ReferenceCount("B"), 0);
    EXPECT_EQ(store.ReferenceCount("Broken"), 0);
    EXPECT_TRUE(cache.LoadAsync("A").IsFaulted()) << "a closed cache loads nothing";
    // Runs frames after the disposal, in which a late result of the canceled load would arrive.
    world.Step(2);
}

}  // namespace UIWindowCacheTest
