#pragma once

#include "engine/Forward.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"

#include <string>
#include <string_view>

// One parsed JSON document, and the readings the game takes from the character data: Grumbo's
// random talk and the login bonus's luck words. Readings of a missing, empty or mistyped member
// are "" (never an error), and the random picks draw from the engine's 48-bit generator.
class JsonUtil {
public:
    static constexpr const char* kCharacterDataFile = "grumboData.json";
    static constexpr const char* kSpeakKey = "gruSpeak";
    static constexpr const char* kLuckWordKey = "LuckWord";

    // Reads and parses the whole file (looked up through the search paths); true when a root
    // was parsed. A failed open keeps no root.
    bool openJsonFile(const std::string& path);
    // The downloaded copy in the writable folder first, else the packaged one.
    bool openCharacterData();

    // The root member as text, "" when there is none.
    std::string getString(const std::string& key) const;
    // getString read as a decimal number, 0 when it is not one.
    int getInteger(const std::string& key) const;
    // A random word of the rank's list ("1" to "7").
    std::string getLuckWord(int rank) const;
    // A random word of Grumbo's talk; the stage does not change the pick.
    std::string getGrumboSpeakWord(int stage) const;

    pk::Value* root() const { return m_root.get(); }

    // JSON text to the engine's value objects (autoreleased; nullptr for malformed text or a
    // root of another kind).
    static pk::Value* parseValue(std::string_view text);
    static pk::Dictionary* parseObject(std::string_view text);
    static pk::Array* parseArray(std::string_view text);
    // The converted text, wrapped in a one-entry dictionary under `name` when a name is given.
    static pk::Value* dictionaryWithJson(const std::string& name, std::string_view text);
    static pk::Value* JSONObjectWithString(const std::string& text);

    // A random string item of the list; "" when the value is missing, not an array, or holds no
    // string. Items of other kinds are passed over.
    static std::string randomWord(const pk::Value* list);

private:
    pk::RefPtr<pk::Value> m_root;
};
