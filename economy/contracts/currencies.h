#pragma once
// The game's eight currency kinds. Their order here is the registration order of the game.
#include "economy/contracts/currency_type.h"

namespace Thornvale::Wallet {

// The soft currency: kill rewards, upgrades.
class Gold final : public DefaultCurrency {
public:
    Gold() : DefaultCurrency("Gold", "G_PlayerMoney") {}
};

// The hard currency: level wins, shop prices.
class Gem final : public DefaultCurrency {
public:
    Gem() : DefaultCurrency("Gem", "G_PlayerGems") {}
};

// The skip currency: pays a rewarded action instead of an advertisement.
class Davizer final : public DefaultCurrency {
public:
    Davizer() : DefaultCurrency("Davizer", "G_Davizer") {}
};

// Zeus's upgrade tokens.
class ZeusToken final : public GodToken {
public:
    ZeusToken() : GodToken("Zeus") {}
};

// Ares's upgrade tokens.
class AresToken final : public GodToken {
public:
    AresToken() : GodToken("Ares") {}
};

// Ymir's upgrade tokens.
class YmirToken final : public GodToken {
public:
    YmirToken() : GodToken("Ymir") {}
};

// Launches of the slingshot mode.
class SlingshotTicket final : public DefaultCurrency {
public:
    SlingshotTicket() : DefaultCurrency("SlingshotTicket", "G_SlingshotTicket") {}
};

// The slingshot mode's own money, earned by distance.
class SlingshotCoin final : public DefaultCurrency {
public:
    SlingshotCoin() : DefaultCurrency("SlingshotCoin", "G_SlingshotCoin") {}
};

}  // namespace Thornvale::Wallet
