#pragma once

namespace UCM::Steps {

// The two flags one consent-form request shares with its callbacks while it runs.
struct FormRequest {
    bool waitForForm = true;
    bool loadTimedOut = false;
};

}  // namespace UCM::Steps
