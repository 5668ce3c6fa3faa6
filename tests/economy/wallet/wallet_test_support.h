#pragma once
// A wallet over a real preferences file in a fresh folder, with the game's eight currencies
// registered, and a count of the file's durable writes seen by the kernel.
#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include "economy/contracts/currencies.h"
#include "economy/wallet/account_factory.h"
#include "economy/wallet/currency_factory.h"
#include "economy/wallet/money_factory.h"
#include "economy/wallet/wallet.h"
#include "economy/wallet/wallet_config.h"
#include "engine/io/prefs.h"
#include "tests/engine/io/temp_directory.h"

namespace WalletTesting {

inline std::shared_ptr<Thornvale::Wallet::CurrencyFactory> GameCurrencies() {
    using namespace Thornvale::Wallet;
    auto factory = std::make_shared<CurrencyFactory>();
    factory->Register<Gold>();
    factory->Register<Gem>();
    factory->Register<Davizer>();
    factory->Register<ZeusToken>();
    factory->Register<AresToken>();
    factory->Register<YmirToken>();
    factory->Register<SlingshotTicket>();
    factory->Register<SlingshotCoin>();
    return factory;
}

// Counts the times a file in a folder is replaced (the preferences are written to a temporary
// and renamed into place), from the kernel's own notifications: no hook in the code under test.
class FileWriteCounter {
public:
    FileWriteCounter(const std::string& folder, std::string name) : name_(std::move(name)) {
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~FileWriteCounter() {
        if (fd_ >= 0) close(fd_);
    }
    FileWriteCounter(const FileWriteCounter&) = delete;
    FileWriteCounter& operator=(const FileWriteCounter&) = delete;

    // Writes since the last call (the kernel queues the events inside the writing call).
    int Take() {
        int count = 0;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n <= 0) break;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && name_ == event->name) ++count;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return count;
    }

private:
    int fd_ = -1;
    std::string name_;
};

// The wallet of a fresh install with the authored start balances (Gold 200, Gem 20).
class WalletFixture {
public:
    WalletFixture() { Reopen(); }

    // A new wallet and store over the same file, as the next start of the game.
    void Reopen() {
        using namespace Thornvale::Wallet;
        wallet.reset();
        moneyFactory.reset();
        prefs = std::make_shared<Engine::Prefs>(dir / "prefs.json");
        currencies = GameCurrencies();
        moneyFactory = std::make_shared<MoneyFactory>(currencies);
        auto config = std::make_shared<WalletConfig>();
        config->CurrencyDefaults = {{"Gold", 200}, {"Gem", 20}};
        wallet =
            std::make_shared<Wallet>(std::make_shared<AccountFactory>(currencies, prefs), currencies, config);
    }

    Engine::Testing::TempDirectory dir;
    FileWriteCounter writes{dir.path().string(), "prefs.json"};
    std::shared_ptr<Engine::Prefs> prefs;
    std::shared_ptr<Thornvale::Wallet::CurrencyFactory> currencies;
    std::shared_ptr<Thornvale::Wallet::MoneyFactory> moneyFactory;
    std::shared_ptr<Thornvale::Wallet::Wallet> wallet;
};

}  // namespace WalletTesting
