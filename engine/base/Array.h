#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"

#include <vector>

namespace pk {

class Dictionary;
class String;

// Ordered list of values; it retains what it holds.
class Array : public Value {
public:
    static Array* create();

    Type type() const override { return Type::Array; }
    std::size_t count() const { return m_items.size(); }
    // nullptr when out of range.
    Value* objectAtIndex(std::size_t index) const;
    void addObject(Value* value);
    void removeObjectAtIndex(std::size_t index);
    void removeAllObjects() { m_items.clear(); }

    // Typed views of an element; nullptr when absent or of another type.
    String* stringAtIndex(std::size_t index) const;
    Array* arrayAtIndex(std::size_t index) const;
    Dictionary* dictionaryAtIndex(std::size_t index) const;

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    Array() = default;
    std::vector<RefPtr<Value>> m_items;
};

} // namespace pk
