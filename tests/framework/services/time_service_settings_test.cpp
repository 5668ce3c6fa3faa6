/*
 * Checks the time settings from two sides: the shipped asset, read through the real asset store,
 * must fill them without a warning, and a partial JSON text must leave the members it omits at
 * their defaults.
 */
#include "framework/services/time_service_settings.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/assets/asset_store.h"
#include "engine/log/log.h"
#include "engine/serialization/json_reader.h"

namespace Thornvale::Time {
namespace {

// Without the variable the path is relative, so the test then has to run from the directory that
// holds data.
std::filesystem::path DataDirectory() {
    const char* source = std::getenv("BOWFOLK_DATA_SOURCE");
    return source ? std::filesystem::path(source) : std::filesystem::path("data");
}

TEST(TimeServiceSettings, ShippedAssetAsksPublicPoolServers) {
    Engine::AssetStore store(DataDirectory());
    Engine::LogCapture log;
    const auto document = store.LoadJson(TimeServiceSettings::kAssetName);
    ASSERT_TRUE(document);
    TimeServiceSettings settings;
    Engine::JsonReader reader(*document);
    settings.Visit(reader);
    EXPECT_EQ(reader.warningCount(), 0);
    EXPECT_TRUE(settings.ServerTimeEnabled);
    ASSERT_EQ(settings.TimeServers.size(), 5u);
    for (const std::string& host : settings.TimeServers) {
        in_addr numeric{};
        // inet_pton returns 1 only for a valid dotted IPv4 address, so a host name passes.
        EXPECT_NE(inet_pton(AF_INET, host.c_str(), &numeric), 1) << host << " is an address, not a host name";
        EXPECT_NE(host.find("ntp.org"), std::string::npos) << host;
    }
    EXPECT_EQ(settings.MinRetrieveDelay, 2.0f);
    EXPECT_EQ(settings.MaxRetrieveDelay, 16.0f);
    EXPECT_EQ(settings.MaxInitializationWaitTime, 1.0f);
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST(TimeServiceSettings, MissingMembersKeepTheDefaults) {
    TimeServiceSettings settings;
    ASSERT_TRUE(Engine::ReadJsonText(R"({"ServerTimeEnabled": true, "MaxRetrieveDelay": 30})", settings));
    EXPECT_TRUE(settings.ServerTimeEnabled);
    EXPECT_EQ(settings.MaxRetrieveDelay, 30.0f);
    EXPECT_EQ(settings.MinRetrieveDelay, 2.0f);
    // A list absent from the text keeps its five default entries; it is not emptied.
    EXPECT_EQ(settings.TimeServers.size(), 5u);
}

}  // namespace
}  // namespace Thornvale::Time
