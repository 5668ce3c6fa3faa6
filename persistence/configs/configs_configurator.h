#pragma once
#include <memory>
#include <utility>
#include <vector>

namespace Thornvale::Configs::Configurator {

// The registry of converters that config fills and the debug text consult.
template <typename T>
class IConfigsConfigurator {
public:
    virtual ~IConfigsConfigurator() = default;
    // The one list every later fill reads, in registration order.
    virtual const std::vector<std::shared_ptr<T>>& Converters() const = 0;
    virtual void RegisterConverter(std::shared_ptr<T> converter) = 0;
};

// Starts empty; the config module's initializer fills it once per run.
template <typename T>
class ConfigsConfigurator final : public IConfigsConfigurator<T> {
public:
    const std::vector<std::shared_ptr<T>>& Converters() const override { return converters_; }
    // Appends; registering a converter twice keeps both.
    void RegisterConverter(std::shared_ptr<T> converter) override {
        converters_.push_back(std::move(converter));
    }

private:
    std::vector<std::shared_ptr<T>> converters_;
};

}  // namespace Thornvale::Configs::Configurator
