#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace Platform {

// A parameter value of a Facebook app event, kept in its kind.
using FacebookValue = std::variant<std::string, int32_t, float, bool, double>;
using FacebookParameters = std::map<std::string, FacebookValue>;

// The Facebook SDK as the game calls it. Main thread only; the completion of Init comes on the
// main thread at a later frame.
class IFacebookSdk {
public:
    static constexpr size_t kMaxEventNameLength = 40;

    virtual ~IFacebookSdk() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual void ActivateApp() = 0;
    // The user id of the current access token, or none.
    virtual std::optional<std::string> CurrentAccessTokenUserId() const = 0;
    virtual void LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                             const std::optional<FacebookParameters>& parameters) = 0;
};

}  // namespace Platform
