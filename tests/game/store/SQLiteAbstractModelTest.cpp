/*
 * Checks how a record class keeps its fields as text and how those texts pass through SQLite and
 * back. A small record with one field of each value type is driven first in memory, through typed
 * setters, getters and raw field texts, and then through the shared SQLiteWrapper. Tests that
 * touch the database create a TempStore first, write records, and read them back through the
 * finders or a raw query that bypasses the model. Errors and descriptions go to standard output,
 * so tests about them capture it.
 */
#include "game/store/SQLiteAbstractModel.h"
#include "game/store/SQLiteWrapper.h"
#include "support/RawSqlite.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

using pk::test::rawText;

// One field of each value type.
class ProbeRecord : public SQLiteAbstractModel {
public:
    // Each setter passes its column's index, name and value together, so calling all five here
    // gives a fresh record a complete field table before anything reads it. Index 0 is the ID,
    // which the base class supplies.
    ProbeRecord() {
        setCount(0);
        setFlag(false);
        setStamp(0);
        setRatio(0.0f);
        setLabel(nullptr);
    }
    std::string getTableName() const override { return "ProbeRecord"; }
    virtual int getCount() const { return getIntField(1); }
    virtual void setCount(int v) { setIntField(1, "count", v); }
    virtual bool getFlag() const { return getBoolField(2); }
    virtual void setFlag(bool v) { setBoolField(2, "flag", v); }
    virtual std::int64_t getStamp() const { return getTimeField(3); }
    virtual void setStamp(std::int64_t v) { setTimeField(3, "stamp", v); }
    virtual float getRatio() const { return getFloatField(4); }
    virtual void setRatio(float v) { setFloatField(4, "ratio", v); }
    virtual const char* getLabel() const { return getTextField(5); }
    virtual void setLabel(const char* v) { setTextField(5, "label", v); }
};

TEST(SQLiteAbstractModelTest, FieldTableGivesNamesTypesAndSchema) {
    ProbeRecord record;
    EXPECT_EQ(record.getNumberOfFields(), 6);
    EXPECT_EQ(record.getID(), 0);
    EXPECT_EQ(record.getFieldNames(), "ID, count, flag, stamp, ratio, label");
    EXPECT_EQ(record.getFieldNamesAndTypes(),
              "ID INTEGER PRIMARY KEY, count INTEGER, flag TEXT, stamp INTEGER, ratio REAL, label TEXT");
    struct Expect {
        int index;
        const char* tag;
        const char* format;
    };
    for (const Expect& e :
         {Expect{0, "int", "%8.8s"}, Expect{1, "int", "%8.8s"}, Expect{2, "bool", "%8.8s"},
          Expect{3, "time_t", "%19.19s"}, Expect{4, "float", "%8.8s"}, Expect{5, "char", "%20.20s"}}) {
        EXPECT_EQ(record.fieldProperty(e.index, SQLiteAbstractModel::kVarType), e.tag) << e.index;
        EXPECT_EQ(record.fieldProperty(e.index, SQLiteAbstractModel::kFormat), e.format) << e.index;
    }
    EXPECT_EQ(SQLiteAbstractModel::SQLVarTypeFromVar(typeid(long)), "INTEGER");
    EXPECT_EQ(SQLiteAbstractModel::SQLVarTypeFromVar(typeid(double)), "REAL");
    EXPECT_EQ(SQLiteAbstractModel::SQLVarTypeFromVar(typeid(bool)), "TEXT");
    EXPECT_EQ(SQLiteAbstractModel().getTableName(), "SQLiteAbstractModel");
}

TEST(SQLiteAbstractModelTest, SettersWriteTheTextRules) {
    ProbeRecord record;
    record.setCount(-42);
    record.setFlag(true);
    record.setStamp(1700000000);
    record.setRatio(12.5f);
    record.setLabel("abc");
    EXPECT_EQ(record.fieldValue(1), "-42");
    EXPECT_EQ(record.fieldValue(2), "1");
    EXPECT_EQ(record.fieldValue(3), "1700000000");
    // The six decimals come from the setter; a ratio loaded from the database can carry a
    // different text for the same value.
    EXPECT_EQ(record.fieldValue(4), "12.500000");
    EXPECT_EQ(record.fieldValue(5), "abc");
    record.setFlag(false);
    // A null label is stored as empty text, and empty text reads back as null, so the two cannot
    // be told apart later.
    record.setLabel(nullptr);
    EXPECT_EQ(record.fieldValue(2), "0");
    EXPECT_EQ(record.fieldValue(5), "");
    EXPECT_EQ(record.getLabel(), nullptr);
}

TEST(SQLiteAbstractModelTest, GettersReadStoredTexts) {
    struct Case {
        std::string text;
        int count;
        bool flag;
        std::int64_t stamp;
        float ratio;
    };
    // The same text goes into fields 1 to 4. Numbers are read from the front of the text, so
    // "12.5" is 12 as an int. Among these cases the flag is false just for empty text, "0" and
    // "false", so "x" gives a count of 0 but a flag of true.
    const Case cases[] = {
        {"", 0, false, 0, 0.0f},    {"0", 0, false, 0, 0.0f},      {"false", 0, false, 0, 0.0f},
        {"1", 1, true, 1, 1.0f},    {"12.5", 12, true, 12, 12.5f}, {"-7", -7, true, -7, -7.0f},
        {"true", 0, true, 0, 0.0f}, {"x", 0, true, 0, 0.0f},
    };
    for (const Case& c : cases) {
        ProbeRecord record;
        for (int i = 1; i <= 4; ++i) {
            record.setFieldValue(i, c.text);
        }
        EXPECT_EQ(record.getCount(), c.count) << c.text;
        EXPECT_EQ(record.getFlag(), c.flag) << c.text;
        EXPECT_EQ(record.getStamp(), c.stamp) << c.text;
        EXPECT_FLOAT_EQ(record.getRatio(), c.ratio) << c.text;
    }
}

TEST(SQLiteAbstractModelTest, ValuesSurviveTheDatabaseWithTheirColumnTypes) {
    pk::test::TempStore store;
    SQLiteWrapper* db = SQLiteWrapper::sharedInstance();
    ProbeRecord record;
    record.setCount(7);
    record.setFlag(true);
    record.setStamp(1700000123);
    record.setRatio(0.25f);
    record.setLabel("hello");
    ASSERT_EQ(db->insertReplaceModel(record), 1);
    ASSERT_EQ(record.getID(), 1);

    // typeof shows how SQLite really stored each value, so this proves that the declared column
    // types took effect: numbers are kept as numbers, while flag and label stay text.
    EXPECT_EQ(rawText(store.path(),
                      "SELECT typeof(count) || typeof(flag) || typeof(stamp) || typeof(ratio) || "
                      "typeof(label) FROM ProbeRecord"),
              "integertextintegerrealtext");

    std::unique_ptr<ProbeRecord> back = db->findFirstByID<ProbeRecord>(1);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getCount(), 7);
    EXPECT_TRUE(back->getFlag());
    EXPECT_EQ(back->getStamp(), 1700000123);
    EXPECT_EQ(back->getRatio(), 0.25f);
    EXPECT_STREQ(back->getLabel(), "hello");
    // The text now comes from SQLite's rendering of the REAL column, not from setRatio, which
    // would have given "0.250000".
    EXPECT_EQ(back->fieldValue(4), "0.25");

    back->setFlag(false);
    back->setLabel("");
    // The loaded record carries ID 1, so this write replaces the row instead of adding one.
    db->insertReplaceModel(*back);
    std::unique_ptr<ProbeRecord> again = db->findFirstByID<ProbeRecord>(1);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->getFlag());
    EXPECT_EQ(again->getLabel(), nullptr);
}

TEST(SQLiteAbstractModelTest, RewritingANewRecordReplacesItsRow) {
    pk::test::TempStore store;
    SQLiteWrapper* db = SQLiteWrapper::sharedInstance();
    ProbeRecord first;
    first.setCount(1);
    db->insertReplaceModel(first);
    first.setCount(2);
    // The first write gave this record ID 1, so the second lands on the same row and the next new
    // record gets ID 2, not 3.
    db->insertReplaceModel(first);
    ProbeRecord second;
    second.setCount(3);
    db->insertReplaceModel(second);

    EXPECT_EQ(first.getID(), 1);
    EXPECT_EQ(second.getID(), 2);
    auto rows = db->findAll<ProbeRecord>("");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->getCount(), 2);
    EXPECT_EQ(rows[1]->getCount(), 3);
}

TEST(SQLiteAbstractModelTest, ConditionsSelectRowsInIdOrder) {
    pk::test::TempStore store;
    SQLiteWrapper* db = SQLiteWrapper::sharedInstance();
    // IDs follow insertion order, so counts 30, 10, 20 and 10 get IDs 1 to 4. The expected lists
    // below follow from that: count >= 15 keeps 30 and 20, which are IDs 1 and 3.
    for (int count : {30, 10, 20, 10}) {
        ProbeRecord record;
        record.setCount(count);
        db->insertReplaceModel(record);
    }
    auto ids = [](const std::vector<std::unique_ptr<ProbeRecord>>& rows) {
        std::string out;
        for (const auto& row : rows) {
            out += std::to_string(row->getID()) + " ";
        }
        return out;
    };
    EXPECT_EQ(ids(db->findAll<ProbeRecord>("")), "1 2 3 4 ");
    EXPECT_EQ(ids(db->findAll<ProbeRecord>(SQLiteAbstractModel::stringFromValue("count >= %d ", 15))),
              "1 3 ");
    EXPECT_EQ(ids(db->findAll<ProbeRecord>("count = 10")), "2 4 ");
    std::unique_ptr<ProbeRecord> first = db->findFirst<ProbeRecord>("count <= 20");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getID(), 2);
    EXPECT_FALSE(db->findFirst<ProbeRecord>("count > 99"));

    db->deleteModel(db->findFirstByID<ProbeRecord>(3));
    EXPECT_EQ(ids(db->findAll<ProbeRecord>("")), "1 2 4 ");
}

// A table made on first use reads as empty without a word; a query the table cannot answer is
// still a store error and printed.
TEST(SQLiteAbstractModelTest, QueryOnAMissingTableIsEmptyAndQuietButABadQueryIsReported) {
    pk::test::TempStore store;
    SQLiteWrapper* db = SQLiteWrapper::sharedInstance();
    testing::internal::CaptureStdout();
    EXPECT_TRUE(db->findAll<ProbeRecord>("").empty());
    EXPECT_FALSE(db->findFirstByID<ProbeRecord>(1));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // Looking for rows must not create the table as a side effect.
    EXPECT_FALSE(db->isExistTable(ProbeRecord()));

    db->createTable(ProbeRecord());
    testing::internal::CaptureStdout();
    EXPECT_TRUE(db->findAll<ProbeRecord>("nowhere = 1").empty());
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("SQLiteWrapper error\nerror code: 1\nerror extended code: 1\n"
                       "error message: no such column: nowhere\n"),
              std::string::npos)
        << out;
}

TEST(SQLiteAbstractModelTest, StringFromValueFormatsWithinItsBuffer) {
    EXPECT_EQ(SQLiteAbstractModel::stringFromValue("maxExp >= %d ", 25), "maxExp >= 25 ");
    EXPECT_EQ(SQLiteAbstractModel::stringFromValue("story_%03d_%d_01.jpg", 7, 2), "story_007_2_01.jpg");
    std::string huge(200000, 'a');
    // The result is cut to fit: 102399 characters plus the terminating null make 102400, which is
    // 100 * 1024.
    EXPECT_EQ(SQLiteAbstractModel::stringFromValue("%s", huge.c_str()).size(), 102399u);
}

TEST(SQLiteAbstractModelTest, DescriptionPrintsLocalTimesInColumnWidths) {
    const char* previous = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer that getenv returned.
    std::string saved = previous ? previous : "";
    setenv("TZ", "UTC", 1);
    tzset();
    ProbeRecord record;
    record.setCount(5);
    record.setFlag(true);
    record.setStamp(0);
    record.setRatio(1.5f);
    record.setLabel("a label longer than twenty");
    testing::internal::CaptureStdout();
    record.showDescription();
    std::string out = testing::internal::GetCapturedStdout();
    // The zone is put back before the check below, so later tests in this process see the old one.
    // A variable that was unset is removed again, since an empty TZ is not the same as none.
    if (previous) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
    // Short texts are padded on the left to their column width and long ones are cut: 0 becomes
    // seven spaces and a digit, and the label stops after 20 characters, which leaves a space
    // before the newline.
    EXPECT_EQ(out, "       0,        5,        1, 1970-01-01 00:00:00, 1.500000, a label longer than \n");
}

} // namespace
