/*
 * Loads one JSON document into m_root and reads text, numbers and random words from it.
 * openCharacterData() tries two places through openJsonFile(). The getters check the root's type
 * on each call, so before a successful open, or with a root that is no dictionary, they give "" or
 * 0. The static parsers leave m_root alone and hand on what pk::JsonReader returns.
 */
#include "game/care/JsonUtil.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Random.h"
#include "engine/base/String.h"
#include "engine/io/FileUtils.h"
#include "engine/io/JsonReader.h"

#include <cstdlib>
#include <vector>

bool JsonUtil::openJsonFile(const std::string& path) {
    // Cleared before the lookup, so the early return cannot leave the previous document readable.
    m_root.reset();
    pk::FileUtils* files = pk::FileUtils::sharedFileUtils();
    if (files->fullPathForFilename(path).empty()) {
        return false;
    }
    m_root = pk::JsonReader::parse(files->getStringFromFile(path), path);
    return m_root != nullptr;
}

bool JsonUtil::openCharacterData() {
    const std::string downloaded = pk::FileUtils::sharedFileUtils()->getWritablePath() + kCharacterDataFile;
    // The packaged file is tried when the download is absent and also when it fails to parse.
    return openJsonFile(downloaded) || openJsonFile(kCharacterDataFile);
}

std::string JsonUtil::getString(const std::string& key) const {
    // The cast gives nullptr for a null root as well as for one of another type, so one test
    // covers both.
    auto* root = dynamic_cast<pk::Dictionary*>(m_root.get());
    return root ? root->stringValue(key) : "";
}

int JsonUtil::getInteger(const std::string& key) const {
    // strtol stops at the first character that is no digit, so "12abc" reads as 12.
    return static_cast<int>(std::strtol(getString(key).c_str(), nullptr, 10));
}

std::string JsonUtil::getLuckWord(int rank) const {
    auto* root = dynamic_cast<pk::Dictionary*>(m_root.get());
    pk::Dictionary* words = root ? root->dictionaryForKey(kLuckWordKey) : nullptr;
    // The rank is looked up by its decimal text; an unknown rank passes nullptr on, which
    // randomWord() answers with "".
    return randomWord(words ? words->objectForKey(std::to_string(rank)) : nullptr);
}

std::string JsonUtil::getGrumboSpeakWord(int /*stage*/) const {
    auto* root = dynamic_cast<pk::Dictionary*>(m_root.get());
    return randomWord(root ? root->objectForKey(kSpeakKey) : nullptr);
}

std::string JsonUtil::randomWord(const pk::Value* list) {
    const auto* array = dynamic_cast<const pk::Array*>(list);
    if (!array) {
        return "";
    }
    // Strings are gathered first so the draw counts only usable items: three strings and a number
    // give a pick among three.
    std::vector<const pk::String*> words;
    for (const pk::RefPtr<pk::Value>& item : *array) {
        if (const auto* word = dynamic_cast<const pk::String*>(item.get())) {
            words.push_back(word);
        }
    }
    if (words.empty()) {
        return "";
    }
    // The empty check above keeps this remainder from dividing by 0.
    return words[static_cast<std::size_t>(pk::Random::lrand48()) % words.size()]->value();
}

pk::Value* JsonUtil::parseValue(std::string_view text) {
    return pk::JsonReader::parse(text);
}

pk::Dictionary* JsonUtil::parseObject(std::string_view text) {
    return pk::JsonReader::dictionaryWithString(text);
}

pk::Array* JsonUtil::parseArray(std::string_view text) {
    return pk::JsonReader::arrayWithString(text);
}

pk::Value* JsonUtil::dictionaryWithJson(const std::string& name, std::string_view text) {
    pk::Value* value = parseValue(text);
    // Malformed text returns nullptr even when a name is given, never a dictionary holding a null
    // entry.
    if (!value || name.empty()) {
        return value;
    }
    pk::Dictionary* wrapped = pk::Dictionary::create();
    wrapped->setObject(value, name);
    return wrapped;
}

pk::Value* JsonUtil::JSONObjectWithString(const std::string& text) {
    return parseValue(text);
}
