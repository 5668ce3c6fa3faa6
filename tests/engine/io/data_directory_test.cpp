/*
 * Tests where the game keeps its data. Resolve only picks a path and records which source it came
 * from, without needing the folder to exist. Open then creates the folder if needed, sets its
 * permissions and returns nothing on failure. The source travels with the choice because Open
 * treats a folder differently depending on where its name came from.
 */
#include "engine/io/data_directory.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "tests/engine/io/temp_directory.h"

namespace Engine {
namespace {

using Testing::TempDirectory;
using Testing::WriteFile;

TEST(DataDirectoryResolve, FollowsOverrideThenXdgThenHome) {
    struct Case {
        const char* name;
        DataDirectoryInputs inputs;
        const char* expected;
        DataDirectorySource source;
    };
    // An override is used exactly as given, even when relative, while the XDG and home paths get
    // the game's own folder name added. A relative XDG path is skipped and not joined to anything:
    // "xdg/data" with home "/home/pat" gives "/home/pat/.local/share/bowfolk".
    const Case cases[] = {
        {"override wins",
         {"/srv/games/bow", "/xdg", "/home/pat"},
         "/srv/games/bow",
         DataDirectorySource::Override},
        {"relative override kept", {"saves", "/xdg", "/home/pat"}, "saves", DataDirectorySource::Override},
        {"xdg", {"", "/xdg/data", "/home/pat"}, "/xdg/data/bowfolk", DataDirectorySource::XdgDataHome},
        {"xdg without home", {"", "/xdg", ""}, "/xdg/bowfolk", DataDirectorySource::XdgDataHome},
        {"relative xdg ignored",
         {"", "xdg/data", "/home/pat"},
         "/home/pat/.local/share/bowfolk",
         DataDirectorySource::Home},
        {"home", {"", "", "/home/pat"}, "/home/pat/.local/share/bowfolk", DataDirectorySource::Home},
        {"nothing", {"", "", ""}, "bowfolk-data", DataDirectorySource::WorkingDirectory},
        {"relative xdg and no home", {"", "data", ""}, "bowfolk-data", DataDirectorySource::WorkingDirectory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DataDirectoryChoice choice = DataDirectory::Resolve(c.inputs);
        EXPECT_EQ(choice.path, std::filesystem::path(c.expected));
        EXPECT_EQ(choice.source, c.source);
    }
}

TEST(DataDirectoryOpen, CreatesAPrivateFolderAndNamesFilesInIt) {
    TempDirectory temp;
    // The xdg folder does not exist yet either, so Open has to create the parent along with the
    // game's folder.
    const auto choice = DataDirectory::Resolve({"", (temp / "xdg").string(), "/home/nobody"});
    const std::optional<DataDirectory> data = DataDirectory::Open(choice);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->root(), temp / "xdg" / "bowfolk");
    EXPECT_EQ(data->source(), DataDirectorySource::XdgDataHome);
    EXPECT_TRUE(std::filesystem::is_directory(data->root()));
    // Compares the whole mode, so any right for group or others fails the test.
    EXPECT_EQ(std::filesystem::status(data->root()).permissions(), std::filesystem::perms::owner_all);
    EXPECT_EQ(data->prefsFile(), temp / "xdg" / "bowfolk" / "prefs.json");
    EXPECT_EQ(data->PathOf("trace/ads.jsonl"), temp / "xdg" / "bowfolk" / "trace" / "ads.jsonl");

    // Opening again finds the folder and leaves what is in it.
    WriteFile(data->PathOf("save.dat"), "x");
    ASSERT_TRUE(DataDirectory::Open(choice).has_value());
    EXPECT_TRUE(std::filesystem::exists(data->PathOf("save.dat")));
}

// The game's own folder is made private even when an older build left it open; a folder named on
// the command line already existed for other uses and keeps its mode.
TEST(DataDirectoryOpen, TheGamesOwnFolderFoundOpenIsMadePrivate) {
    TempDirectory temp;
    const auto open = std::filesystem::perms(0755);
    std::filesystem::create_directories(temp / "xdg" / "bowfolk");
    // The mode is set explicitly because the one a new folder gets depends on the umask of the
    // process running the test.
    std::filesystem::permissions(temp / "xdg" / "bowfolk", open);
    std::filesystem::create_directories(temp / "shared");
    std::filesystem::permissions(temp / "shared", open);

    ASSERT_TRUE(DataDirectory::Open(DataDirectory::Resolve({"", (temp / "xdg").string(), ""})).has_value());
    EXPECT_EQ(std::filesystem::status(temp / "xdg" / "bowfolk").permissions(),
              std::filesystem::perms::owner_all);
    // Both folders start with mode 0755, so the source is what decides: XDG ends at 0700 and
    // Override stays as it was.
    ASSERT_TRUE(DataDirectory::Open({temp / "shared", DataDirectorySource::Override}).has_value());
    EXPECT_EQ(std::filesystem::status(temp / "shared").permissions(), open);
}

TEST(DataDirectoryOpen, UncreatableFolderIsLoggedAndGivesNothing) {
    TempDirectory temp;
    // A regular file stands where a parent folder is needed, so creation fails for every user.
    // Taking away permissions instead would not stop root.
    WriteFile(temp / "file", "in the way");
    LogCapture log;
    const auto path = temp / "file" / "bowfolk";
    EXPECT_FALSE(DataDirectory::Open({path, DataDirectorySource::Override}).has_value());
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(
        log.ContainsFragment(LogLevel::Error, "[DataDirectory] Cannot create folder " + path.string()));
}

TEST(DataDirectoryOpen, WorkingDirectoryFallbackIsAWarning) {
    TempDirectory temp;
    LogCapture log;
    // The choice is built by hand, so the fallback is tested inside the temporary folder without
    // touching the environment or the real working directory. The warning does not stop Open from
    // returning a usable folder.
    const std::optional<DataDirectory> data =
        DataDirectory::Open({temp / "fallback", DataDirectorySource::WorkingDirectory});
    ASSERT_TRUE(data.has_value());
    EXPECT_TRUE(
        log.ContainsFragment(LogLevel::Warning, "[DataDirectory] Neither XDG_DATA_HOME nor HOME is set"));
}

}  // namespace
}  // namespace Engine
