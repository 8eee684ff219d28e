#include "engine/io/UserDefault.h"

#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"
#include "engine/io/PlistWriter.h"

#include <memory>

namespace pk {

namespace {
std::unique_ptr<UserDefault>& instance() {
    static std::unique_ptr<UserDefault> shared;
    return shared;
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
        // The reader logs the one line when the file cannot be used.
        m_values = PlistReader::dictionaryWithData(files->getStringFromFile(m_filePath), m_filePath);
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
