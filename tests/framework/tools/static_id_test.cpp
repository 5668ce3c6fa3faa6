/*
 * Checks that the identifiers a type lists in its static array come back as strings in that order.
 */
#include "framework/tools/static_id.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace {

struct ArcherSkinIds {
    static constexpr std::string_view Green = "archer_green";
    static constexpr std::string_view Gold = "archer_gold";
    static constexpr std::string_view Iron = "archer_iron";
    // This array is what makes a constant an identifier; one declared above but left out here
    // would not be returned.
    static constexpr std::array kStaticIds = {Green, Gold, Iron};
    // Not listed, so not an identifier.
    int level = 3;
};

TEST(StaticID, ListsTheDeclaredIdentifiersInOrder) {
    EXPECT_EQ(Thornvale::Tools::StaticID::GetAll<ArcherSkinIds>(),
              (std::vector<std::string>{"archer_green", "archer_gold", "archer_iron"}));
}

}  // namespace
