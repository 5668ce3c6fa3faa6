#pragma once
#include <string>

namespace Thornvale::Configs::Cache {

// The last remote value applied to each config, kept across runs.
class IConfigCache {
public:
    virtual ~IConfigCache() = default;
    // Replaces the entry under key; throws ConfigMetaError for a value whose meta is broken.
    virtual void Add(const std::string& key, const std::string& value) = 0;
    // The entry's value, or false and the empty string.
    virtual bool TryGet(const std::string& key, std::string& value) const = 0;
    virtual void Save() = 0;
    virtual void Reset() = 0;
};

}  // namespace Thornvale::Configs::Cache
