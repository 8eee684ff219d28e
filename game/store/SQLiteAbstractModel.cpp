#include "game/store/SQLiteAbstractModel.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

namespace {

constexpr std::size_t kFormatBufferSize = 102400;

// The setters' formats ("%d", "%ld", "%lf" of a float) fit a small buffer, which spares every
// field of every record a large allocation.
template <class T> std::string shortText(const char* format, T value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

const std::string& emptyText() {
    static const std::string empty;
    return empty;
}

} // namespace

SQLiteAbstractModel::SQLiteAbstractModel() {
    registerField(0, "ID", "INTEGER", "int", "%8.8s");
    m_fields[0][kFieldValue] = std::string(1, '0');
}

void SQLiteAbstractModel::registerField(int index, const char* name, const char* sqlType, const char* tag,
                                        const char* format) {
    Properties& field = m_fields[index];
    if (!field.empty()) {
        return;
    }
    field[kFieldName] = name;
    field[kFieldType] = sqlType;
    field[kVarType] = tag;
    field[kFormat] = format;
}

const std::string& SQLiteAbstractModel::fieldProperty(int index, const char* key) const {
    auto field = m_fields.find(index);
    if (field == m_fields.end()) {
        return emptyText();
    }
    auto property = field->second.find(key);
    return property == field->second.end() ? emptyText() : property->second;
}

void SQLiteAbstractModel::setFieldValue(int index, std::string text) {
    auto field = m_fields.find(index);
    if (field != m_fields.end()) {
        field->second[kFieldValue] = std::move(text);
    }
}

void SQLiteAbstractModel::setID(int id) {
    setFieldValue(0, shortText("%d", id));
}

std::string SQLiteAbstractModel::getFieldNames() const {
    std::string names;
    for (const auto& [index, field] : m_fields) {
        if (!names.empty()) {
            names += ", ";
        }
        names += fieldProperty(index, kFieldName);
    }
    return names;
}

std::string SQLiteAbstractModel::getFieldNamesAndTypes() const {
    std::string columns;
    for (const auto& [index, field] : m_fields) {
        if (!columns.empty()) {
            columns += ", ";
        }
        columns += fieldProperty(index, kFieldName);
        columns += " ";
        columns += fieldProperty(index, kFieldType);
        if (index == 0) {
            columns += " PRIMARY KEY";
        }
    }
    return columns;
}

void SQLiteAbstractModel::showDescription() const {
    bool first = true;
    for (const auto& [index, field] : m_fields) {
        if (!first) {
            std::printf(", ");
        }
        first = false;
        std::string text = fieldProperty(index, kFieldValue);
        if (fieldProperty(index, kVarType) == "time_t") {
            time_t seconds = std::strtoll(text.c_str(), nullptr, 10);
            struct tm local {};
            char buffer[64];
            if (localtime_r(&seconds, &local) &&
                std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local)) {
                text = buffer;
            } else {
                text.clear();
            }
        }
        std::printf(fieldProperty(index, kFormat).c_str(), text.c_str());
    }
    std::printf("\n");
}

std::string SQLiteAbstractModel::stringFromValue(const char* format, ...) {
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
    return std::string(buffer.get());
}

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
    registerField(index, name, "INTEGER", "int", "%8.8s");
    m_fields[index][kFieldValue] = shortText("%d", value);
}

int SQLiteAbstractModel::getIntField(int index) const {
    const std::string& text = fieldValue(index);
    return text.empty() ? 0 : static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

void SQLiteAbstractModel::setBoolField(int index, const char* name, bool value) {
    registerField(index, name, "TEXT", "bool", "%8.8s");
    m_fields[index][kFieldValue] = std::string(1, value ? '1' : '0');
}

bool SQLiteAbstractModel::getBoolField(int index) const {
    const std::string& text = fieldValue(index);
    return !(text.empty() || text == "0" || text == "false");
}

void SQLiteAbstractModel::setTimeField(int index, const char* name, time_t value) {
    registerField(index, name, "INTEGER", "time_t", "%19.19s");
    m_fields[index][kFieldValue] = shortText("%ld", static_cast<long>(value));
}

time_t SQLiteAbstractModel::getTimeField(int index) const {
    const std::string& text = fieldValue(index);
    return text.empty() ? 0 : static_cast<time_t>(std::strtoll(text.c_str(), nullptr, 10));
}

void SQLiteAbstractModel::setFloatField(int index, const char* name, float value) {
    registerField(index, name, "REAL", "float", "%8.8s");
    m_fields[index][kFieldValue] = shortText("%lf", static_cast<double>(value));
}

float SQLiteAbstractModel::getFloatField(int index) const {
    const std::string& text = fieldValue(index);
    return text.empty() ? 0.0f : static_cast<float>(std::strtod(text.c_str(), nullptr));
}

void SQLiteAbstractModel::setTextField(int index, const char* name, const char* value) {
    registerField(index, name, "TEXT", "char", "%20.20s");
    m_fields[index][kFieldValue] = value ? value : "";
}

const char* SQLiteAbstractModel::getTextField(int index) const {
    const std::string& text = fieldValue(index);
    return text.empty() ? nullptr : text.c_str();
}
