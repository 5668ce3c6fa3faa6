/*
 * Turns a set of named files into one block of bytes with a digest at its end, and finishes or
 * sets aside such a block found at a start. The order for a commit is Write, then replacing the
 * files, then Clear; Recover repeats the last two steps from the journal alone. Recover decodes
 * the whole journal before it touches a file, so one that fails any check changes none of them.
 */
#include "engine/io/commit_journal.h"

#include <fmt/core.h>
#include <openssl/evp.h>

#include <array>
#include <cstring>

#include "engine/log/log.h"

namespace Engine {
namespace {

constexpr std::array<std::uint8_t, 8> kMagic = {'B', 'F', 'C', 'O', 'M', 'M', 'I', '1'};
constexpr size_t kDigestBytes = 32;
// No commit holds more files than this; a count past it is damage.
constexpr std::uint32_t kMaxEntries = 64;
constexpr size_t kMaxNameBytes = 255;

using Digest = std::array<std::uint8_t, kDigestBytes>;

// SHA-256 yields exactly kDigestBytes; another hash would need that constant changed with it.
Digest DigestOf(std::span<const std::uint8_t> bytes) {
    Digest digest{};
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha256(), nullptr);
    return digest;
}

// Lowest byte first, whatever the machine's own order: 300 in two bytes is 0x2C, 0x01.
// Reader::Number puts them together the same way.
void PutNumber(Bytes& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Reads the journal's fields in order; any read past the end leaves it failed.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool Number(std::uint64_t& value, int bytes) {
        if (!Has(static_cast<size_t>(bytes))) return false;
        value = 0;
        for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(bytes_[at_ + i]) << (8 * i);
        at_ += static_cast<size_t>(bytes);
        return true;
    }
    // Hands out a view, not a copy, so the journal's bytes must outlive it.
    bool Take(size_t count, std::span<const std::uint8_t>& out) {
        if (!Has(count)) return false;
        out = bytes_.subspan(at_, count);
        at_ += count;
        return true;
    }
    size_t left() const { return bytes_.size() - at_; }

private:
    // Since at_ never passes the end, this subtraction cannot wrap, whereas at_ + count could for
    // a huge count read from the file.
    bool Has(size_t count) const { return count <= bytes_.size() - at_; }
    std::span<const std::uint8_t> bytes_;
    size_t at_ = 0;
};

std::string NamesOf(const std::vector<CommitJournal::Entry>& entries) {
    std::string names;
    for (const CommitJournal::Entry& entry : entries) names += (names.empty() ? "" : ", ") + entry.name;
    return names;
}

}  // namespace

CommitJournal::CommitJournal(std::filesystem::path directory) : directory_(std::move(directory)) {}

// Judges the spelling only and does not look at the disk. The journal's own name is refused
// because placing such an entry would overwrite the journal during recovery.
bool CommitJournal::IsBareName(std::string_view name) {
    return !name.empty() && name.size() <= kMaxNameBytes && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos &&
           name != kFileName;
}

// Layout: magic, 4-byte file count, then for each file a 2-byte name length, the name, an 8-byte
// size and the contents, and last the digest. One file "a" of 3 bytes takes 8 + 4 + 2 + 1 + 8 + 3
// + 32 = 58 bytes. Decode must change together with this.
Bytes CommitJournal::Encode(const std::vector<Entry>& entries) {
    Bytes out(kMagic.begin(), kMagic.end());
    PutNumber(out, entries.size(), 4);
    for (const Entry& entry : entries) {
        PutNumber(out, entry.name.size(), 2);
        out.insert(out.end(), entry.name.begin(), entry.name.end());
        PutNumber(out, entry.bytes.size(), 8);
        out.insert(out.end(), entry.bytes.begin(), entry.bytes.end());
    }
    // Taken before the digest itself is appended, so it covers everything ahead of it, magic and
    // count included.
    const Digest digest = DigestOf(out);
    out.insert(out.end(), digest.begin(), digest.end());
    return out;
}

// On failure `entries` may still hold the files read before the bad one, so use it only after
// true.
bool CommitJournal::Decode(std::span<const std::uint8_t> bytes, std::vector<Entry>& entries,
                           std::string& problem) {
    entries.clear();
    // The length test comes first: it lets the comparison read a full magic and keeps the
    // subtraction below from wrapping.
    if (bytes.size() < kMagic.size() + kDigestBytes ||
        !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
        problem = "it is no commit journal";
        return false;
    }
    const auto body = bytes.first(bytes.size() - kDigestBytes);
    const Digest digest = DigestOf(body);
    if (std::memcmp(digest.data(), bytes.data() + body.size(), kDigestBytes) != 0) {
        problem = "its contents do not match their digest";
        return false;
    }
    Reader reader(body.subspan(kMagic.size()));
    std::uint64_t count = 0;
    // A count of 0 is refused as well, so a readable journal holds 1 to 64 files.
    if (!reader.Number(count, 4) || count == 0 || count > kMaxEntries) {
        problem = "it names no valid number of files";
        return false;
    }
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t nameSize = 0, size = 0;
        std::span<const std::uint8_t> name, contents;
        // The size is compared as a 64-bit number before the cast, which could cut it short where
        // size_t is narrower.
        if (!reader.Number(nameSize, 2) || !reader.Take(static_cast<size_t>(nameSize), name) ||
            !reader.Number(size, 8) || size > reader.left() ||
            !reader.Take(static_cast<size_t>(size), contents)) {
            problem = "it is cut short";
            return false;
        }
        Entry entry{std::string(name.begin(), name.end()), Bytes(contents.begin(), contents.end())};
        if (!IsBareName(entry.name)) {
            problem = fmt::format("entry {} names \"{}\", which is no file of its folder", i, entry.name);
            return false;
        }
        entries.push_back(std::move(entry));
    }
    if (reader.left() != 0) {
        problem = "it holds more than its files";
        return false;
    }
    return true;
}

IoResult CommitJournal::Write(const std::vector<Entry>& entries) const {
    return FileSystem::WriteAllBytesAtomic(path(), Encode(entries));
}

IoResult CommitJournal::Clear() const {
    IoResult removed = FileSystem::Delete(path());
    // A journal that is already gone counts as success, so Clear can be repeated.
    if (!removed && !removed.notFound()) return removed;
    return IoResult::Success();
}

CommitJournal::Recovery CommitJournal::Recover() const {
    const std::filesystem::path file = path();
    std::error_code code;
    // Looks at the path itself without following a link, so a dangling link counts as a journal
    // found. Reading it then fails, Move refuses links, and the result is Failed.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, code))) return Recovery::None;
    IoValue<Bytes> read = FileSystem::ReadAllBytes(file, kMaxFileBytes);
    std::vector<Entry> entries;
    std::string problem = read ? std::string() : read.error();
    if (read && Decode(read.value(), entries, problem)) {
        // If a write fails or the game stops midway, the journal is still there, and the next
        // start writes all entries again from the first with the same contents.
        for (const Entry& entry : entries) {
            if (IoResult placed = FileSystem::WriteAllBytesAtomic(directory_ / entry.name, entry.bytes);
                !placed) {
                Log::Error(
                    "[CommitJournal] The last commit could not be completed: {}; {} stays for the next start",
                    placed.error(), file.filename().string());
                return Recovery::Failed;
            }
        }
        // The journal goes only after the last file is placed; removed earlier, a stop in between
        // would leave a mix of old and new files with nothing to complete it.
        if (IoResult cleared = Clear(); !cleared) Log::Warning("[CommitJournal] {}", cleared.error());
        Log::Info("[CommitJournal] Completed the commit the last run was writing when it stopped: {}",
                  NamesOf(entries));
        return Recovery::Completed;
    }
    // The journal is written whole before any file changes, so one that does not read was damaged
    // afterwards: the files are as the commit before it left them. It is kept for a look.
    const std::filesystem::path aside(file.native() + ".corrupt");
    // Overwriting keeps just the latest damaged journal, as commit.journal.corrupt.
    IoResult moved = FileSystem::Move(file, aside, /*overwrite=*/true);
    if (!moved) {
        Log::Error("[CommitJournal] {} does not read ({}) and could not be moved aside: {}", file.string(),
                   problem, moved.error());
        return Recovery::Failed;
    }
    Log::Warning("[CommitJournal] {} does not read ({}); moved it to {} and kept the files as they are",
                 file.string(), problem, aside.filename().string());
    return Recovery::SetAside;
}

}  // namespace Engine
