/*
 * Maps string keys to retained values, with three ways to read them: the plain value, a view that
 * demands an exact type, and a converted reading with a fallback. All of them go through
 * objectForKey, and null is never stored, so a null from it means the key is absent.
 */
#include "engine/base/Dictionary.h"

#include "engine/base/Array.h"
#include "engine/base/String.h"

namespace pk {

Dictionary* Dictionary::create() {
    auto* d = new Dictionary();
    d->autorelease();
    return d;
}

Value* Dictionary::objectForKey(const std::string& key) const {
    auto it = m_items.find(key);
    return it == m_items.end() ? nullptr : it->second.get();
}

// Replaces any value under the key. Setting null removes the key instead.
void Dictionary::setObject(Value* value, const std::string& key) {
    if (value) {
        m_items[key] = RefPtr<Value>(value);
    } else {
        m_items.erase(key);
    }
}

std::vector<std::string> Dictionary::allKeys() const {
    std::vector<std::string> keys;
    keys.reserve(m_items.size());
    for (const auto& [key, value] : m_items) {
        keys.push_back(key);
    }
    return keys;
}

String* Dictionary::stringForKey(const std::string& key) const {
    Value* v = objectForKey(key);
    // A value of another type gives null here and is not converted.
    return v && v->type() == Type::String ? static_cast<String*>(v) : nullptr;
}

Array* Dictionary::arrayForKey(const std::string& key) const {
    Value* v = objectForKey(key);
    return v && v->type() == Type::Array ? static_cast<Array*>(v) : nullptr;
}

Dictionary* Dictionary::dictionaryForKey(const std::string& key) const {
    Value* v = objectForKey(key);
    return v && v->type() == Type::Dictionary ? static_cast<Dictionary*>(v) : nullptr;
}

// The fallback covers an absent key only. A value of another type is converted by its own method,
// so a Bool holding true reads as "true" here and as 1.0 through doubleValue.
std::string Dictionary::stringValue(const std::string& key, const std::string& fallback) const {
    Value* v = objectForKey(key);
    return v ? v->asString() : fallback;
}

int Dictionary::intValue(const std::string& key, int fallback) const {
    Value* v = objectForKey(key);
    return v ? v->asInt() : fallback;
}

double Dictionary::doubleValue(const std::string& key, double fallback) const {
    Value* v = objectForKey(key);
    return v ? v->asDouble() : fallback;
}

bool Dictionary::boolValue(const std::string& key, bool fallback) const {
    Value* v = objectForKey(key);
    return v ? v->asBool() : fallback;
}

} // namespace pk
