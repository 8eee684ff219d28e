#pragma once

#include "engine/base/RefPtr.h"

#include <string>

namespace pk {

class Dictionary;

// Persistent key-value settings kept in "UserDefault.xml" in the writable folder, an XML
// property list with one dictionary at its root: strings as <string>, integers as <integer>,
// booleans as <true/>/<false/>. Values read across kinds the way value objects convert
// ("12" reads as the integer 12).
//
// Setters change memory only; flush() writes the file atomically, so a crash or a failed write
// leaves the previous file intact. A missing file reads as empty. A file in any other form than
// the XML one written here (a binary list, one nested too deeply), or one that cannot be read, is
// kept aside as "UserDefault.xml.damaged-DATE" with one log line and reads as empty.
class UserDefault {
public:
    static constexpr const char* kFileName = "UserDefault.xml";

    static UserDefault* sharedUserDefault();
    // Drops the loaded settings without writing them; the next sharedUserDefault() reads the
    // file again from the writable folder of that moment.
    static void purge();

    std::string getStringForKey(const std::string& key, const std::string& defaultValue = {}) const;
    void setStringForKey(const std::string& key, const std::string& value);
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    void setIntegerForKey(const std::string& key, int value);
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    void setBoolForKey(const std::string& key, bool value);

    // True when the file now holds every value.
    bool flush();
    const std::string& getFilePath() const { return m_filePath; }

private:
    explicit UserDefault(std::string filePath);

    std::string m_filePath;
    RefPtr<Dictionary> m_values;
};

} // namespace pk
