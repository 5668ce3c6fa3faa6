#pragma once
#include <string>
#include <vector>

namespace Thornvale::Configs {
class Config;
}

namespace Thornvale::Configs::Extensions {

// Copies a freshly filled config into the live one, member by member.
class SOConfigExtensions {
public:
    // Every visited member and state member of `target` takes the value of `from`: lists and
    // arrays shrink or grow to its length, maps lose the keys it lacks and gain its new ones,
    // nested records merge member by member. Left alone: references to engine objects (and
    // lists or maps of them), members the target holds as null, members `from` holds as null,
    // and the paths in `untouched`. Nothing happens when either config is null.
    static void ResetFieldsRecursively(Config* target, Config* from,
                                       const std::vector<std::string>& untouched = {});
};

}  // namespace Thornvale::Configs::Extensions
