#pragma once
#include <memory>

#include "persistence/saves/save_model.h"

namespace Thornvale::Saves {

// What reading the save file gave: a document, nothing (no file), or an error.
struct SaveParsingResult {
    std::shared_ptr<SaveModel> saveModel;
    bool hasErrors = false;

    bool IsEmpty() const { return saveModel == nullptr; }
    // Nothing to read.
    static SaveParsingResult Empty() { return {}; }
    // Reading or parsing failed.
    static SaveParsingResult Corrupted() { return {nullptr, true}; }
};

// A save document on its way from the file to the components, or from them to the file.
class SaveData {
public:
    virtual ~SaveData() = default;

    virtual bool IsLocalSave() const { return false; }
    virtual bool IsInitial() const { return false; }

    const std::shared_ptr<SaveModel>& Result() const { return result_; }
    void SetResult(std::shared_ptr<SaveModel> result) { result_ = std::move(result); }
    bool HasErrors() const { return hasErrors_; }
    // No document, or one without records.
    bool IsEmpty() const { return !result_ || result_->ComponentsList().empty(); }
    bool SaveCameFromNewerBuild() const { return result_ && result_->CameFromNewBuild(); }

protected:
    SaveData() = default;
    explicit SaveData(const SaveParsingResult& parsed)
        : result_(parsed.saveModel), hasErrors_(parsed.hasErrors) {}
    explicit SaveData(std::shared_ptr<SaveModel> model) : result_(std::move(model)) {}

private:
    std::shared_ptr<SaveModel> result_;
    bool hasErrors_ = false;
};

// A document read from or made for the save file on this device.
class LocalSaveData final : public SaveData {
public:
    explicit LocalSaveData(const SaveParsingResult& parsed) : SaveData(parsed) {}
    explicit LocalSaveData(std::shared_ptr<SaveModel> model) : SaveData(std::move(model)) {}
    bool IsLocalSave() const override { return true; }
};

// No document: every component starts fresh.
class InitialSaveData final : public SaveData {
public:
    InitialSaveData() = default;
    bool IsInitial() const override { return true; }
};

}  // namespace Thornvale::Saves
