/*
 * Checks how ConfigDataFactory splits a raw config text into the value to cache and an optional
 * trailing _meta object. The marker counts when it follows the complete config object, and the
 * text before it becomes the value. The meta object has to be complete and parse, yet its content
 * does not change the resulting type. Failures surface as ConfigMetaError with the raw text quoted
 * in the message.
 */
#include "persistence/configs/config_data_factory.h"

#include <gtest/gtest.h>

namespace {

using namespace Thornvale::Configs::Cache;

TEST(ConfigDataFactory, AValueWithoutMetaIsKeptWholeAndLivesForEver) {
    const ConfigDataFactory factory;
    const ConfigData data = factory.Create(R"({"Count": 2})");
    EXPECT_EQ(data.Value(), R"({"Count": 2})");
    EXPECT_EQ(data.Meta().Type(), "forever");
}

TEST(ConfigDataFactory, AConfigObjectFollowedByMetaIsCachedAsTheObjectAlone) {
    const ConfigDataFactory factory;
    struct Case {
        const char* raw;
        const char* value;
    };
    // The second case has no colon after the marker and a Type that is an object, and both are
    // accepted. The third has nested braces, so the config ends at its outer brace, not at the
    // first closing one.
    const Case cases[] = {
        {R"({"Count": 2}_meta:{"Type": "session"})", R"({"Count": 2})"},
        {R"({"Count": 2}_meta{"Type": {"nested": 1}})", R"({"Count": 2})"},
        {R"({"A": {"B": 1}}_meta:{})", R"({"A": {"B": 1}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        const ConfigData data = factory.Create(c.raw);
        EXPECT_EQ(data.Value(), c.value);
        EXPECT_EQ(data.Meta().Type(), "forever");  // whatever the meta object says
    }
}

TEST(ConfigDataFactory, MetaWithoutACompleteObjectAfterItCanNotBeExtracted) {
    const ConfigDataFactory factory;
    // In turn: nothing after the marker, an object that is never closed, and a number instead of
    // an object.
    for (const char* raw :
         {R"({"Count": 2}_meta:)", R"({"Count": 2}_meta:{"Type": "x")", R"({"Count": 2}_meta:5)"}) {
        SCOPED_TRACE(raw);
        try {
            factory.Create(raw);
            // Reached when Create does not throw; without it a missing error would let the case
            // pass.
            ADD_FAILURE() << "no error";
        } catch (const ConfigMetaError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Could not extract meta. \n") + raw);
        }
    }
    // The braces balance here, so finding the end of the object is not enough: the meta must also
    // be valid JSON.
    EXPECT_THROW(factory.Create(R"({}_meta:{"Type": })"), ConfigMetaError);  // a meta that does not parse
}

TEST(ConfigDataFactory, TheMarkerCountsOnlyAfterTheConfigNotInsideIt) {
    const ConfigDataFactory factory;
    struct Case {
        const char* raw;
        const char* value;
    };
    // The second text holds a closing brace and a marker inside a string, so braces within strings
    // must not end the config. In the third the meta's own string holds a brace, which must not
    // end the meta early.
    const Case cases[] = {
        // The word inside the config's own texts and names is no marker.
        {R"({"Title": "see _meta", "_meta": 1})", R"({"Title": "see _meta", "_meta": 1})"},
        {R"({"Hint": "a } then _meta:{"})", R"({"Hint": "a } then _meta:{"})"},
        {R"({"A": "_meta"}_meta:{"Type": "a } b"})", R"({"A": "_meta"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(factory.Create(c.raw).Value(), c.value);
    }
}

TEST(ConfigDataFactory, ABrokenMetaQuotesOnlyTheStartOfALongValue) {
    const ConfigDataFactory factory;
    const std::string raw = R"({"Text": ")" + std::string(100'000, 'x') + R"("}_meta:)";
    try {
        factory.Create(raw);
        ADD_FAILURE() << "no error";
    } catch (const ConfigMetaError& e) {
        const std::string message = e.what();
        // 197 characters of the raw text plus three dots keep the quoted part at 200, however long
        // the value is.
        EXPECT_EQ(message, "Could not extract meta. \n" + raw.substr(0, 197) + "...");
    }
}

}  // namespace
