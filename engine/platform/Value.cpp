// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/Value.h"

namespace engine {

// Builds and reads the variant behind a property-list value. Each typed getter asks the variant
// for its own alternative and falls back to the default or a shared empty container. Lookups go
// through those getters, so a chain such as v["a"]["b"] ends at the shared null instead of
// failing.
Value Value::date(std::string text) {
    Value v;
    v.v_ = DateText{std::move(text)};
    return v;
}

// One static object, so the references that failed lookups return stay valid after the call.
const Value& Value::null() {
    static const Value none;
    return none;
}

bool Value::asBool(bool def) const {
    const bool* b = std::get_if<bool>(&v_);
    return b ? *b : def;
}

// A Double is not converted here: a value holding 2.0 gives the default.
std::int64_t Value::asInt(std::int64_t def) const {
    const std::int64_t* i = std::get_if<std::int64_t>(&v_);
    return i ? *i : def;
}

// The variant matches exact types only, hence the second try for an Int.
double Value::asDouble(double def) const {
    if (const double* d = std::get_if<double>(&v_)) return *d;
    if (const std::int64_t* i = std::get_if<std::int64_t>(&v_)) return static_cast<double>(*i);
    return def;
}

std::string Value::asString(const std::string& def) const {
    const std::string* s = std::get_if<std::string>(&v_);
    return s ? *s : def;
}

std::string Value::asDate(const std::string& def) const {
    const DateText* d = std::get_if<DateText>(&v_);
    return d ? d->text : def;
}

const ValueVector& Value::asArray() const {
    static const ValueVector empty;
    const ValueVector* a = std::get_if<ValueVector>(&v_);
    return a ? *a : empty;
}

const ValueMap& Value::asDict() const {
    static const ValueMap empty;
    const ValueMap* m = std::get_if<ValueMap>(&v_);
    return m ? *m : empty;
}

const ValueBytes& Value::asData() const {
    static const ValueBytes empty;
    const ValueBytes* b = std::get_if<ValueBytes>(&v_);
    return b ? *b : empty;
}

const Value& Value::operator[](const std::string& key) const {
    const ValueMap& m = asDict();
    auto it = m.find(key);
    return it == m.end() ? null() : it->second;
}

const Value& Value::operator[](std::size_t index) const {
    const ValueVector& a = asArray();
    return index < a.size() ? a[index] : null();
}

std::size_t Value::size() const {
    if (isArray()) return asArray().size();
    if (isDict()) return asDict().size();
    return 0;
}

// Tells a key stored with a null value from a missing one, which operator[] cannot.
bool Value::has(const std::string& key) const { return asDict().count(key) != 0; }

}  // namespace engine
