#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/serialization/field_visitor.h"

namespace Thornvale::Utils {

// How a stored value's type turns into preference text and back. Every text is written and read in
// the invariant culture ('.' decimal point, '-' sign), so a change of the device's number format
// never makes an older value unreadable. `Read` gives no value, and says why in `error`, when the
// text is not one of the type.
template <typename T, typename = void>
struct StoredValueText;

// The names of the stored types as the log lines spell them.
namespace StoredValueTypeNames {
inline constexpr std::string_view kBoolean = "Boolean";
inline constexpr std::string_view kInt32 = "Int32";
inline constexpr std::string_view kInt64 = "Int64";
inline constexpr std::string_view kSingle = "Single";
inline constexpr std::string_view kDouble = "Double";
inline constexpr std::string_view kString = "String";
}  // namespace StoredValueTypeNames

// "True" or "False"; reads either in any letter case, blanks around ignored.
template <>
struct StoredValueText<bool> {
    static std::string_view TypeName() { return StoredValueTypeNames::kBoolean; }
    static std::string Write(bool value);
    static std::optional<bool> Read(std::string_view text, std::string& error);
};

// Decimal digits with a leading '-' for negatives; reads an optional sign and blanks around.
template <>
struct StoredValueText<int32_t> {
    static std::string_view TypeName() { return StoredValueTypeNames::kInt32; }
    static std::string Write(int32_t value);
    static std::optional<int32_t> Read(std::string_view text, std::string& error);
};

template <>
struct StoredValueText<int64_t> {
    static std::string_view TypeName() { return StoredValueTypeNames::kInt64; }
    static std::string Write(int64_t value);
    static std::optional<int64_t> Read(std::string_view text, std::string& error);
};

// General format with 7 significant digits; reads decimals with exponent and group separators.
template <>
struct StoredValueText<float> {
    static std::string_view TypeName() { return StoredValueTypeNames::kSingle; }
    static std::string Write(float value);
    static std::optional<float> Read(std::string_view text, std::string& error);
};

// General format with 15 significant digits (0.1 + 0.2 is stored as "0.3").
template <>
struct StoredValueText<double> {
    static std::string_view TypeName() { return StoredValueTypeNames::kDouble; }
    static std::string Write(double value);
    static std::optional<double> Read(std::string_view text, std::string& error);
};

// The text itself, untouched.
template <>
struct StoredValueText<std::string> {
    static std::string_view TypeName() { return StoredValueTypeNames::kString; }
    static std::string Write(const std::string& value) { return value; }
    static std::optional<std::string> Read(std::string_view text, std::string&) { return std::string(text); }
};

namespace Detail {
std::string WriteEnumText(int64_t value, const Engine::EnumNames& names);
std::optional<int64_t> ReadEnumText(std::string_view text, const Engine::EnumNames& names,
                                    std::string& error);
}  // namespace Detail

// An enumeration with a name table (FieldEnumNames): a value's name, else its number; reads a
// name, names joined by commas (their bits combined), or a number. Names match case-sensitively.
template <typename E>
struct StoredValueText<E, std::enable_if_t<Engine::NamedEnum<E>>> {
    static std::string_view TypeName() { return FieldEnumNames(E{}).typeName; }
    static std::string Write(E value) {
        return Detail::WriteEnumText(static_cast<int64_t>(value), FieldEnumNames(E{}));
    }
    static std::optional<E> Read(std::string_view text, std::string& error) {
        auto number = Detail::ReadEnumText(text, FieldEnumNames(E{}), error);
        if (!number) return std::nullopt;
        return static_cast<E>(*number);
    }
};

// Any other type that brings its own text form, found next to it by argument lookup:
//   std::string ToStoredText(const T&);
//   std::optional<T> FromStoredText(std::string_view, T* /*tag, null*/);
//   std::string_view StoredTypeName(T* /*tag, null*/);
template <typename T>
concept CustomStoredText = requires(const T& value, std::string_view text, T* tag) {
    { ToStoredText(value) } -> std::convertible_to<std::string>;
    { FromStoredText(text, tag) } -> std::same_as<std::optional<T>>;
    { StoredTypeName(tag) } -> std::convertible_to<std::string_view>;
};

template <typename T>
struct StoredValueText<T, std::enable_if_t<CustomStoredText<T>>> {
    static std::string_view TypeName() { return StoredTypeName(static_cast<T*>(nullptr)); }
    static std::string Write(const T& value) { return ToStoredText(value); }
    static std::optional<T> Read(std::string_view text, std::string& error) {
        auto parsed = FromStoredText(text, static_cast<T*>(nullptr));
        if (!parsed) error = "not a valid " + std::string(TypeName());
        return parsed;
    }
};

}  // namespace Thornvale::Utils
