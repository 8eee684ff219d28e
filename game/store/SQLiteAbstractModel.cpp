/*
 * Holds a record's fields as rows of text and converts them to and from C++ types on access. The
 * typed setters go through registerField(), which names a slot on first use, and the getters parse
 * the text again through fieldValue(). The store builds its column lists from the same table and
 * writes loaded text straight into it, so a record must have set its fields once before it is
 * saved or filled.
 */
#include "game/store/SQLiteAbstractModel.h"

#include "engine/base/Calendar.h"
#include "game/util/Saturating.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string_view>

namespace {

constexpr std::size_t kFormatBufferSize = 102400;

// The setters' format "%lf" of a float fits a small buffer, which spares every field a large
// allocation.
template <class T> std::string shortText(const char* format, T value) {
    // The longest float under "%lf" has a sign, 39 digits, a point and six decimals, 47
    // characters, so nothing is cut.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// "%d" and "%ld" of an integer, without the cost of printf.
std::string decimalText(long long value) {
    // The longest 64-bit value takes 20 characters with its sign. to_chars writes no terminator,
    // hence the string is built from the range.
    char buffer[24];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// The string is static so that functions returning a reference have something lasting to refer to
// when a field does not exist.
const std::string& emptyText() {
    static const std::string empty;
    return empty;
}

} // namespace

// Slot 0 is the ID of every record. Its starting text "0" means not stored yet:
// insertReplaceModel() then lets the database choose the ID.
SQLiteAbstractModel::SQLiteAbstractModel() {
    registerField(0, "ID", "INTEGER", "int", "%8.8s").value = std::string(1, '0');
}

SQLiteAbstractModel::Field& SQLiteAbstractModel::registerField(int index, const char* name,
                                                               const char* sqlType, const char* tag,
                                                               const char* format) {
    if (static_cast<std::size_t>(index) >= m_fields.size()) {
        // Growing the table may move its fields, so a Field reference taken earlier must not be
        // used after registering another one.
        m_fields.resize(index + 1);
    }
    Field& field = m_fields[index];
    // An empty name marks a slot not registered yet. Later calls keep the first name, type, tag
    // and format, and just the value changes.
    if (field.name.empty()) {
        field.name = name;
        field.fieldType = sqlType;
        field.varType = tag;
        field.format = format;
    }
    return field;
}

// A field number outside the table and an unknown key both give the empty text. Keys are compared
// by content, not by pointer.
const std::string& SQLiteAbstractModel::fieldProperty(int index, const char* key) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_fields.size()) {
        return emptyText();
    }
    const Field& field = m_fields[index];
    const std::string_view name = key;
    if (name == kFieldName) {
        return field.name;
    }
    if (name == kFieldType) {
        return field.fieldType;
    }
    if (name == kVarType) {
        return field.varType;
    }
    if (name == kFormat) {
        return field.format;
    }
    if (name == kFieldValue) {
        return field.value;
    }
    return emptyText();
}

const std::string& SQLiteAbstractModel::fieldValue(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_fields.size()) {
        return emptyText();
    }
    return m_fields[index].value;
}

// Unlike the typed setters this never adds a field; a number outside the table is ignored.
void SQLiteAbstractModel::setFieldValue(int index, std::string text) {
    if (index >= 0 && static_cast<std::size_t>(index) < m_fields.size()) {
        m_fields[index].value = std::move(text);
    }
}

void SQLiteAbstractModel::setID(int id) {
    setFieldValue(0, decimalText(id));
}

std::string SQLiteAbstractModel::getFieldNames() const {
    std::string names;
    for (const Field& field : m_fields) {
        if (!names.empty()) {
            names += ", ";
        }
        names += field.name;
    }
    return names;
}

// Gives the column list for CREATE TABLE, such as "ID INTEGER PRIMARY KEY, coins INTEGER". SQLite
// treats exactly INTEGER PRIMARY KEY as its row id, which is why the row id of an insert can serve
// as the record's ID.
std::string SQLiteAbstractModel::getFieldNamesAndTypes() const {
    std::string columns;
    for (const Field& field : m_fields) {
        if (!columns.empty()) {
            columns += ", ";
        }
        columns += field.name;
        columns += " ";
        columns += field.fieldType;
        if (&field == &m_fields.front()) {
            columns += " PRIMARY KEY";
        }
    }
    return columns;
}

void SQLiteAbstractModel::showDescription() const {
    bool first = true;
    for (const Field& field : m_fields) {
        if (!first) {
            std::printf(", ");
        }
        first = false;
        std::string text = field.value;
        if (field.varType == "time_t") {
            const std::int64_t seconds = std::strtoll(text.c_str(), nullptr, 10);
            std::tm local{};
            char buffer[64];
            // Times are printed in local time; one that cannot be converted prints as blanks
            // instead of a raw number.
            if (pk::Calendar::localFields(seconds, local) &&
                std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local)) {
                text = buffer;
            } else {
                text.clear();
            }
        }
        // The format pads and cuts: under "%8.8s" the text "123456789" prints as "12345678" and
        // "42" gets six leading spaces.
        std::printf(field.format.c_str(), text.c_str());
    }
    std::printf("\n");
}

std::string SQLiteAbstractModel::stringFromValue(const char* format, ...) {
    // On the heap because of its size. When memory runs out the result is the empty text and no
    // exception is thrown.
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kFormatBufferSize]);
    if (!buffer) {
        return {};
    }
    va_list args;
    va_start(args, format);
    int written = std::vsnprintf(buffer.get(), kFormatBufferSize, format, args);
    va_end(args);
    if (written < 0) {
        return {};
    }
    // vsnprintf has ended the text inside the buffer, so a longer result arrives cut to 102399
    // characters.
    return std::string(buffer.get());
}

// The match is on the exact type: long long, short and bool fall through to TEXT.
std::string SQLiteAbstractModel::SQLVarTypeFromVar(const std::type_info& type) {
    if (type == typeid(int) || type == typeid(long)) {
        return "INTEGER";
    }
    if (type == typeid(float) || type == typeid(double)) {
        return "REAL";
    }
    return "TEXT";
}

void SQLiteAbstractModel::setIntField(int index, const char* name, int value) {
    registerField(index, name, "INTEGER", "int", "%8.8s").value = decimalText(value);
}

int SQLiteAbstractModel::getIntField(int index) const {
    const std::string& text = fieldValue(index);
    // Held to the int range: a stored value beyond it must not wrap round.
    return text.empty()
               ? 0
               : Saturating::toInt(static_cast<std::int64_t>(std::strtoll(text.c_str(), nullptr, 10)));
}

void SQLiteAbstractModel::setBoolField(int index, const char* name, bool value) {
    registerField(index, name, "TEXT", "bool", "%8.8s").value = std::string(1, value ? '1' : '0');
}

// Any other text is true, so a stored "2" reads as true as well.
bool SQLiteAbstractModel::getBoolField(int index) const {
    const std::string& text = fieldValue(index);
    return !(text.empty() || text == "0" || text == "false");
}

void SQLiteAbstractModel::setTimeField(int index, const char* name, std::int64_t value) {
    // "%lld" of a long long: "%ld" of a long would cut the time to 32 bits on 32-bit ARM.
    registerField(index, name, "INTEGER", "time_t", "%19.19s").value =
        shortText("%lld", static_cast<long long>(value));
}

std::int64_t SQLiteAbstractModel::getTimeField(int index) const {
    const std::string& text = fieldValue(index);
    return text.empty() ? 0 : static_cast<std::int64_t>(std::strtoll(text.c_str(), nullptr, 10));
}

void SQLiteAbstractModel::setFloatField(int index, const char* name, float value) {
    // "%lf" keeps six decimals: 0.1f is stored as "0.100000", and 0.0000001f becomes "0.000000"
    // and reads back as 0.
    registerField(index, name, "REAL", "float", "%8.8s").value = shortText("%lf", static_cast<double>(value));
}

float SQLiteAbstractModel::getFloatField(int index) const {
    const std::string& text = fieldValue(index);
    return text.empty() ? 0.0f : static_cast<float>(std::strtod(text.c_str(), nullptr));
}

void SQLiteAbstractModel::setTextField(int index, const char* name, const char* value) {
    registerField(index, name, "TEXT", "char", "%20.20s").value = value ? value : "";
}

const char* SQLiteAbstractModel::getTextField(int index) const {
    const std::string& text = fieldValue(index);
    return text.empty() ? nullptr : text.c_str();
}
