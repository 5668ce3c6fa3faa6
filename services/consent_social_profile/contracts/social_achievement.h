/*
 * Holds one achievement record as plain values: the constructor takes all eight, and the
 * accessors, all const, hand them back unchanged. Nothing is computed or checked here, so a reader
 * gets exactly what the builder passed in.
 */
#pragma once
#include <string>
#include <utility>

#include "engine/datetime/date_time.h"

namespace Ombrel::Social {

// One platform achievement as the games service reports it, with its description's texts
// (empty when the platform has no description for it). Built once, never changed.
class SocialAchievement {
public:
    // The strings come by value and are moved into place, so a caller that passes temporaries or
    // moves its own strings pays for no copy.
    SocialAchievement(std::string id, std::string title, std::string achievedDescription,
                      std::string unachievedDescription, double percentCompleted, bool isHidden,
                      bool isCompleted, Engine::DateTime lastReportedDate)
        : id_(std::move(id)),
          title_(std::move(title)),
          achievedDescription_(std::move(achievedDescription)),
          unachievedDescription_(std::move(unachievedDescription)),
          percentCompleted_(percentCompleted),
          isHidden_(isHidden),
          isCompleted_(isCompleted),
          lastReportedDate_(lastReportedDate) {}

    // The four text accessors return references into this object; copy the string if it must
    // outlive the achievement.
    const std::string& Id() const { return id_; }
    const std::string& Title() const { return title_; }
    const std::string& AchievedDescription() const { return achievedDescription_; }
    const std::string& UnachievedDescription() const { return unachievedDescription_; }
    double PercentCompleted() const { return percentCompleted_; }
    bool IsHidden() const { return isHidden_; }
    bool IsCompleted() const { return isCompleted_; }
    Engine::DateTime LastReportedDate() const { return lastReportedDate_; }

private:
    std::string id_;
    std::string title_;
    std::string achievedDescription_;
    std::string unachievedDescription_;
    // Stored as given, with no clamping, and independent of isCompleted_: neither is derived from
    // the other.
    double percentCompleted_;
    bool isHidden_;
    bool isCompleted_;
    Engine::DateTime lastReportedDate_;
};

}  // namespace Ombrel::Social
