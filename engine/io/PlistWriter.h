#pragma once

#include <string>

namespace pk {

class Value;

// Writes value objects as an XML property list, the inverse of PlistReader (a String is always
// written as <string>, so dates and data read as text stay text).
class PlistWriter {
public:
    // The XML text; "" when `root` is null or nests deeper than PlistReader accepts.
    static std::string toXml(const Value* root);
    // Writes the XML atomically to the absolute `path`; false (with a log line) on failure.
    static bool writeToFile(const Value* root, const std::string& path);
};

} // namespace pk
