#include "engine/io/UserDefault.h"

#include "engine/base/Bool.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/io/DamagedFile.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"
#include "engine/io/PlistWriter.h"

#include <memory>
#include <string_view>

namespace pk {

namespace {
std::unique_ptr<UserDefault>& instance() {
    static std::unique_ptr<UserDefault> shared;
    return shared;
}

// Whether `data` is the XML form the writer produces, nested no deeper than the reader takes. The
// file sits in the user's folder, so anything else (a binary list, a list nested thousands of
// levels deep, which the parsing library cannot survive) is never handed to the parser.
bool isOwnForm(std::string_view data) {
    if (data.starts_with("\xEF\xBB\xBF")) {
        data.remove_prefix(3);
    }
    std::size_t start = data.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos || data.substr(start, 5) != "<?xml") {
        return false;
    }
    int depth = 0;
    for (std::size_t at = data.find('<'); at != std::string_view::npos; at = data.find('<', at + 1)) {
        std::string_view tag = data.substr(at);
        bool opens = tag.starts_with("<dict>") || tag.starts_with("<array>");
        bool closes = tag.starts_with("</dict>") || tag.starts_with("</array>");
        depth += opens ? 1 : closes ? -1 : 0;
        if (depth > PlistReader::kMaxDepth) {
            return false;
        }
    }
    return true;
}

// Keeps an unusable file aside, so the next flush does not overwrite what the player had.
void keepAside(const std::string& path) {
    std::string error;
    std::string aside = DamagedFile::keepAside(path, Clock::now(), error);
    Log::error("UserDefault: " + path + " cannot be read; " + (aside.empty() ? error : "kept as " + aside) +
               ", using the defaults");
}
} // namespace

UserDefault* UserDefault::sharedUserDefault() {
    std::unique_ptr<UserDefault>& shared = instance();
    if (!shared) {
        shared.reset(new UserDefault(FileUtils::sharedFileUtils()->getWritablePath() + kFileName));
    }
    return shared.get();
}

void UserDefault::purge() {
    instance().reset();
}

UserDefault::UserDefault(std::string filePath) : m_filePath(std::move(filePath)) {
    FileUtils* files = FileUtils::sharedFileUtils();
    if (files->isFileExist(m_filePath)) {
        std::string data = files->getStringFromFile(m_filePath);
        if (isOwnForm(data)) {
            // The reader logs why when the file cannot be used.
            m_values = PlistReader::dictionaryWithData(data, m_filePath);
        }
        if (!m_values) {
            keepAside(m_filePath);
        }
    } else {
        Log::info("UserDefault: no settings file yet at " + m_filePath);
    }
    if (!m_values) {
        m_values = Dictionary::create();
    }
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    return m_values->stringValue(key, defaultValue);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    m_values->setObject(String::create(value), key);
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    return m_values->intValue(key, defaultValue);
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    m_values->setObject(Integer::create(value), key);
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    return m_values->boolValue(key, defaultValue);
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    m_values->setObject(Bool::create(value), key);
}

bool UserDefault::flush() {
    // The writer logs why it failed.
    return PlistWriter::writeToFile(m_values.get(), m_filePath);
}

} // namespace pk
