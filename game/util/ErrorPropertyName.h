#pragma once

#include <exception>
#include <string>

// Thrown by the name-based accessors of DateTime for a name they do not know. what() keeps the
// standard text; the offending name is carried separately.
class ErrorPropertyName : public std::exception {
public:
    explicit ErrorPropertyName(std::string name);

    const std::string& name() const { return m_name; }

private:
    std::string m_name;
};
