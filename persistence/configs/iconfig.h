#pragma once
#include <string>

namespace Thornvale::Configs {

// What every config offers the pipeline: the key it is known by remotely and in the cache,
// and the call that says it has its final values for this start.
class IConfig {
public:
    virtual ~IConfig() = default;
    virtual const std::string& Name() const = 0;
    virtual void MarkApplied() = 0;
};

}  // namespace Thornvale::Configs
