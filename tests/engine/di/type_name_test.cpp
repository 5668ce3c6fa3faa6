/*
 * Checks the readable type names used in logs and for assets, both from a template argument and
 * from a runtime type_index.
 */
#include "engine/di/type_name.h"

#include <gtest/gtest.h>

struct GlobalSignal {};
namespace TypeNameTest::Signals {
struct ArrowExplosion {};
template <typename T>
struct Provider {};
}  // namespace TypeNameTest::Signals

TEST(TypeName, GivesQualifiedNamesForLogsAndShortNamesForAssets) {
    using TypeNameTest::Signals::ArrowExplosion;
    using TypeNameTest::Signals::Provider;
    struct Case {
        std::string full;
        std::string shortName;
        std::string expectedFull;
        std::string expectedShort;
    };
    // The short name drops only the qualifiers of the outer type and keeps those of template
    // arguments. Simply cutting after the last "::" would turn the Provider case into
    // "ArrowExplosion>". A type outside any namespace has the same name in both forms.
    const Case cases[] = {
        {Engine::TypeName<GlobalSignal>(), Engine::ShortTypeName<GlobalSignal>(), "GlobalSignal",
         "GlobalSignal"},
        {Engine::TypeName<ArrowExplosion>(), Engine::ShortTypeName<ArrowExplosion>(),
         "TypeNameTest::Signals::ArrowExplosion", "ArrowExplosion"},
        {Engine::TypeName<Provider<ArrowExplosion>>(), Engine::ShortTypeName<Provider<ArrowExplosion>>(),
         "TypeNameTest::Signals::Provider<TypeNameTest::Signals::ArrowExplosion>",
         "Provider<TypeNameTest::Signals::ArrowExplosion>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.full, c.expectedFull);
        EXPECT_EQ(c.shortName, c.expectedShort);
    }
    EXPECT_EQ(Engine::TypeName(std::type_index(typeid(ArrowExplosion))),
              "TypeNameTest::Signals::ArrowExplosion");
}
