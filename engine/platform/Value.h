// SPDX-License-Identifier: GPL-3.0-or-later
// A property-list value tree: what the plist reader produces and what the game
// reads its tables and particle descriptions from.
//
// Reading never fails: asking a value for the wrong type, a missing key or an
// index past the end gives the caller's default (or a shared null value), so a
// loader can walk a tree without checking every step.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;
using ValueBytes = std::vector<std::uint8_t>;

class Value {
public:
    enum class Type { Null, Bool, Int, Double, String, Array, Dict, Data, Date };

    Value() = default;
    Value(bool b) : v_(b) {}
    template <std::integral I>
    requires(!std::same_as<I, bool>) Value(I i) : v_(static_cast<std::int64_t>(i)) {}
    Value(double d) : v_(d) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(ValueVector a) : v_(std::move(a)) {}
    Value(ValueMap m) : v_(std::move(m)) {}
    Value(ValueBytes bytes) : v_(std::move(bytes)) {}
    // A plist date, kept as its text ("2024-05-01T12:00:00Z").
    static Value date(std::string text);

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInt() const { return type() == Type::Int; }
    bool isDouble() const { return type() == Type::Double; }
    bool isNumber() const { return isInt() || isDouble(); }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isDict() const { return type() == Type::Dict; }
    bool isData() const { return type() == Type::Data; }
    bool isDate() const { return type() == Type::Date; }

    bool asBool(bool def = false) const;
    std::int64_t asInt(std::int64_t def = 0) const;
    double asDouble(double def = 0.0) const;  // an Int converts
    std::string asString(const std::string& def = {}) const;
    std::string asDate(const std::string& def = {}) const;
    // Wrong types give a shared empty container.
    const ValueVector& asArray() const;
    const ValueMap& asDict() const;
    const ValueBytes& asData() const;

    // Dict lookup and array index; a shared null value when absent.
    const Value& operator[](const std::string& key) const;
    const Value& operator[](std::size_t index) const;
    std::size_t size() const;  // elements of an array or dict, else 0
    bool has(const std::string& key) const;

    bool getBool(const std::string& key, bool def = false) const { return (*this)[key].asBool(def); }
    std::int64_t getInt(const std::string& key, std::int64_t def = 0) const { return (*this)[key].asInt(def); }
    double getDouble(const std::string& key, double def = 0.0) const { return (*this)[key].asDouble(def); }
    std::string getString(const std::string& key, const std::string& def = {}) const {
        return (*this)[key].asString(def);
    }

    bool operator==(const Value& other) const = default;

    // The shared null value that failed lookups return.
    static const Value& null();

private:
    struct DateText {
        std::string text;
        bool operator==(const DateText&) const = default;
    };
    // The order matches Type.
    std::variant<std::monostate, bool, std::int64_t, double, std::string, ValueVector, ValueMap, ValueBytes, DateText>
        v_;
};

}  // namespace engine
