#include "persistence/configs/config_modules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/boot/module_order.h"
#include "framework/boot/module_registry.h"

namespace {

TEST(ConfigModules, RegisterTheConfigFetcherAndSettingsModulesAtTheirPlaces) {
    Bowfolk::RegisterConfigModules();
    Bowfolk::RegisterConfigModules();  // a second call changes nothing
    namespace Order = Thornvale::Core::ModuleOrder;
    std::vector<std::pair<std::string, int>> ours;
    for (const auto* entry : Thornvale::Core::ModuleRegistry::Catalog().Entries())
        if (entry->name.find("Configs") != std::string::npos || entry->name.find("Settings") != std::string::npos)
            ours.emplace_back(entry->name, entry->discoveryOrder);
    EXPECT_EQ(ours, (std::vector<std::pair<std::string, int>>{
                        {"Thornvale::Configs::ConfigsInstaller", Order::ConfigsInstaller},
                        {"Thornvale::Settings::SettingsInstaller", Order::SettingsInstaller},
                        {"Thornvale::Configs::Firebase::FirebaseConfigsInstaller", Order::FirebaseConfigsInstaller},
                    }));
}

}  // namespace
