/*
 * Text runs through nlohmann's event parser into a Builder, which attaches each value to the
 * innermost open container; a value outside any container becomes the root. parse() turns the
 * outcome into that root or a logged nullptr, and the typed entry points then check the root's
 * kind. File reads resolve the name first and parse what the full path holds.
 */
#include "engine/io/JsonReader.h"

#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Float.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/io/FileUtils.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace pk {

namespace {

using json = nlohmann::json;

// Builds the values while nlohmann's event parser walks the text; the open containers are kept
// on an explicit stack, so nesting costs heap, not call depth.
class Builder : public nlohmann::json_sax<json> {
public:
    // Still null after a successful parse when the whole text is just null.
    Value* root = nullptr;
    bool tooDeep = false;
    std::string error;

    // Adds nothing but lets the parse go on, so [1,null,2] becomes an array of two elements and
    // later ones move up.
    bool null() override { return true; }
    bool boolean(bool value) override { return add(Bool::create(value)); }
    // Going through double keeps integers exact up to 2^53; 9007199254740993 becomes
    // 9007199254740992.
    bool number_integer(number_integer_t value) override {
        return add(Float::create(static_cast<double>(value)));
    }
    bool number_unsigned(number_unsigned_t value) override {
        return add(Float::create(static_cast<double>(value)));
    }
    bool number_float(number_float_t value, const string_t&) override { return add(Float::create(value)); }
    bool string(string_t& value) override { return add(String::create(std::move(value))); }
    bool binary(binary_t&) override { return true; }

    bool start_object(std::size_t) override { return open(Dictionary::create()); }
    bool key(string_t& value) override {
        // The name waits in the slot of the innermost open object until its value arrives. An
        // object nested as that value has its own slot, so its names do not disturb this one.
        m_keys.back() = std::move(value);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Array::create()); }
    bool end_array() override { return close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        error = e.what();
        return false;
    }

private:
    bool add(Value* value) {
        if (m_stack.empty()) {
            root = value;
            return true;
        }
        Value* parent = m_stack.back();
        if (parent->type() == Value::Type::Array) {
            static_cast<Array*>(parent)->addObject(value);
        } else {
            static_cast<Dictionary*>(parent)->setObject(value, m_keys.back());
        }
        return true;
    }
    bool open(Value* container) {
        // Checked before the container is attached, with one stack entry for each open level: 256
        // nested arrays pass, and the 257th stops the parse by returning false.
        if (m_stack.size() >= static_cast<std::size_t>(JsonReader::kMaxDepth)) {
            tooDeep = true;
            return false;
        }
        // Must precede the push, since add() takes the top of the stack as the parent.
        add(container);
        m_stack.push_back(container);
        // Arrays get a slot too, though they never use it, so both stacks keep the same height and
        // close() can pop them together.
        m_keys.emplace_back();
        return true;
    }
    bool close() {
        m_stack.pop_back();
        m_keys.pop_back();
        return true;
    }

    std::vector<Value*> m_stack;
    std::vector<std::string> m_keys;
};

template <class T> T* ofType(Value* value, Value::Type type, const std::string& source, const char* kind) {
    // Passed on without another log line, because parse() or readFile() has already logged the
    // reason.
    if (!value) {
        return nullptr;
    }
    if (value->type() != type) {
        Log::error("JsonReader: " + source + " does not hold " + kind + " at its root");
        return nullptr;
    }
    return static_cast<T*>(value);
}

Value* readFile(const std::string& name, std::string& source) {
    source = name;
    std::string path = FileUtils::sharedFileUtils()->fullPathForFilename(name);
    if (path.empty()) {
        Log::error("JsonReader: cannot find " + name);
        return nullptr;
    }
    // From here on the caller's messages name the file that was found rather than the name asked
    // for.
    source = path;
    return JsonReader::parse(FileUtils::sharedFileUtils()->getStringFromFile(path), path);
}

} // namespace

Value* JsonReader::parse(std::string_view text, const std::string& source) {
    Builder builder;
    bool ok = false;
    try {
        ok = json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& e) {
        builder.error = e.what();
    }
    // Tested before `ok`: a depth stop also makes the parse return false, but leaves no error text
    // to show.
    if (builder.tooDeep) {
        Log::error("JsonReader: " + source + " nests deeper than " + std::to_string(kMaxDepth) + " levels");
        return nullptr;
    }
    if (!ok) {
        Log::error("JsonReader: " + source + " is not valid JSON: " + builder.error);
        return nullptr;
    }
    if (!builder.root) {
        Log::debug("JsonReader: " + source + " holds only null");
    }
    return builder.root;
}

Dictionary* JsonReader::dictionaryWithString(std::string_view text, const std::string& source) {
    return ofType<Dictionary>(parse(text, source), Value::Type::Dictionary, source, "an object");
}

Array* JsonReader::arrayWithString(std::string_view text, const std::string& source) {
    return ofType<Array>(parse(text, source), Value::Type::Array, source, "an array");
}

Value* JsonReader::valueWithContentsOfFile(const std::string& name) {
    std::string source;
    return readFile(name, source);
}

Dictionary* JsonReader::dictionaryWithContentsOfFile(const std::string& name) {
    std::string source;
    Value* value = readFile(name, source);
    return ofType<Dictionary>(value, Value::Type::Dictionary, source, "an object");
}

} // namespace pk
