#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

// Base of every persisted record. A record keeps no typed members: every field, value included,
// is described by text in its field table, and the store derives the schema, the write and the
// row reading from that table alone.
class SQLiteAbstractModel {
public:
    // The text properties of one field; fieldProperty() reads them by their property keys.
    struct Field {
        std::string name;      // "SQLiteModelFieldName"
        std::string fieldType; // "SQLiteModelFieldType": INTEGER, REAL or TEXT
        std::string varType;   // "SQLiteModelVarType": int, bool, std::int64_t, float or char
        std::string format;    // "SQLiteModelFormat": display width in the debug printouts
        std::string value;     // "SQLiteModelFieldValue"
        bool operator==(const Field&) const = default;
    };
    // Indexed by field number; the numbers are dense and give the column order.
    using FieldTable = std::vector<Field>;

    static constexpr const char* kFieldName = "SQLiteModelFieldName";
    static constexpr const char* kFieldType = "SQLiteModelFieldType";
    static constexpr const char* kVarType = "SQLiteModelVarType";
    static constexpr const char* kFormat = "SQLiteModelFormat";
    static constexpr const char* kFieldValue = "SQLiteModelFieldValue";

    SQLiteAbstractModel();
    virtual ~SQLiteAbstractModel() = default;
    SQLiteAbstractModel(const SQLiteAbstractModel&) = default;
    SQLiteAbstractModel& operator=(const SQLiteAbstractModel&) = default;

    virtual std::string getTableName() const { return "SQLiteAbstractModel"; }
    virtual int getNumberOfFields() const { return static_cast<int>(m_fields.size()); }
    virtual int getID() const { return getIntField(0); }
    virtual std::string getFieldNames() const;
    virtual std::string getFieldNamesAndTypes() const;
    virtual void showDescription() const;

    // printf-style formatting into a 102400-byte buffer (the buffer bounds the result).
    static std::string stringFromValue(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // SQL column type for a value's run-time type: int and long give INTEGER, float and double
    // give REAL, anything else TEXT.
    static std::string SQLVarTypeFromVar(const std::type_info& type);

    // The store's view of the field table.
    const FieldTable& fieldTable() const { return m_fields; }
    const std::string& fieldProperty(int index, const char* key) const;
    const std::string& fieldValue(int index) const;
    void setFieldValue(int index, std::string text);
    void setID(int id);

protected:
    // Constructors that know their field count spare the table its regrowth.
    void reserveFields(int count) { m_fields.reserve(count); }
    // Typed field access, the shared half of every record's getters and setters. A setter
    // registers the field (name, SQL type, tag, display format) the first time it is called.
    void setIntField(int index, const char* name, int value);
    int getIntField(int index) const;
    void setBoolField(int index, const char* name, bool value);
    bool getBoolField(int index) const;
    // Unix seconds in 64 bits on every processor (the tag stays "time_t").
    void setTimeField(int index, const char* name, std::int64_t value);
    std::int64_t getTimeField(int index) const;
    void setFloatField(int index, const char* name, float value);
    float getFloatField(int index) const;
    // A null text is stored as the empty text.
    void setTextField(int index, const char* name, const char* value);
    // Null for the empty text; otherwise the record's own copy, valid until the field is set
    // again or the record is destroyed.
    const char* getTextField(int index) const;

private:
    // The field, given its properties the first time.
    Field& registerField(int index, const char* name, const char* sqlType, const char* tag,
                         const char* format);

    FieldTable m_fields;
};
