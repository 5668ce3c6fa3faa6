#pragma once
#include <string>

#include "engine/serialization/field_visitor.h"

namespace Thornvale::Bowfolk::Notifications {

// The words of one reminder.
struct NotificationSetup {
    std::string Title;
    // May run over several lines.
    std::string Text;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("Title", Title);
        v.Field("Text", Text);
    }
};

}  // namespace Thornvale::Bowfolk::Notifications
