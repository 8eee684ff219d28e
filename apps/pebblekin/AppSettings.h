#pragma once

#include <functional>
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
    // Whether `key` is unset or holds one of flag()'s values.
    bool isFlag(const std::string& key) const;
    // Where `key` was last set, for messages: "FILE:LINE", or "--set" for the command line.
    std::string where(const std::string& key) const;
    // A value from the command line (--set), which wins over the file.
    void set(const std::string& key, const std::string& value) {
        m_values[key] = value;
        m_lines[key] = 0;
    }

    // Warns once per key that `isKnown` does not know, naming where it was set ("FILE:LINE" or
    // "--set"), so a typo such as "netwrok" does not go unnoticed. The keys stay ignored.
    void warnUnknownKeys(const std::function<bool(const std::string&)>& isKnown) const;

    const std::map<std::string, std::string>& values() const { return m_values; }

private:
    std::map<std::string, std::string> m_values;
    // Where each key was last set: its line in the file, 0 for the command line.
    std::map<std::string, int> m_lines;
    std::string m_origin;
};

} // namespace app
