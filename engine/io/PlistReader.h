#pragma once

#include <string>
#include <string_view>

namespace pk {

class Array;
class Dictionary;
class Value;

// Reads XML and binary property lists into value objects: <dict> becomes Dictionary, <array>
// Array, <string> String, <integer> Integer, <real> Float, <true/>/<false/> Bool, <date> a String
// in the XML form ("2013-05-01T12:00:00Z", UTC) and <data> a String holding its base64 text.
//
// Files are looked up through FileUtils. A missing, malformed or too deeply nested list, or one
// whose root is of another kind than asked, gives nullptr and one log line. Results are
// autoreleased.
class PlistReader {
public:
    // Containers nested deeper than this are refused.
    static constexpr int kMaxDepth = 256;

    static Dictionary* dictionaryWithContentsOfFile(const std::string& name);
    static Array* arrayWithContentsOfFile(const std::string& name);
    static Value* valueWithContentsOfFile(const std::string& name);

    // `source` names the data in log lines.
    static Dictionary* dictionaryWithData(std::string_view data, const std::string& source = "data");
    static Array* arrayWithData(std::string_view data, const std::string& source = "data");
    static Value* valueWithData(std::string_view data, const std::string& source = "data");
};

} // namespace pk
