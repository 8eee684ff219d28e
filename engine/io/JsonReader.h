#pragma once

#include <string>
#include <string_view>

namespace pk {

class Array;
class Dictionary;
class Value;

// Reads JSON text into value objects: strings become String, every number Float, true/false
// Bool, arrays Array and objects Dictionary; null becomes nothing (skipped inside arrays and
// objects, nullptr at the root).
//
// Malformed text, a root of another kind than asked, or nesting deeper than kMaxDepth gives
// nullptr and one log line; deep input never deepens the call stack. Results are autoreleased.
class JsonReader {
public:
    static constexpr int kMaxDepth = 256;

    // `source` names the text in log lines.
    static Value* parse(std::string_view text, const std::string& source = "text");
    static Dictionary* dictionaryWithString(std::string_view text, const std::string& source = "text");
    static Array* arrayWithString(std::string_view text, const std::string& source = "text");

    // Looked up through FileUtils.
    static Value* valueWithContentsOfFile(const std::string& name);
    static Dictionary* dictionaryWithContentsOfFile(const std::string& name);
};

} // namespace pk
