#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"

#include <map>
#include <string>
#include <vector>

namespace pk {

class Array;
class String;

// String-keyed values, kept in byte-wise ascending key order ("10" sorts before "9"): readers
// that need another order (numeric seed keys) sort the keys themselves.
class Dictionary : public Value {
public:
    static Dictionary* create();

    Type type() const override { return Type::Dictionary; }
    std::size_t count() const { return m_items.size(); }
    // nullptr when the key is absent.
    Value* objectForKey(const std::string& key) const;
    void setObject(Value* value, const std::string& key);
    void removeObjectForKey(const std::string& key) { m_items.erase(key); }
    std::vector<std::string> allKeys() const;

    // Typed views; nullptr when absent or of another type.
    String* stringForKey(const std::string& key) const;
    Array* arrayForKey(const std::string& key) const;
    Dictionary* dictionaryForKey(const std::string& key) const;
    // Readings with a fallback when the key is absent.
    std::string stringValue(const std::string& key, const std::string& fallback = {}) const;
    int intValue(const std::string& key, int fallback = 0) const;
    double doubleValue(const std::string& key, double fallback = 0.0) const;
    bool boolValue(const std::string& key, bool fallback = false) const;

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    Dictionary() = default;
    std::map<std::string, RefPtr<Value>> m_items;
};

} // namespace pk
