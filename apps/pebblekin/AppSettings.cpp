/*
 * Parses "key = value" text into m_values and notes in m_lines which line each key came from, so
 * that later complaints can name the place through where(). Parsing judges only the shape of a
 * line; whether a key is known or its value makes sense is settled afterwards by warnUnknownKeys,
 * isFlag and the callers. Readers never fail: they return the caller's fallback instead.
 */
#include "apps/pebblekin/AppSettings.h"

#include "engine/app/ScriptVerbs.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace app {

namespace {

std::string trimmed(const std::string& text) {
    auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    auto begin = std::find_if_not(text.begin(), text.end(), isSpace);
    // The backward search stops at `begin`, so blank text yields an empty range. isspace also
    // covers '\r', which getline leaves on lines ending in CRLF.
    auto end = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(begin), isSpace).base();
    return std::string(begin, end);
}

bool validKey(const std::string& key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '.' || c == '-';
    });
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

bool AppSettings::load(const std::string& path, std::string& error) {
    // Cleared before the read, so even a failed load drops earlier values. Overrides must
    // therefore be set after loading, as AppMain does.
    m_values.clear();
    m_lines.clear();
    std::string text;
    if (!pk::FileUtils::readFile(path, text)) {
        error = "cannot read settings file '" + path + "'";
        return false;
    }
    parse(text, path);
    return true;
}

void AppSettings::parse(const std::string& text, const std::string& origin) {
    m_origin = origin;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // A UTF-8 byte order mark would otherwise stick to the first key.
        if (number == 1 && line.starts_with("\xEF\xBB\xBF")) {
            line.erase(0, 3);
        }
        std::string content = trimmed(line);
        if (content.empty() || content.front() == '#') {
            continue;
        }
        // Only the first '=' splits, so "u = h?a=1" keeps "h?a=1" as its value. A line without one
        // gets an empty key, which validKey refuses before eq + 1 is used.
        auto eq = content.find('=');
        std::string key = eq == std::string::npos ? std::string() : trimmed(content.substr(0, eq));
        // The line itself may hold a secret, so the warning names only the place.
        if (!validKey(key)) {
            pk::Log::warning(origin + ":" + std::to_string(number) + ": not a 'key = value' line, skipped");
            continue;
        }
        // A repeated key takes its last value, and the line number moves with it.
        m_values[key] = trimmed(content.substr(eq + 1));
        m_lines[key] = number;
    }
}

void AppSettings::warnUnknownKeys(const std::function<bool(const std::string&)>& isKnown) const {
    for (const auto& [key, line] : m_lines) {
        if (isKnown(key)) {
            continue;
        }
        pk::Log::warning(where(key) + ": unknown setting " + pk::ScriptVerbs::quoted(key) + ", ignored");
    }
}

std::string AppSettings::where(const std::string& key) const {
    auto it = m_lines.find(key);
    if (it == m_lines.end() || it->second == 0) {
        return "--set";
    }
    return m_origin + ":" + std::to_string(it->second);
}

std::string AppSettings::get(const std::string& key, const std::string& fallback) const {
    auto it = m_values.find(key);
    // The fallback is for absent keys only: "key =" gives an empty string.
    return it == m_values.end() ? fallback : it->second;
}

namespace {

// 1 for yes, 0 for no, -1 for anything else.
int flagValue(const std::string& text) {
    std::string value = lowered(text);
    if (value == "1" || value == "true" || value == "yes" || value == "on") {
        return 1;
    }
    if (value == "0" || value == "false" || value == "no" || value == "off") {
        return 0;
    }
    return -1;
}

} // namespace

// Absent keys and unusable text both end as -1 and give the fallback, so a typo passes silently
// unless isFlag is asked first.
bool AppSettings::flag(const std::string& key, bool fallback) const {
    auto it = m_values.find(key);
    int value = it == m_values.end() ? -1 : flagValue(it->second);
    return value < 0 ? fallback : value == 1;
}

// An absent key counts as fine, but "debug =" does not, as empty text is none of the accepted
// words.
bool AppSettings::isFlag(const std::string& key) const {
    auto it = m_values.find(key);
    return it == m_values.end() || flagValue(it->second) >= 0;
}

} // namespace app
