#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace Thornvale::DebugPanel {

// One row of an options panel: the option's name and the control that changes it.
template <typename TOption>
class DebugOptionView : public Engine::Component {
public:
    virtual void ResetToDefault() = 0;
    virtual void Init(std::shared_ptr<TOption> option) {
        Option = std::move(option);
        if (Engine::Text* label = optionNameText.Get()) label->SetText(Option->Name);
    }

    Engine::Ref<Engine::Text> optionNameText;
    std::shared_ptr<TOption> Option;
};

}  // namespace Thornvale::DebugPanel
