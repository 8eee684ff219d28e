/*
 * Takes the name by value and moves it into the exception.
 */
#include "game/util/ErrorPropertyName.h"

#include <utility>

ErrorPropertyName::ErrorPropertyName(std::string name) : m_name(std::move(name)) {}
