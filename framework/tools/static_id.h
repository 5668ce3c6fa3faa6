#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Thornvale::Tools {

// A class whose public identifier constants are listed, in declaration order, in a constant
// array named kStaticIds (C++ cannot list a class's fields by itself):
//   struct ArcherSkinIds {
//       static constexpr std::string_view Green = "archer_green";
//       static constexpr std::string_view Gold = "archer_gold";
//       static constexpr std::array kStaticIds = {Green, Gold};
//   };
template <typename T>
concept StaticIdClass = requires {
    { T::kStaticIds.size() } -> std::convertible_to<size_t>;
    {std::string_view(T::kStaticIds[0])};
};

// The identifier lists of the skin identifier classes (and the editor's pick lists).
struct StaticID {
    // The class's identifier values in declaration order.
    template <StaticIdClass T>
    static std::vector<std::string> GetAll() {
        std::vector<std::string> ids;
        ids.reserve(T::kStaticIds.size());
        for (const auto& id : T::kStaticIds) ids.emplace_back(std::string_view(id));
        return ids;
    }
};

}  // namespace Thornvale::Tools
