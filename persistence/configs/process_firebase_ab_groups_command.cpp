#include "persistence/configs/process_firebase_ab_groups_command.h"

#include <algorithm>
#include <exception>

#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "platform/remote_config/remote_config.h"

namespace Bowfolk::Firebase {

void ProcessFirebaseAbGroupsCommand::Inject(Engine::Injector& injector) {
    AbGroupService = injector.Get<FirebaseAbGroupService>();
    AnalyticsGameEventTracker = injector.TryGet<IAnalyticsGameEventTracker>();
    RemoteConfig = injector.TryGet<Platform::RemoteConfig>();
}

void ProcessFirebaseAbGroupsCommand::Execute() {
    std::string value;
    try {
        if (!RemoteConfig) throw std::runtime_error("no remote-config client could be obtained");
        const std::vector<std::string> keys = RemoteConfig->GetKeysByPrefix("");
        const auto key = std::find_if(RemoteKeys.begin(), RemoteKeys.end(), [&](std::string_view wanted) {
            return std::find(keys.begin(), keys.end(), wanted) != keys.end();
        });
        if (key == RemoteKeys.end()) return;
        value = RemoteConfig->GetStringValue(*key);
    } catch (const std::exception& e) {
        Engine::Log::Error("[ProcessFirebaseAbGroupsCommand] The remote test groups could not be read: {}",
                           e.what());
        return;
    }
    for (const AbGroupChange& change : AbGroupService->ApplyRemoteConfigValue(value)) {
        GameEventParameters parameters{{"action", change.Action}, {"ab_group_name", change.AbGroupName}};
        if (!change.AbGroupContext.empty()) parameters.Set("ab_group", change.AbGroupContext);
        if (!AnalyticsGameEventTracker) {
            // A start-up without the analytics module still applies the groups; only the report goes.
            Engine::Log::Warning(
                "[ProcessFirebaseAbGroupsCommand] No analytics event tracker: the \"ab_group\" "
                "event for {} is not sent",
                change.AbGroupName);
            continue;
        }
        AnalyticsGameEventTracker->TrackGameEvent(tags, "ab_group", parameters);
    }
}

}  // namespace Bowfolk::Firebase
