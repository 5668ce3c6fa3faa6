#pragma once
#include <string>

#include "engine/serialization/field_visitor.h"
#include "platform/analytics/firebase.h"

namespace Bowfolk {

// "Settings/FirebaseSettings": the game's Firebase project, as the default app is made for it. The
// shipped file holds empty values; a deployment ships its own. No value reaches a log or a trace.
class FirebaseSettings {
public:
    std::string ProjectId;
    std::string ApplicationId;
    std::string ApiKey;
    std::string MessagingSenderId;

    Platform::FirebaseAppOptions Options() const { return {ProjectId, ApplicationId, ApiKey, MessagingSenderId}; }

    void Visit(Engine::FieldVisitor& v) {
        v.Field("ProjectId", ProjectId);
        v.Field("ApplicationId", ApplicationId);
        v.Field("ApiKey", ApiKey);
        v.Field("MessagingSenderId", MessagingSenderId);
    }
};

}  // namespace Bowfolk
