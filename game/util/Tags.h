#pragma once

#include <type_traits>

// Tags, depths and action tags are scoped enums, one block per screen; the engine takes them as
// plain numbers.
template <typename E>
requires std::is_enum_v<E>
constexpr int asInt(E value) {
    return static_cast<int>(value);
}
