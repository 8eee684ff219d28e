/*
 * Converts a tree of value objects into libplist nodes, serialises those to XML and saves the
 * text. toNode walks the tree recursively and hands each finished node to its parent container; a
 * null from a nested item cancels the whole conversion. toXml reports that as an empty string,
 * which writeToFile takes as failure.
 */
#include "engine/io/PlistWriter.h"

#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Float.h"
#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"

#include <plist/plist.h>

#include <cstdint>
#include <memory>

namespace pk {

namespace {

struct PlistDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// nullptr when the tree nests too deeply (a container holding itself would never end).
plist_t toNode(const Value* value, int depth) {
    switch (value->type()) {
    case Value::Type::String:
        return plist_new_string(static_cast<const String*>(value)->value().c_str());
    case Value::Type::Integer:
        return plist_new_uint(static_cast<std::uint64_t>(static_cast<const Integer*>(value)->value()));
    case Value::Type::Float:
        return plist_new_real(static_cast<const Float*>(value)->value());
    case Value::Type::Bool:
        return plist_new_bool(static_cast<const Bool*>(value)->value() ? 1 : 0);
    case Value::Type::Array: {
        // The root is depth 0, so with a limit of 2, containers at depths 0 and 1 pass and one at
        // depth 2 is refused. Plain values are not checked.
        if (depth >= PlistReader::kMaxDepth) {
            return nullptr;
        }
        PlistPtr array(plist_new_array());
        for (const auto& item : *static_cast<const Array*>(value)) {
            plist_t node = toNode(item.get(), depth + 1);
            if (!node) {
                // Leaving early lets PlistPtr free the array together with the items already
                // appended.
                return nullptr;
            }
            // The array owns the node from here on, so it must not be freed separately.
            plist_array_append_item(array.get(), node);
        }
        return array.release();
    }
    case Value::Type::Dictionary: {
        if (depth >= PlistReader::kMaxDepth) {
            return nullptr;
        }
        PlistPtr dict(plist_new_dict());
        for (const auto& [key, item] : *static_cast<const Dictionary*>(value)) {
            plist_t node = toNode(item.get(), depth + 1);
            if (!node) {
                return nullptr;
            }
            plist_dict_set_item(dict.get(), key.c_str(), node);
        }
        // Ownership passes to the caller: a parent container, or the PlistPtr in toXml.
        return dict.release();
    }
    }
    return nullptr;
}

} // namespace

std::string PlistWriter::toXml(const Value* root) {
    if (!root) {
        return {};
    }
    PlistPtr node(toNode(root, 0));
    if (!node) {
        Log::error("PlistWriter: the values nest deeper than " + std::to_string(PlistReader::kMaxDepth) +
                   " levels");
        return {};
    }
    char* xml = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(node.get(), &xml, &length);
    std::string text = xml ? std::string(xml, length) : std::string();
    // The text has been copied by now; the buffer came from libplist and goes back through its own
    // free function.
    plist_to_xml_free(xml);
    return text;
}

bool PlistWriter::writeToFile(const Value* root, const std::string& path) {
    std::string xml = toXml(root);
    // With no text to write, an existing file at the path stays untouched.
    if (xml.empty()) {
        return false;
    }
    return FileUtils::sharedFileUtils()->writeDataToFile(xml, path);
}

} // namespace pk
