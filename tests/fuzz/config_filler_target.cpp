// The first byte picks the config: even bytes fill the one with a member of every field kind,
// odd ones the one with every engine value type; the rest is the remote text.
#include <memory>
#include <stdexcept>
#include <string>

#include "persistence/configs/config_value_converters.h"
#include "persistence/configs/json_config_filler.h"
#include "tests/fuzz/fuzz_targets.h"
#include "tests/persistence/configs/sample_configs.h"

namespace {

using namespace Thornvale::Configs;

struct Filler {
    Filler() {
        for (auto& converter : CreateValueConverters()) registry->RegisterConverter(converter);
    }
    std::shared_ptr<Configurator::ConfigsConfigurator<JsonConverter>> registry =
        std::make_shared<Configurator::ConfigsConfigurator<JsonConverter>>();
    JsonConfigFiller filler{registry};
};

template <typename ConfigT>
void FillAndWriteBack(JsonConfigFiller& filler, const std::string& text) {
    ConfigT config;
    try {
        filler.Fill(text, config);
    } catch (const std::exception&) {
        // A refused value leaves the config as it was: the caller logs it and keeps the asset's values.
        return;
    }
    // What was filled is written out and read back as the cache does.
    const std::string written = filler.Serialize(config);
    ConfigT again;
    filler.Fill(written, again);
}

}  // namespace

namespace FuzzTargets {

void ConfigFiller(Input data) {
    static Filler setup;
    if (data.empty()) return;
    const std::string text(reinterpret_cast<const char*>(data.data()) + 1, data.size() - 1);
    if (data[0] % 2 == 0)
        FillAndWriteBack<ConfigsTesting::SampleConfig>(setup.filler, text);
    else
        FillAndWriteBack<ConfigsTesting::ValuesConfig>(setup.filler, text);
}

}  // namespace FuzzTargets
