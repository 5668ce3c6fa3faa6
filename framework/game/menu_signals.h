#pragma once
// Signals of the menu and the interface: the entry-popup chain, clicks, switches and rating.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/ref.h"
#include "framework/game/signal_payloads.h"

namespace Bowfolk::Signals {

// Starts the entry-popup chain, with the proposal screen to show (when there is one) and
// whether a slingshot-mode proposal waits.
class StartEntryPopupsChain {
public:
    StartEntryPopupsChain(bool hasProposalScreen, Engine::Ref<Thornvale::UI::UIScreen> proposalScreen,
                          bool hasSlingshotProposal)
        : hasProposalScreen_(hasProposalScreen),
          proposalScreen_(std::move(proposalScreen)),
          hasSlingshotProposal_(hasSlingshotProposal) {}
    bool HasProposalScreen() const { return hasProposalScreen_; }
    // Empty when there is none, or once that screen is gone.
    const Engine::Ref<Thornvale::UI::UIScreen>& ProposalScreen() const { return proposalScreen_; }
    bool HasSlingshotProposal() const { return hasSlingshotProposal_; }

private:
    bool hasProposalScreen_;
    Engine::Ref<Thornvale::UI::UIScreen> proposalScreen_;
    bool hasSlingshotProposal_;
};

// A menu button was clicked.
class MenuButtonClick {
public:
    explicit MenuButtonClick(std::string buttonName) : buttonName_(std::move(buttonName)) {}
    const std::string& ButtonName() const { return buttonName_; }

private:
    std::string buttonName_;
};

// A battle button was clicked.
class GameButtonClick {
public:
    explicit GameButtonClick(std::string buttonName) : buttonName_(std::move(buttonName)) {}
    const std::string& ButtonName() const { return buttonName_; }

private:
    std::string buttonName_;
};

// A switch of the settings popup changed.
class SettingsToggle {
public:
    SettingsToggle(std::string name, bool value) : name_(std::move(name)), value_(value) {}
    const std::string& Name() const { return name_; }
    bool Value() const { return value_; }

private:
    std::string name_;
    bool value_;
};

// The rate-us popup was answered or closed.
struct RateUsSuccess {
    int32_t Stars = 0;
    bool IsFirstAppearance = false;
};

}  // namespace Bowfolk::Signals
