/*
 * Checks how a device language is chosen and normalised: a language in the settings comes first,
 * then the LC_ALL, LC_MESSAGES and LANG values, and "en-US" when neither gives a usable one. The
 * environment is passed to the constructor as three strings, so the tests don't depend on the
 * machine they run on. LoadSettings is tested apart from that choice, with device.json laid over
 * the settings asset, and the last test fixes the exact trace line.
 */
#include "platform/device/device_language.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/asset_store.h"
#include "engine/log/log.h"
#include "tests/engine/io/temp_directory.h"

namespace Platform {
namespace {

using Engine::Testing::ReadFile;
using Engine::Testing::TempDirectory;
using Engine::Testing::WriteFile;

// Uses default settings so that the environment alone decides; the strings go in as LC_ALL,
// LC_MESSAGES and LANG, in order of precedence.
DeviceLanguage FromEnvironment(std::string lcAll, std::string lcMessages, std::string lang) {
    return DeviceLanguage(DeviceStandInSettings{},
                          {std::move(lcAll), std::move(lcMessages), std::move(lang)});
}

TEST(DeviceLanguageTest, TheEnvironmentGivesLanguageAndRegion) {
    struct {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* tag;
    } const cases[] = {
        {"", "", "de_AT.UTF-8", "de-AT"},
        {"", "", "fr_FR.UTF-8@euro", "fr-FR"},
        {"", "pt_BR", "de_AT.UTF-8", "pt-BR"},  // the messages' locale before LANG
        {"ru_RU", "pt_BR", "de_AT", "ru-RU"},   // LC_ALL before both
        {"", "", "th", "th"},                   // no region
        {"", "", "he_IL.UTF-8", "iw-IL"},       // Hebrew by the phone's old code
        {"", "", "C.UTF-8", "en-US"},           // the C locale names no language
        {"", "", "", "en-US"},
    };
    // What follows the dot or the @ is cut and the underscore becomes a hyphen: "fr_FR.UTF-8@euro"
    // gives "fr-FR".
    for (const auto& c : cases)
        EXPECT_EQ(FromEnvironment(c.lcAll, c.lcMessages, c.lang).Tag(), c.tag) << c.lang;
}

TEST(DeviceLanguageTest, ACodeThatIsNoLanguageIsEnglishWithOneWarning) {
    for (const char* bad :
         {"de-AT-x", "d3-AT", "toolongcode", "de-", "-AT", "de AT", "\xC3\xA9s-ES", "de\"x"}) {
        // Opened before the device is built, because the warning comes from the constructor. A new
        // capture for each code keeps the expected count at one.
        Engine::LogCapture log;
        DeviceStandInSettings settings;
        settings.language = bad;
        const DeviceLanguage device(settings, {});
        EXPECT_EQ(device.Tag(), "en-US") << bad;
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u) << bad;
    }
}

TEST(DeviceLanguageTest, TheSettingsLanguageWinsOverTheEnvironment) {
    DeviceStandInSettings settings;
    // Lower case on purpose: the region is expected back as "AT". The French environment must have
    // no effect.
    settings.language = "de-at";
    const DeviceLanguage device(settings, {"", "", "fr_FR.UTF-8"});
    EXPECT_EQ(device.Language(), "de");
    EXPECT_EQ(device.Region(), "AT");
    EXPECT_EQ(device.Source(), "settings");
}

TEST(DeviceLanguageTest, DeviceJsonOverridesTheSettingsAsset) {
    TempDirectory assets{"bowfolk-device-assets"};
    TempDirectory data{"bowfolk-device-data"};
    std::filesystem::create_directories(assets.path() / "Settings");
    WriteFile(assets.path() / "Settings" / "DeviceStandInSettings.json", R"({"language": "fr-FR"})");
    Engine::AssetStore store(assets.path());
    EXPECT_EQ(DeviceLanguage::LoadSettings(store, data.path()).language, "fr-FR");
    WriteFile(data.path() / "device.json", R"({"language": "de-AT"})");
    EXPECT_EQ(DeviceLanguage::LoadSettings(store, data.path()).language, "de-AT");
    // A broken override is one warning and leaves the asset's language.
    for (const char* broken : {"{", R"({"language": 3})", R"({"lang": "de"})", "[]"}) {
        Engine::LogCapture log;
        WriteFile(data.path() / "device.json", broken);
        EXPECT_EQ(DeviceLanguage::LoadSettings(store, data.path()).language, "fr-FR") << broken;
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u) << broken;
    }
}

TEST(DeviceLanguageTest, TheTraceSaysTheLocaleAndWhereItCameFrom) {
    TempDirectory data{"bowfolk-device-trace"};
    DeviceStandInSettings settings;
    settings.language = "ar";
    // The trace folder doesn't exist yet, so Trace has to create it.
    DeviceLanguage(settings, {}).Trace(data.path() / "trace" / "device.jsonl");
    // Compares the whole file, so member order and the final newline count. A language without a
    // region is written with an empty region, not with the member left out.
    EXPECT_EQ(ReadFile(data.path() / "trace" / "device.jsonl"),
              "{\"call\":\"locale\",\"language\":\"ar\",\"region\":\"\",\"source\":\"settings\"}\n");
}

}  // namespace
}  // namespace Platform
