#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "persistence/saves/save_value.h"

namespace Thornvale::Saves::Converter {

// One step of bringing an older (or newer) save document to this build's format, applied in place.
class IncrementalSaveConverter {
public:
    virtual ~IncrementalSaveConverter() = default;

    // The version a converted document claims afterwards; also the chain's sort key.
    virtual int32_t GoalVersion() const = 0;

    // False without a header; otherwise whether its "serializationVersion" (a number or a decimal
    // text) is one to convert. Throws SaveError for a header that is no object or has no version.
    bool CanConvert(const SaveValue& json) const;
    // Marks the header with GoalVersion as decimal text, then rewrites the document.
    void Convert(SaveValue& json) const;

protected:
    virtual void ConvertInternal(SaveValue& json) const = 0;
    virtual bool CanConvertFromVersion(int32_t version) const = 0;
};

// Empties every document older than the oldest version this build loads, header included, so it
// loads as a save without records.
class DropOlderSavesConverter final : public IncrementalSaveConverter {
public:
    explicit DropOlderSavesConverter(int32_t minVersionNotToDrop)
        : minVersionNotToDrop_(minVersionNotToDrop) {}
    int32_t GoalVersion() const override { return minVersionNotToDrop_; }

protected:
    void ConvertInternal(SaveValue& json) const override;
    bool CanConvertFromVersion(int32_t version) const override { return version < minVersionNotToDrop_; }

private:
    int32_t minVersionNotToDrop_;
};

// Keeps only the header of a document written by a newer build (for chains that want that).
class SaveFromNewVersionConverter final : public IncrementalSaveConverter {
public:
    explicit SaveFromNewVersionConverter(int32_t currentVersion) : currentVersion_(currentVersion) {}
    int32_t GoalVersion() const override { return currentVersion_ + 1; }

protected:
    void ConvertInternal(SaveValue& json) const override;
    bool CanConvertFromVersion(int32_t version) const override { return currentVersion_ < version; }

private:
    int32_t currentVersion_;
};

}  // namespace Thornvale::Saves::Converter

namespace Thornvale::Saves {

// Brings a loaded save document to this build's version through its chain of converters.
class ISaveConverter {
public:
    virtual ~ISaveConverter() = default;
    virtual void AddConverter(std::shared_ptr<Converter::IncrementalSaveConverter> converter) = 0;
    // Applies the chain, lowest goal first (equal goals in the order added), to the document in
    // place; no document gives none. Throws SaveError for a header it cannot read.
    virtual SaveValue* ConvertToLatest(SaveValue* json) const = 0;
};

// The product's chain holds one converter, which drops saves older than the minimum version.
class SaveConverter final : public ISaveConverter {
public:
    void AddConverter(std::shared_ptr<Converter::IncrementalSaveConverter> converter) override;
    SaveValue* ConvertToLatest(SaveValue* json) const override;

private:
    std::vector<std::shared_ptr<Converter::IncrementalSaveConverter>> converters_;
};

}  // namespace Thornvale::Saves
