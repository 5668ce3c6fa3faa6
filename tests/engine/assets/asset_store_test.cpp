/*
 * Exercises a store that loads JSON files by name from below a root directory. The fixture writes
 * a handful of files, gets the store from the world and points it at them, while a capture
 * collects the log. Synchronous loads answer at once; asynchronous ones give counted handles that
 * complete as the world is stepped, and each such load needs its own Release. A read ahead starts
 * reading and preparing a file early without holding a load, and a later load of the same name
 * takes it over.
 */
#include "engine/assets/asset_store.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace {

using Engine::AssetHandle;
using Engine::AssetStore;
using Engine::AsyncStatus;
using Engine::LogLevel;

// The store belongs to the world, so the reference is valid as long as world is. dir is declared
// first and therefore destroyed last, after the store that reads from it. capture exists before
// the constructor body runs.
class AssetStoreTest : public testing::Test {
protected:
    AssetStoreTest() : store(world.GetOrCreateSystem<AssetStore>()) {
        dir.Write("Settings/Wallet.json", R"({"coins": 5})");
        dir.Write("Configs/B.json", R"({"b": 2})");
        dir.Write("Configs/A.json", R"({"a": 1})");
        dir.Write("Configs/Nested/C.json", R"({"c": 3})");
        // Stops in the middle of a value, so the file is listed like the others but fails to
        // parse.
        dir.Write("Configs/Broken.json", R"({"a": )");
        dir.Write("Configs/notes.txt", "not an asset");
        store.SetRoot(dir.path());
    }
    TestSupport::TempAssetDir dir;
    Engine::World world;
    AssetStore& store;
    Engine::LogCapture capture;
};

TEST_F(AssetStoreTest, LoadsByNameFromTheAssetDirectory) {
    const auto wallet = store.LoadJson("Settings/Wallet");
    ASSERT_NE(wallet, nullptr);
    EXPECT_EQ((*wallet)["coins"], 5);
    EXPECT_TRUE(store.Exists("Settings/Wallet"));
    // Asking whether a file exists is no error when it does not; the count of 0 below depends on
    // that.
    EXPECT_FALSE(store.Exists("Settings/Purse"));
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

TEST_F(AssetStoreTest, MissingAndBrokenAssetsAreOneErrorLineEach) {
    EXPECT_EQ(store.LoadJson("Settings/Purse"), nullptr);
    EXPECT_EQ(store.LoadJson("Configs/Broken"), nullptr);
    const auto errors = capture.Lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "[AssetStore] Settings/Purse.json: no such file");
    // rfind with position 0 tests for a prefix, which leaves the rest of the parser's message
    // open.
    EXPECT_EQ(errors[1].rfind("[AssetStore] Configs/Broken.json: malformed JSON: parse error at line 1", 0),
              0u)
        << errors[1];
}

TEST_F(AssetStoreTest, LoadAllListsAFolderInFileNameOrder) {
    // Names come without .json and from subfolders too, and notes.txt is left out. Listing does
    // not parse, so Broken appears here, while LoadAll below returns only three of the four.
    EXPECT_EQ(store.ListNames("Configs"),
              (std::vector<std::string>{"Configs/A", "Configs/B", "Configs/Broken", "Configs/Nested/C"}));
    const auto all = store.LoadAll("Configs/");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].name, "Configs/A");
    EXPECT_EQ(all[1].name, "Configs/B");
    EXPECT_EQ(all[2].name, "Configs/Nested/C");
    EXPECT_EQ(capture.Lines(LogLevel::Error).size(), 1u) << "the broken file is reported and skipped";
    EXPECT_TRUE(store.LoadAll("Nothing").empty());
}

TEST_F(AssetStoreTest, NamesThatLeaveTheAssetDirectoryAreRefused) {
    // Rooted at Configs/, the wallet exists one level up but must stay out of reach.
    AssetStore inner(dir.path() / "Configs");
    // Shows that inner's root works, so the null results below come from the refusal and not from
    // a wrong directory.
    ASSERT_NE(inner.LoadJson("A"), nullptr);
    // "Nested/../../Settings/Wallet" goes down one folder and up two, so it would reach the real
    // wallet. The list also covers names that climb at once, names that start at a root or a
    // drive, and backslashes as separators.
    for (const char* name : {"../Settings/Wallet", "Nested/../../Settings/Wallet", "/etc/passwd",
                             "\\server\\share", "C:/x", "Nested\\..\\..\\Settings\\Wallet", ".."}) {
        capture.Clear();
        EXPECT_EQ(inner.LoadJson(name), nullptr) << name;
        EXPECT_FALSE(inner.Exists(name)) << name;
        EXPECT_TRUE(inner.ListNames(name).empty()) << name;
        // LoadJson, Exists and ListNames log one refusal each, and the capture was cleared for
        // this name, hence 3.
        EXPECT_EQ(capture.Count(LogLevel::Error), 3u) << name;
        EXPECT_TRUE(capture.ContainsFragment(LogLevel::Error, "refused: ")) << name;
    }
    // Only a whole path part equal to ".." climbs; a folder whose name merely begins with two dots
    // is allowed.
    EXPECT_TRUE(AssetStore::IsSafeName("Configs/..hidden/x"));
}

TEST_F(AssetStoreTest, AsyncLoadCompletesOnALaterFrameAndIsShared) {
    AssetHandle first = store.LoadAsync("Settings/Wallet");
    // Joins the load under way instead of starting another, so the handles compare equal, but it
    // adds a reference and two releases are due.
    AssetHandle second = store.LoadAsync("Settings/Wallet");
    EXPECT_EQ(first, second);
    EXPECT_EQ(store.ReferenceCount("Settings/Wallet"), 2);
    int completions = 0;
    first.OnCompleted([&](const AssetHandle& h) {
        ++completions;
        EXPECT_EQ(h.status(), AsyncStatus::Succeeded);
    });
    EXPECT_EQ(first.status(), AsyncStatus::Loading);
    EXPECT_EQ(first.document(), nullptr);

    world.Step(1);
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(first.isDone());
    EXPECT_EQ((*first.document())["coins"], 5);
    // Completed handles run a new callback at once.
    second.OnCompleted([&](const AssetHandle&) { ++completions; });
    EXPECT_EQ(completions, 2);

    // Release also empties the handle it is given. The load itself lives on through the reference
    // that second holds.
    store.Release(first);
    EXPECT_FALSE(first.IsValid());
    EXPECT_EQ(store.ReferenceCount("Settings/Wallet"), 1);
    store.Release(second);
    EXPECT_EQ(store.ReferenceCount("Settings/Wallet"), 0);
    EXPECT_EQ(capture.Count(LogLevel::Warning) + capture.Count(LogLevel::Error), 0u);

    // After the last release a new load starts afresh.
    AssetHandle third = store.LoadAsync("Settings/Wallet");
    EXPECT_NE(third, second);
    EXPECT_EQ(third.status(), AsyncStatus::Loading);
    store.Release(third);
}

TEST_F(AssetStoreTest, LoadRequestedDuringAFrameCompletesOnTheNext) {
    AssetHandle handle;
    // The request is made inside frame 1, so the load is still pending when that frame ends. The
    // IsValid test keeps the hook from loading again in frame 2, which would add a reference.
    auto hook = world.AddHook(Engine::FramePhase::Input, 0, [&] {
        if (!handle.IsValid()) handle = store.LoadAsync("Configs/A");
    });
    world.Step(1);
    EXPECT_EQ(handle.status(), AsyncStatus::Loading);
    world.Step(1);
    EXPECT_EQ(handle.status(), AsyncStatus::Succeeded);
    store.Release(handle);
}

TEST_F(AssetStoreTest, ALoadAskedToCompleteLaterDoesUnlessSomeoneNeedsItSooner) {
    // The earliest request wins: a load due in five frames that is joined after two completes in
    // frame 3. Asking for 0 frames counts as asking for 1.
    const struct {
        const char* name;
        int frames;
        int join;     // frames after the load that a second one joins it asking for the next frame; -1: none
        bool expedite;  // the joiner asks through Expedite instead
        int completes;
    } cases[] = {
        {"next frame, as always", 1, -1, false, 1},
        {"five frames later", 5, -1, false, 5},
        {"nonsense asks for the next frame", 0, -1, false, 1},
        {"joined at once", 5, 0, false, 1},
        {"joined after two frames", 5, 2, false, 3},
        {"expedited after two frames", 5, 2, true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AssetHandle handle = store.LoadAsync("Configs/A", c.frames);
        AssetHandle joined;
        int frames = 0;
        // The limit of 10 keeps a load that does not complete from hanging the test; the slowest
        // case needs 5.
        while (handle.status() == AsyncStatus::Loading && frames < 10) {
            if (frames == c.join) {
                // Expedite adds no reference, so in that case joined stays invalid and only handle
                // is released.
                if (c.expedite)
                    store.Expedite(handle);
                else
                    joined = store.LoadAsync("Configs/A");
            }
            world.Step(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.completes);
        EXPECT_EQ(handle.status(), AsyncStatus::Succeeded);
        store.Release(handle);
        if (joined.IsValid()) store.Release(joined);
        // With the count back at 0, the next case starts a load of its own on the same key instead
        // of joining this one.
        EXPECT_EQ(store.ReferenceCount("Configs/A"), 0);
    }
}

TEST_F(AssetStoreTest, APreparationMadeBesideTheReadGoesToItsOwnTagOnly) {
    // Tags are told apart by address and not by value, so two chars with the same content serve as
    // different tags.
    static const char tag = 0, other = 0;
    int made = 0;
    Engine::AssetPreparation preparation;
    preparation.tag = &tag;
    preparation.make = [&made](const std::shared_ptr<const Engine::Json>& document) {
        ++made;
        return std::shared_ptr<const void>(std::make_shared<int>(document->at("a").get<int>() + 10));
    };
    AssetHandle handle = store.LoadAsync("Configs/A", preparation);
    // Shares the same make, so made staying at 1 shows that the joiner's preparation did not run.
    AssetHandle joined = store.LoadAsync("Configs/A", Engine::AssetPreparation{&other, preparation.make});
    world.Step(1);
    ASSERT_EQ(handle.status(), AsyncStatus::Succeeded);
    ASSERT_NE(handle.prepared(&tag), nullptr);
    // The file holds 1 and make adds 10.
    EXPECT_EQ(*std::static_pointer_cast<const int>(handle.prepared(&tag)), 11);
    EXPECT_EQ(joined.prepared(&other), nullptr) << "a joined load keeps the preparation it started with";
    EXPECT_EQ(handle.prepared(nullptr), nullptr);
    EXPECT_EQ(made, 1);
    store.Release(handle);
    store.Release(joined);
    // A file that does not parse makes nothing and fails as any load does.
    AssetHandle broken = store.LoadAsync("Configs/Broken", preparation);
    world.Step(1);
    EXPECT_EQ(broken.status(), AsyncStatus::Failed);
    EXPECT_EQ(broken.prepared(&tag), nullptr);
    EXPECT_EQ(made, 1);
    store.Release(broken);
}

TEST_F(AssetStoreTest, AReadAheadIsTakenOverByItsLoadWhichCompletesWhenItWouldHave) {
    static const char tag = 0;
    int made = 0;
    Engine::AssetPreparation preparation{&tag, [&made](const std::shared_ptr<const Engine::Json>&) {
                                             ++made;
                                             return std::shared_ptr<const void>(std::make_shared<int>(7));
                                         }};
    store.ReadAhead("Configs/A", preparation);
    store.ReadAhead("Configs/A", preparation);  // once is enough
    world.Step(3);
    EXPECT_EQ(store.ReferenceCount("Configs/A"), 0) << "a read ahead holds no load";
    // Passes no preparation of its own, so whatever it finds under the tag comes from the read
    // ahead.
    AssetHandle handle = store.LoadAsync("Configs/A");
    EXPECT_EQ(handle.status(), AsyncStatus::Loading) << "it completes on the next frame, as any load";
    world.Step(1);
    ASSERT_EQ(handle.status(), AsyncStatus::Succeeded);
    EXPECT_EQ(handle.document()->at("a"), 1);
    ASSERT_NE(handle.prepared(&tag), nullptr) << "with what the read ahead's preparation made";
    EXPECT_EQ(made, 1);
    // A key loaded already is not read again; once released, a new read ahead starts.
    store.ReadAhead("Configs/A", preparation);
    store.Release(handle);
    store.ReadAhead("Configs/A", preparation);
    AssetHandle again = store.LoadAsync("Configs/A");
    world.Step(1);
    EXPECT_EQ(again.status(), AsyncStatus::Succeeded);
    EXPECT_EQ(made, 2);
    store.Release(again);
    // Refused names are not read ahead; past the limit the oldest goes and its load reads anew.
    store.ReadAhead("../secrets", preparation);
    store.ReadAhead("Configs/B", preparation);
    // B's read ahead is already there, so these go one past the limit and push it out. They carry
    // no preparation and leave made alone.
    for (size_t i = 0; i < AssetStore::kMaxReadAheads; ++i) store.ReadAhead("Missing/" + std::to_string(i));
    AssetHandle b = store.LoadAsync("Configs/B");
    world.Step(1);
    EXPECT_EQ(b.status(), AsyncStatus::Succeeded);
    EXPECT_EQ(b.prepared(&tag), nullptr) << "its read ahead was dropped, and this load asked for none";
    EXPECT_EQ(made, 3) << "the dropped read ahead still ran; the refused one never did";
    store.Release(b);
}

TEST_F(AssetStoreTest, AReadAheadsListenerHearsItOnceItIsReadAndNeverWhenDropped) {
    static const char tag = 0;
    // Gives the first value in the file: 1 for A, 2 for B, 3 for Nested/C and 5 for the wallet.
    // The numbers in heard thus tell which files were heard and in what order.
    Engine::AssetPreparation preparation{&tag, [](const std::shared_ptr<const Engine::Json>& document) {
                                             return std::shared_ptr<const void>(
                                                 std::make_shared<int>(document->begin()->get<int>()));
                                         }};
    std::vector<int> heard;
    // Records -1 for a read ahead that made nothing, which none of the expected lists contains.
    const auto listen = [&heard](const std::shared_ptr<const void>& made) {
        heard.push_back(made ? *std::static_pointer_cast<const int>(made) : -1);
    };
    store.ReadAhead("Configs/A", preparation, listen);
    EXPECT_TRUE(store.ReadsAhead("Configs/A"));
    EXPECT_TRUE(heard.empty()) << "not inside the call";
    world.Step(2);
    EXPECT_EQ(heard, (std::vector<int>{1})) << "heard once, in a frame after the read";
    // A listener can read further ahead; a load taking over a read that is done hears nothing more.
    store.ReadAhead("Configs/B", preparation, [&](const std::shared_ptr<const void>& made) {
        listen(made);
        store.ReadAhead("Settings/Wallet", preparation, listen);
    });
    world.Step(1);
    // A has already been read and heard by now, so taking it over must not add a second 1 to the
    // list.
    AssetHandle a = store.LoadAsync("Configs/A");
    EXPECT_FALSE(store.ReadsAhead("Configs/A"));
    world.Step(2);
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(a.status(), AsyncStatus::Succeeded);
    store.Release(a);
    // Dropped for newer ones, a read ahead's listener never hears it.
    store.ReadAhead("Configs/Nested/C", preparation, listen);
    for (size_t i = 0; i < AssetStore::kMaxReadAheads; ++i) store.ReadAhead("Missing/" + std::to_string(i));
    EXPECT_FALSE(store.ReadsAhead("Configs/Nested/C"));
    world.Step(2);
    // Had the dropped read ahead been heard, the list would end in a 3.
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 5}));
}

TEST_F(AssetStoreTest, MissingKeyFailsTheHandleWithAnErrorLine) {
    AssetHandle handle = store.LoadAsync("Screens/Nowhere");
    bool called = false;
    handle.OnCompleted([&](const AssetHandle& h) {
        called = true;
        EXPECT_EQ(h.document(), nullptr);
    });
    world.Step(1);
    EXPECT_TRUE(called);
    EXPECT_EQ(handle.status(), AsyncStatus::Failed);
    // Comparing the whole list also shows that the failure is logged just once.
    EXPECT_EQ(capture.Lines(LogLevel::Error),
              std::vector<std::string>{"[AssetStore] No asset under the key 'Screens/Nowhere'"});
    // The failed load stays until released: asking again joins it instead of retrying.
    AssetHandle again = store.LoadAsync("Screens/Nowhere");
    // No frame is stepped after the second request, so joining a failed load shows the failure at
    // once. It still counts as a load and needs its own release.
    EXPECT_EQ(again.status(), AsyncStatus::Failed);
    store.Release(handle);
    store.Release(again);
    EXPECT_EQ(store.ReferenceCount("Screens/Nowhere"), 0);

    AssetHandle refused = store.LoadAsync("../secrets");
    // A refused name fails within the call, before any frame is stepped.
    EXPECT_EQ(refused.status(), AsyncStatus::Failed);
    EXPECT_TRUE(capture.Contains(
        LogLevel::Error, "[AssetStore] Can not load '../secrets': refused: it leaves the asset directory"));
    store.Release(refused);
}

TEST_F(AssetStoreTest, CatalogueMapsKeysToNamesAndReleaseCancelsAPendingLoad) {
    dir.Write("Addressables.json", R"({"WalletKey": "Settings/Wallet"})");
    // The fixture set the root before Addressables.json existed, so it is set again now that the
    // catalogue is there.
    store.SetRoot(dir.path());
    AssetHandle handle = store.LoadAsync("WalletKey");
    world.Step(1);
    ASSERT_EQ(handle.status(), AsyncStatus::Succeeded);
    EXPECT_EQ((*handle.document())["coins"], 5);
    store.Release(handle);

    AssetHandle cancelled = store.LoadAsync("Configs/A");
    // Copying a handle adds no reference. Releasing cancelled therefore takes the count to 0 and
    // drops the load before its callback can run, and the later release of copy is one too many,
    // which gives the warning.
    AssetHandle copy = cancelled;
    bool called = false;
    cancelled.OnCompleted([&](const AssetHandle&) { called = true; });
    store.Release(cancelled);
    world.Step(2);
    EXPECT_FALSE(called);
    store.Release(copy);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "[AssetStore] 'Configs/A' was released more often than it was loaded"));
}

}  // namespace
