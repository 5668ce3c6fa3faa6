#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/datetime/time_zone.h"
#include "engine/routines/task.h"
#include "persistence/saves/local_save_worker.h"
#include "persistence/saves/save_converter.h"
#include "persistence/saves/save_data.h"
#include "persistence/saves/save_packer.h"
#include "persistence/saves/save_parser.h"

namespace Thornvale::Saves {

// From stored bytes to a parsed save: unpack, convert to this build's version, parse. With the
// recovery side of the storage it also falls back to the save file's companions when the file
// itself is missing or damaged.
class SavePipeline : public std::enable_shared_from_this<SavePipeline> {
public:
    SavePipeline(std::shared_ptr<const ISavePacker> packer, std::shared_ptr<const ISaveConverter> converter,
                 std::shared_ptr<const ISaveParser> parser, Engine::TimeZone zone);

    // Reads the bytes under `cid` and turns them into a document: Empty without stored bytes,
    // Corrupted (after the error line "Error while processing save by ...") when anything fails.
    Engine::Task<SaveParsingResult> GetSaveModelAsync(std::shared_ptr<ISaveIoReader> reader, std::string cid);

    // GetSaveModelAsync, then, when the save file is missing or damaged, the newest companion that
    // loads cleanly (the temporary file, then the backup) becomes the save file. A damaged save file
    // is first kept aside as "save.dat.failed", and so is a copy of one too old to load, which the
    // converters drop. Each step is one log line; when nothing loads the
    // result says so (Empty or Corrupted) and the game starts fresh.
    Engine::Task<SaveParsingResult> LoadWithRecoveryAsync(std::shared_ptr<ISaveIoReader> reader,
                                                          std::shared_ptr<ISaveIoRecovery> recovery);

    // Unpack, convert and parse stored bytes; throws SaveError. When asked, `dropped` tells whether the
    // converters emptied the document, as they do with a save older than this build loads.
    std::shared_ptr<SaveModel> Process(const Engine::Bytes& bytes, bool* dropped = nullptr) const;

    // The document's indented JSON text.
    std::string ToJson(const SaveModel& model) const;
    // Development builds: that text as a file ("savefile.loaded.json", "savefile.unpacked.json"),
    // replacing it; failures are logged.
    void WriteJsonDump(const SaveModel& model, const std::filesystem::path& path) const;

    bool packerReady() const { return packer_->ready(); }

private:
    Engine::Task<SaveParsingResult> ReadModelAsync(std::shared_ptr<ISaveIoReader> reader, std::string cid,
                                                   std::shared_ptr<bool> dropped);

    std::shared_ptr<const ISavePacker> packer_;
    std::shared_ptr<const ISaveConverter> converter_;
    std::shared_ptr<const ISaveParser> parser_;
    Engine::TimeZone zone_;
};

}  // namespace Thornvale::Saves
