#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/file_system.h"
#include "engine/io/io_result.h"

namespace Engine {

// Makes several whole files of one folder change together across a stop at any moment. Before any
// of the files is replaced, their new contents go into one journal file, written atomically; the
// files are then replaced one by one and the journal removed. A start that finds the journal (the
// game stopped between its write and its removal) puts every file it holds in place before anything
// reads them: so the folder holds all of a commit's files or none of them, never some.
//
// The journal names files by their bare names in its own folder; a start completes no entry that
// names anything else (a path, a link, the journal itself), so a planted journal writes nowhere else.
class CommitJournal {
public:
    static constexpr std::string_view kFileName = "commit.journal";
    // Far more than the game's files together; a larger journal is damaged and is read no further.
    static constexpr std::uint64_t kMaxFileBytes = 256u * 1024u * 1024u;

    struct Entry {
        std::string name;
        Bytes bytes;
    };

    // What a start found.
    enum class Recovery {
        None,       // no journal: the last commit completed (or never began)
        Completed,  // a journal was found and its files are now in place
        SetAside,   // a journal that does not read was moved aside; the files stay as they were
        Failed,     // the journal could not be completed; it stays for the next start
    };

    explicit CommitJournal(std::filesystem::path directory);

    const std::filesystem::path& directory() const { return directory_; }
    std::filesystem::path path() const { return directory_ / kFileName; }

    // Writes the journal durably; once it returns success a start completes the commit.
    IoResult Write(const std::vector<Entry>& entries) const;
    // Removes the journal once every file of its commit is in place.
    IoResult Clear() const;

    // Completes or sets aside a journal left behind, with one line saying which; run it before
    // anything reads the folder's files.
    Recovery Recover() const;

    // The journal's bytes for these entries, and the entries of such bytes (false when they do not
    // read: a wrong header, a cut or damaged body or a name that is no bare file name).
    static Bytes Encode(const std::vector<Entry>& entries);
    static bool Decode(std::span<const std::uint8_t> bytes, std::vector<Entry>& entries,
                       std::string& problem);
    // A bare file name of the folder: not empty, no separator, not "." or "..", not the journal.
    static bool IsBareName(std::string_view name);

private:
    std::filesystem::path directory_;
};

}  // namespace Engine
