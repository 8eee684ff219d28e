/*
 * Turns property-list bytes into the engine's value objects by way of a libplist tree. The file
 * methods go through read(), which finds and loads the file and hands its text to valueWithData();
 * there parse() builds the tree, convert() walks it recursively, and the tree is freed on return.
 * The typed methods pass the result through ofType(), which checks the root's kind. Failures are
 * logged where they are found and travel on as nullptr, so later steps stay silent about them.
 */
#include "engine/io/PlistReader.h"

#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Calendar.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Float.h"
#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/io/FileUtils.h"

#include <plist/plist.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>

namespace pk {

namespace {

// Seconds between the Unix epoch and the property-list epoch (2001-01-01T00:00:00Z).
constexpr std::int64_t kPlistEpoch = 978307200;

// plist_t is a plain pointer to void, hence the unique_ptr<void> below. Freeing the root frees the
// whole tree, so nodes reached from it must not be freed on their own.
struct PlistDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// Packs three bytes into 24 bits and emits four 6-bit digits, with "=" for missing bytes. "Ma" is
// 0x4D, 0x61, so chunk is 0x4D6100, the digits are 19, 22 and 4, and the result is "TWE=". The
// unsigned casts keep bytes from 0x80 up from spreading sign bits over the chunk.
std::string base64(const char* data, std::uint64_t size) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((size + 2) / 3 * 4);
    for (std::uint64_t i = 0; i < size; i += 3) {
        std::uint32_t chunk = static_cast<unsigned char>(data[i]) << 16;
        if (i + 1 < size) {
            chunk |= static_cast<unsigned char>(data[i + 1]) << 8;
        }
        if (i + 2 < size) {
            chunk |= static_cast<unsigned char>(data[i + 2]);
        }
        out += alphabet[(chunk >> 18) & 63];
        out += alphabet[(chunk >> 12) & 63];
        out += i + 1 < size ? alphabet[(chunk >> 6) & 63] : '=';
        out += i + 2 < size ? alphabet[chunk & 63] : '=';
    }
    return out;
}

// The node counts seconds from 2001: 389102400 plus the epoch offset is 1367409600, or
// "2013-05-01T12:00:00Z". The sum is made in 64 bits because it can exceed 32. Microseconds are
// dropped, and the text is empty if utcFields() returns false.
std::string dateText(plist_t node) {
    std::int32_t seconds = 0;
    std::int32_t micros = 0;
    plist_get_date_val(node, &seconds, &micros);
    std::tm utc{};
    char buffer[32] = "";
    if (Calendar::utcFields(kPlistEpoch + std::int64_t{seconds}, utc)) {
        std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &utc);
    }
    return buffer;
}

// Depth-limited conversion; nullptr when the limit is passed anywhere below `node`.
Value* convert(plist_t node, int depth, bool& tooDeep) {
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        std::uint8_t flag = 0;
        plist_get_bool_val(node, &flag);
        return Bool::create(flag != 0);
    }
    case PLIST_UINT: {
        std::uint64_t value = 0;
        plist_get_uint_val(node, &value);
        return Integer::create(static_cast<long long>(value)); // negative integers come back signed
    }
    case PLIST_UID: {
        std::uint64_t value = 0;
        plist_get_uid_val(node, &value);
        return Integer::create(static_cast<long long>(value));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return Float::create(value);
    }
    case PLIST_STRING:
    case PLIST_KEY: {
        std::uint64_t length = 0;
        // The pointer belongs to the node, so the text is copied, by length rather than up to a
        // NUL.
        const char* text = plist_get_string_ptr(node, &length);
        return String::create(text ? std::string(text, length) : std::string());
    }
    case PLIST_DATE:
        return String::create(dateText(node));
    case PLIST_DATA: {
        std::uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        return String::create(bytes ? base64(bytes, length) : std::string());
    }
    case PLIST_ARRAY: {
        // The root has depth 0, so containers at depths 0 to 255 pass and one at 256 is refused.
        // Scalars are not tested and may sit inside the deepest container.
        if (depth >= PlistReader::kMaxDepth) {
            tooDeep = true;
            return nullptr;
        }
        Array* array = Array::create();
        std::uint32_t count = plist_array_get_size(node);
        for (std::uint32_t i = 0; i < count; ++i) {
            Value* item = convert(plist_array_get_item(node, i), depth + 1, tooDeep);
            if (tooDeep) {
                return nullptr;
            }
            // An item without a value is skipped, which moves the following items down one index.
            if (item) {
                array->addObject(item);
            }
        }
        return array;
    }
    case PLIST_DICT: {
        if (depth >= PlistReader::kMaxDepth) {
            tooDeep = true;
            return nullptr;
        }
        Dictionary* dictionary = Dictionary::create();
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        for (;;) {
            char* key = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, it, &key, &item);
            // A null item marks the end of the dictionary. Items belong to the tree, but each key
            // is a copy that must be freed on every way out of the loop.
            if (!item) {
                std::free(key);
                break;
            }
            Value* value = convert(item, depth + 1, tooDeep);
            // Breaks instead of returning, so the iterator is freed below before nullptr goes up.
            if (tooDeep) {
                std::free(key);
                break;
            }
            if (value && key) {
                dictionary->setObject(value, key);
            }
            std::free(key);
        }
        std::free(it);
        return tooDeep ? nullptr : dictionary;
    }
    case PLIST_NONE:
        break;
    }
    return nullptr;
}

// `source` starts as the name asked for and becomes the full path once the file is found, so the
// caller's own log line can name the actual file.
Value* read(const std::string& name, std::string& source) {
    source = name;
    std::string path = FileUtils::sharedFileUtils()->fullPathForFilename(name);
    if (path.empty()) {
        Log::error("PlistReader: cannot find " + name);
        return nullptr;
    }
    std::string data = FileUtils::sharedFileUtils()->getStringFromFile(path);
    source = path;
    return PlistReader::valueWithData(data, path);
}

// Null passes without a log line because the cause was logged earlier. The type() comparison is
// what makes the static_cast valid, so `type` and `T` must name the same class.
template <class T> T* ofType(Value* value, Value::Type type, const std::string& source, const char* kind) {
    if (!value) {
        return nullptr;
    }
    if (value->type() != type) {
        Log::error("PlistReader: " + source + " does not hold " + kind + " at its root");
        return nullptr;
    }
    return static_cast<T*>(value);
}

// The library aborts the process when asked for a dictionary key that holds a NUL byte, which
// only a binary list can carry; its XML form cuts such keys at the NUL, so binary lists are read
// through it. The XML form keeps every value (a keyed archive's UIDs aside, which come back as
// {"CF$UID": n} dictionaries; the game reads no archives).
plist_t parse(std::string_view data) {
    plist_t root = nullptr;
    // The library takes 32-bit sizes; a longer input would be cut short by the cast below.
    if (data.empty() || data.size() > std::numeric_limits<std::uint32_t>::max()) {
        return nullptr;
    }
    auto size = static_cast<std::uint32_t>(data.size());
    if (!plist_is_binary(data.data(), size)) {
        plist_from_xml(data.data(), size, &root);
        return root;
    }
    plist_from_bin(data.data(), size, &root);
    // Frees the binary tree on return. The tree read back from XML is separate, and the caller
    // owns it.
    PlistPtr binary(root);
    if (!root) {
        return nullptr;
    }
    char* xml = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    plist_t fromXml = nullptr;
    // If no XML was produced, fromXml stays null and the caller reports the list as invalid.
    if (xml) {
        plist_from_xml(xml, length, &fromXml);
        plist_to_xml_free(xml);
    }
    return fromXml;
}

} // namespace

Value* PlistReader::valueWithData(std::string_view data, const std::string& source) {
    plist_t root = parse(data);
    PlistPtr owner(root);
    if (!root) {
        Log::error("PlistReader: " + source + " is not a valid property list");
        return nullptr;
    }
    bool tooDeep = false;
    Value* value = convert(root, 0, tooDeep);
    // Tested before the null check, since a list that is too deep also gives null and would be
    // logged twice.
    if (tooDeep) {
        Log::error("PlistReader: " + source + " nests deeper than " + std::to_string(kMaxDepth) + " levels");
        return nullptr;
    }
    if (!value) {
        Log::error("PlistReader: " + source + " holds no value");
    }
    return value;
}

Dictionary* PlistReader::dictionaryWithData(std::string_view data, const std::string& source) {
    return ofType<Dictionary>(valueWithData(data, source), Value::Type::Dictionary, source, "a dictionary");
}

Array* PlistReader::arrayWithData(std::string_view data, const std::string& source) {
    return ofType<Array>(valueWithData(data, source), Value::Type::Array, source, "an array");
}

Value* PlistReader::valueWithContentsOfFile(const std::string& name) {
    std::string source;
    return read(name, source);
}

Dictionary* PlistReader::dictionaryWithContentsOfFile(const std::string& name) {
    std::string source;
    Value* value = read(name, source);
    return ofType<Dictionary>(value, Value::Type::Dictionary, source, "a dictionary");
}

Array* PlistReader::arrayWithContentsOfFile(const std::string& name) {
    std::string source;
    Value* value = read(name, source);
    return ofType<Array>(value, Value::Type::Array, source, "an array");
}

} // namespace pk
