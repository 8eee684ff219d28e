#pragma once

#include <map>
#include <string>

namespace app {

// The start-up settings (host names, the API key, the maker's page addresses, the debug flag),
// read from a small text file and handed to the game. One "key = value" per line; lines starting
// with '#' and blank lines are skipped; spaces around key and value are trimmed; the last of two
// equal keys wins. Values are never written to the log: some are secrets.
class AppSettings {
public:
    static constexpr const char* kFileName = "settings.conf";

    // Reads `path`. A missing or unreadable file returns false (with `error`) and leaves the
    // settings empty; a malformed line is skipped with a warning naming only its line number.
    bool load(const std::string& path, std::string& error);
    // Reads settings text; `origin` names it in warnings.
    void parse(const std::string& text, const std::string& origin);

    bool has(const std::string& key) const { return m_values.count(key) > 0; }
    std::string get(const std::string& key, const std::string& fallback = "") const;
    // "1", "true", "yes", "on" and "0", "false", "no", "off" (any case); else `fallback`.
    bool flag(const std::string& key, bool fallback = false) const;
    void set(const std::string& key, const std::string& value) { m_values[key] = value; }

    const std::map<std::string, std::string>& values() const { return m_values; }

private:
    std::map<std::string, std::string> m_values;
};

} // namespace app
