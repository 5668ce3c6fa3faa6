/*
 * Tests the journal that lets a group of file writes be finished at the next start. The first test
 * works in memory on encoding and decoding, and the second runs recovery on a real folder with no
 * journal, a good one and a damaged one. Decoding must refuse anything altered or naming a file it
 * may not touch, because recovery writes whatever it accepts.
 */
#include "engine/io/commit_journal.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using Engine::CommitJournal;
namespace fs = std::filesystem;

Engine::Bytes BytesOf(std::string_view text) {
    return Engine::Bytes(text.begin(), text.end());
}

// A failed read gives a marker text, so a missing file shows up plainly in a failed comparison.
std::string Read(const fs::path& file) {
    Engine::IoValue<std::string> read = Engine::FileSystem::ReadAllText(file);
    return read ? read.value() : "<none>";
}

TEST(CommitJournal, ReadsBackOnlyWhatItWroteAndNamesNoFileOutsideItsFolder) {
    const std::vector<CommitJournal::Entry> entries = {{"prefs.json", BytesOf("{}")},
                                                       {"save.dat", {1, 2, 3}}};
    const Engine::Bytes good = CommitJournal::Encode(entries);
    std::vector<CommitJournal::Entry> read;
    std::string problem;
    ASSERT_TRUE(CommitJournal::Decode(good, read, problem)) << problem;
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].name, "save.dat");
    EXPECT_EQ(read[1].bytes, (Engine::Bytes{1, 2, 3}));

    Engine::Bytes flipped = good;
    flipped[14] ^= 1;
    // Needs an encoded journal longer than 40 bytes, which the two entries above provide.
    Engine::Bytes cut(good.begin(), good.end() - 40);
    struct Case {
        const char* what;
        Engine::Bytes bytes;
        const char* problem;
    };
    // Encode does not check names, so the journals with bad names carry a correct digest and only
    // the name check can refuse them. An entry for the journal itself would make recovery
    // overwrite the file it is working from.
    const Case cases[] = {
        {"empty", {}, "no commit journal"},
        {"a flipped bit", flipped, "digest"},
        {"cut short", cut, "digest"},
        {"a path", CommitJournal::Encode({{"../prefs.json", BytesOf("x")}}), "no file of its folder"},
        {"a folder", CommitJournal::Encode({{"sub/save.dat", BytesOf("x")}}), "no file of its folder"},
        {"itself", CommitJournal::Encode({{"commit.journal", BytesOf("x")}}), "no file of its folder"},
        {"no files", CommitJournal::Encode({}), "no valid number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(CommitJournal::Decode(c.bytes, read, problem));
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

TEST(CommitJournal, AStartCompletesAJournalOrSetsADamagedOneAsideLeavingTheFiles) {
    Engine::Testing::TempDirectory dir;
    const CommitJournal journal(dir.path());
    ASSERT_TRUE(Engine::FileSystem::WriteAllTextAtomic(dir / "prefs.json", "old").ok());
    EXPECT_EQ(journal.Recover(), CommitJournal::Recovery::None);

    ASSERT_TRUE(journal.Write({{"prefs.json", BytesOf("new")}, {"save.dat", BytesOf("saved")}}).ok());
    {
        Engine::LogCapture capture;
        EXPECT_EQ(journal.Recover(), CommitJournal::Recovery::Completed);
        EXPECT_TRUE(capture.ContainsFragment(Engine::LogLevel::Info, "prefs.json, save.dat"));
    }
    EXPECT_EQ(Read(dir / "prefs.json"), "new");
    EXPECT_EQ(Read(dir / "save.dat"), "saved");
    // The journal has to go once its files are in place, or the next start would write them again
    // over newer ones.
    EXPECT_FALSE(fs::exists(journal.path()));

    ASSERT_TRUE(Engine::FileSystem::WriteAllTextAtomic(journal.path(), "BFCOMMI1 and then rubbish").ok());
    {
        Engine::LogCapture capture;
        EXPECT_EQ(journal.Recover(), CommitJournal::Recovery::SetAside);
        EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 1u);
    }
    EXPECT_EQ(Read(dir / "prefs.json"), "new");
    // The damaged journal is renamed, so it is kept for a look but not met again at the next
    // start.
    EXPECT_TRUE(fs::exists(dir / "commit.journal.corrupt"));
    EXPECT_FALSE(fs::exists(journal.path()));
}

}  // namespace
