#pragma once
#include <string>
#include <string_view>
#include <type_traits>

namespace Thornvale::Wallet {

// A kind of currency: its registry and display key, and the preference key of its balance.
// Currency classes hold nothing but these two texts, so any instance of a class stands for it.
class ICurrencyType {
public:
    virtual ~ICurrencyType() = default;
    // The registry key ("Gold"); also how data assets write a currency.
    virtual std::string_view Name() const = 0;
    // The preference key of the wallet balance ("G_PlayerMoney").
    virtual std::string_view SaveName() const = 0;
};

// A currency with its own balance key.
class DefaultCurrency : public ICurrencyType {
public:
    std::string_view Name() const final { return name_; }
    std::string_view SaveName() const final { return saveName_; }

protected:
    constexpr DefaultCurrency(std::string_view name, std::string_view saveName)
        : name_(name), saveName_(saveName) {}

private:
    std::string_view name_;
    std::string_view saveName_;
};

// A god's upgrade token; its balance key is the name followed by "Tokens".
class GodToken : public ICurrencyType {
public:
    std::string_view Name() const final { return name_; }
    std::string_view SaveName() const final { return saveName_; }

protected:
    explicit GodToken(std::string_view name) : name_(name), saveName_(std::string(name) + "Tokens") {}

private:
    std::string_view name_;
    std::string saveName_;
};

// The one long-lived instance of a currency class. Money values point at currencies, so the
// instances outlive every registry and container (the registry registers these).
template <typename T>
requires(std::is_base_of_v<ICurrencyType, T> && !std::is_abstract_v<T>) const T& CurrencyInstance() {
    static const T instance;
    return instance;
}

}  // namespace Thornvale::Wallet
