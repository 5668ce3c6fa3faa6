#pragma once
#include <functional>
#include <string>
#include <utility>

namespace Bowfolk {

// One showing of a popup: its result is reported once, later results are dropped.
class PopupAnalyticsSession {
public:
    explicit PopupAnalyticsSession(std::function<void(const std::string&)> report)
        : report_(std::move(report)) {}

    // Reports the result the first time; false when it was reported already.
    bool Complete(const std::string& result) {
        if (completed_) return false;
        completed_ = true;
        if (report_) report_(result);
        return true;
    }
    bool completed() const { return completed_; }

private:
    std::function<void(const std::string&)> report_;
    bool completed_ = false;
};

}  // namespace Bowfolk
