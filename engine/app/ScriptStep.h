#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pk {

// One line of an input script: the verb and its argument words. The verb table checks the
// arguments when the script is read, so the typed accessors below never see a malformed word.
struct ScriptStep {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;

    // A missing or malformed argument (a verb whose table entry and code disagree) reads as 0
    // or "" rather than throwing out of the run.
    double number(std::size_t index) const;
    std::int64_t integer(std::size_t index) const;
    const std::string& word(std::size_t index) const;

    // Finite decimal numbers only ("1", "-2.5", "+3", "1e3"); no inf, nan or hex.
    static bool parseNumber(std::string_view text, double& out);
    // Whole numbers with an optional sign ("+3600", "-60", "7").
    static bool parseInteger(std::string_view text, std::int64_t& out);
};

} // namespace pk
