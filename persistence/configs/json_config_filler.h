#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/di/fwd.h"
#include "persistence/configs/configs_configurator.h"
#include "persistence/configs/iconfig_filler.h"
#include "persistence/configs/json_converter.h"

namespace Thornvale::Configs {

// The registry of JSON converters that fills and the debug text use.
using JsonConvertersRegistry = Configurator::IConfigsConfigurator<JsonConverter>;

// Fills configs from JSON text: the text is read into a fresh instance of the config's class
// (members it leaves out keep the construction defaults, lists append, arrays replace) which
// is then merged into the live config, so omitted members return to their defaults while
// engine object references and injected services survive. Text after the first JSON value
// is ignored. Members named "Name" or "hideFlags" (any case) are out of reach.
class JsonConfigFiller final : public IConfigFiller {
public:
    JsonConfigFiller() = default;
    explicit JsonConfigFiller(std::shared_ptr<JsonConvertersRegistry> configurator)
        : configurator_(std::move(configurator)) {}
    void Inject(Engine::Injector& injector);

    void Fill(const std::string& value, IConfig& configToBeFilled) override;
    std::string Serialize(IConfig& configToBeSerialized) override;

private:
    std::shared_ptr<JsonConvertersRegistry> configurator_;
    const std::vector<std::shared_ptr<JsonConverter>> noConverters_;
};

}  // namespace Thornvale::Configs
