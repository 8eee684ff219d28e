/*
 * Keeps an ordered list of retained values with bounds-checked access. Null is never stored, so a
 * null from objectAtIndex means the index was out of range.
 */
#include "engine/base/Array.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

namespace pk {

// The new array is autoreleased, so a caller that keeps it must retain it.
Array* Array::create() {
    auto* a = new Array();
    a->autorelease();
    return a;
}

Value* Array::objectAtIndex(std::size_t index) const {
    return index < m_items.size() ? m_items[index].get() : nullptr;
}

void Array::addObject(Value* value) {
    if (value) {
        m_items.emplace_back(value);
    }
}

void Array::removeObjectAtIndex(std::size_t index) {
    // An index out of range is ignored; a valid one moves later elements down by one.
    if (index < m_items.size()) {
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

String* Array::stringAtIndex(std::size_t index) const {
    Value* v = objectAtIndex(index);
    // The type test is what makes the static_cast valid.
    return v && v->type() == Type::String ? static_cast<String*>(v) : nullptr;
}

Array* Array::arrayAtIndex(std::size_t index) const {
    Value* v = objectAtIndex(index);
    return v && v->type() == Type::Array ? static_cast<Array*>(v) : nullptr;
}

Dictionary* Array::dictionaryAtIndex(std::size_t index) const {
    Value* v = objectAtIndex(index);
    return v && v->type() == Type::Dictionary ? static_cast<Dictionary*>(v) : nullptr;
}

} // namespace pk
