/*
 * Tests, through gtest and the fixture's open database, how Jet-style recordsets read, convert,
 * check and write rows of an SQLite file. Most tests start from the table t made in
 * RecordsetTest::SetUp. They add rows through add or through AddNew, SetValue and Update, then
 * read the results back through scalar, column or StoredTexts. Errors are compared as the codes
 * ErrorOf reports, with 0 where the call must succeed. A recordset must be in AddNew or Edit
 * before its fields are assigned, and Update or CancelUpdate ends that pending row. The
 * OrderByColumnNumber suite runs the same ORDER BY checks once for each recordset type.
 */
#include <sqlite3.h>

#include "JetFixture.h"

namespace jettest {
namespace {

using vb::Variant;

// Fixture whose SetUp gives each test a new table t. It has a counter primary key, a required name
// of at most five characters, one column of each scalar type, defaults of -1 for n and False for
// flag, and a unique constraint on code that the duplicate-key tests rely on.
class RecordsetTest : public JetFixture {
protected:
    void SetUp() override {
        JetFixture::SetUp();
        db->Execute(
            "CREATE TABLE t (id COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, name TEXT(5) NOT NULL, memo MEMO, "
            "n LONG DEFAULT -1, s SHORT, b BYTE, flag YESNO DEFAULT False, d DATETIME, price CURRENCY, "
            "r DOUBLE, code TEXT(10), CONSTRAINT code UNIQUE (code))");
    }

    // Stores one row through a new table recordset. code defaults to Null, and tests call this
    // many times with Null codes, so the unique index on code must admit repeated Nulls. A name
    // over five characters makes Update fail, and so does a code already stored.
    void add(const std::string& name, const Variant& code = vb::Null) {
        auto rs = db->OpenRecordset("t");
        rs->AddNew();
        rs->Fields("name").SetValue(name);
        rs->Fields("code").SetValue(code);
        rs->Update();
    }
};

// The pending row from AddNew already shows the next counter value and the column defaults before
// Update. Text assigned to the SHORT column s is converted at once, so "12" reads back as int16
// 12.
TEST_F(RecordsetTest, NewRowShowsDefaultsAndCounterBeforeUpdate) {
    auto rs = db->OpenRecordset("SELECT * FROM t");
    EXPECT_TRUE(rs->Eof());
    EXPECT_TRUE(rs->Bof());
    rs->AddNew();
    EXPECT_EQ(rs->Fields("id").Value(), Variant(std::int32_t{1}));
    EXPECT_EQ(rs->Fields("n").Value(), Variant(std::int32_t{-1}));
    EXPECT_EQ(rs->Fields("flag").Value(), Variant(false));
    EXPECT_TRUE(rs->Fields("memo").Value().IsNull());
    rs->Fields("name").SetValue("abc");
    rs->Fields("s").SetValue("12");
    EXPECT_EQ(rs->Fields("name").Value(), Variant("abc"));
    EXPECT_EQ(rs->Fields("s").Value(), Variant(std::int16_t{12}));
    rs->Update();
    // The second pending row shows counter 2 but is cancelled, so only the row named abc is
    // stored.
    rs->AddNew();
    EXPECT_EQ(rs->Fields("id").Value(), Variant(std::int32_t{2}));
    rs->CancelUpdate();
    EXPECT_EQ(column("SELECT name FROM t"), std::vector<Variant>{Variant("abc")});
}

TEST_F(RecordsetTest, UpdateRefusesWhatTheColumnsDoNotAllow) {
    add("a", "X1");
    struct Case {
        const char* what;
        std::function<void(jet::Recordset&)> fill;
        long error;
    };
    // Each case opens a new recordset, starts a row and fills it. The first fills nothing, so the
    // required name stays Null. The second writes x1 against the stored X1, which is refused
    // because the unique index ignores case. The third reuses counter 1 of the row that add
    // stored.
    const Case cases[] = {
        {"required field left Null", [](jet::Recordset&) {}, jet::errors::RequiredNull},
        {"duplicate in a unique index, case ignored", [](jet::Recordset& rs) {
             rs.Fields("name").SetValue("b");
             rs.Fields("code").SetValue("x1");
         }, jet::errors::DuplicateKey},
        {"duplicate primary key", [](jet::Recordset& rs) {
             rs.Fields("name").SetValue("b");
             rs.Fields("id").SetValue(1);
         }, jet::errors::DuplicateKey},
        {"Null primary key", [](jet::Recordset& rs) {
             rs.Fields("name").SetValue("b");
             rs.Fields("id").SetValue(vb::Null);
         }, jet::errors::NullInIndex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto rs = db->OpenRecordset("t");
        rs->AddNew();
        c.fill(*rs);
        EXPECT_EQ(ErrorOf([&] { rs->Update(); }), c.error);
        // A refused Update must leave the row pending in add mode rather than drop it.
        EXPECT_EQ(rs->EditMode(), jet::dbEditAdd);  // the new row stays pending
    }
    // Only the row stored by add remains, so none of the refused rows reached the table.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM t"), Variant(std::int32_t{1}));
}

TEST_F(RecordsetTest, ZeroLengthTextNeedsAllowZeroLength) {
    auto td = db->CreateTableDef("z");
    td->Fields().Append(td->CreateField("strict", jet::dbText, 10));
    auto loose = td->CreateField("loose", jet::dbText, 10);
    loose->SetAllowZeroLength(true);
    td->Fields().Append(loose);
    db->TableDefs().Append(td);
    auto rs = db->OpenRecordset("z");
    // loose allows zero-length text, so its row is stored while strict stays Null. Below, the same
    // empty string in strict is taken by SetValue and refused only at Update.
    rs->AddNew();
    rs->Fields("loose").SetValue("");
    rs->Update();
    rs->AddNew();
    rs->Fields("strict").SetValue("");
    EXPECT_EQ(ErrorOf([&] { rs->Update(); }), jet::errors::ZeroLength);
}

TEST_F(RecordsetTest, AssignmentConvertsByTheColumnType) {
    struct Case {
        const char* field;
        Variant in;
        Variant out;
        long error;
    };
    // All cases assign into one pending row, and the value is compared only where no error is
    // expected. LONG rounds halves to even: 2.5 gives 2 and 3.5 gives 4, and True gives -1.
    // Currency counts in 1/10000, so "1,234.5" becomes 12345000. -1 lies outside BYTE, 40000
    // outside SHORT and 1e10 outside LONG. For YESNO, Null gives False and 5 gives True. An Empty
    // Variant stored into memo becomes Null.
    const Case cases[] = {
        {"d", "2015/03/05 09:07:03", vb::Date::fromParts(2015, 3, 5, 9, 7, 3), 0},
        {"d", "2015-03-05", vb::Date::fromParts(2015, 3, 5), 0},
        {"d", "not a date", {}, jet::errors::ConversionError},
        {"d", 1e11, {}, jet::errors::NumericOverflow},
        {"d", "-1e400", {}, jet::errors::NumericOverflow},
        {"r", "1e400", {}, jet::errors::NumericOverflow},
        {"n", 2.5, Variant(std::int32_t{2}), 0},
        {"n", 3.5, Variant(std::int32_t{4}), 0},
        {"n", "-12", Variant(std::int32_t{-12}), 0},
        {"n", true, Variant(std::int32_t{-1}), 0},
        {"n", "", {}, jet::errors::ConversionError},
        {"n", "abc", {}, jet::errors::ConversionError},
        {"n", 1e10, {}, jet::errors::NumericOverflow},
        {"b", -1, {}, jet::errors::NumericOverflow},
        {"s", 40000, {}, jet::errors::NumericOverflow},
        {"flag", vb::Null, Variant(false), 0},
        {"flag", 5, Variant(true), 0},
        {"flag", "False", Variant(false), 0},
        {"price", "1,234.5", Variant(vb::Currency{12345000}), 0},
        {"r", "0.25", Variant(0.25), 0},
        {"name", 12.5, Variant("12.5"), 0},
        {"name", "abcdef", {}, jet::errors::FieldTooSmall},
        {"name", "日本語の名", Variant("日本語の名"), 0},  // five characters fit TEXT(5)
        {"memo", Variant(), Variant(vb::Null), 0},
    };
    auto rs = db->OpenRecordset("t");
    rs->AddNew();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- " + c.in.text());
        jet::Field& f = rs->Fields(c.field);
        // A successful SetValue reports 0, which matches the error of 0 in the cases that must
        // succeed.
        EXPECT_EQ(ErrorOf([&] { f.SetValue(c.in); }), c.error);
        if (!c.error) {
            EXPECT_EQ(f.Value(), c.out);
        }
    }
}

// Rows added one after another through the same recordset: each field's slot still holds the
// row before's value (of the same type, a longer or shorter text, Null), and each value must still
// be checked, converted and stored as if it were the first.
TEST_F(RecordsetTest, EachNewRowIsCheckedAndStoredWhateverTheRowBeforeHeld) {
    const vb::Date may = vb::Date::fromParts(2021, 5, 1, 8, 30, 0), june = vb::Date::fromParts(2021, 6, 2);
    struct Row {
        Variant name, n, d, flag, memo;
        long nameError = 0, nError = 0;  // a refused name is followed by "xyz"; a refused n keeps its default
    };
    // The first row has a five-character name, the second a two-character one. The third has
    // padded text, the text number 9 and a Null flag, which becomes False. In the fourth, abcdef
    // is too long and is replaced by xyz, n 2.5 rounds to 2, and flag 5 becomes True. In the
    // fifth, n is Null and the date is given as text equal to may. In the last, n "abc" is
    // refused, so the default -1 stays.
    const Row rows[] = {
        {"日本語の名", 7, may, true, "memo one"},
        {"ab", std::int32_t{8}, may, false, vb::Null},  // shorter text, the same date
        {" 日本 ", "9", june, vb::Null, ""},          // padding stays; a text number
        {"abcdef", 2.5, vb::Null, 5, "x", jet::errors::FieldTooSmall},
        {"12345", vb::Null, "2021/05/01 08:30:00", true, "longer memo text"},
        {"abc", "abc", may, false, vb::Null, 0, jet::errors::ConversionError},
    };
    auto rs = db->OpenRecordset("t");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.text());
        rs->AddNew();
        EXPECT_EQ(ErrorOf([&] { rs->Fields("name").SetValue(row.name); }), row.nameError);
        // name is NOT NULL, so after a refused name the row still needs one before Update can
        // store it.
        if (row.nameError) rs->Fields("name").SetValue("xyz");
        EXPECT_EQ(ErrorOf([&] { rs->Fields("n").SetValue(row.n); }), row.nError);
        rs->Fields("d").SetValue(row.d);
        rs->Fields("flag").SetValue(row.flag);
        rs->Fields("memo").SetValue(row.memo);
        rs->Update();
    }
    rs->Close();
    const std::vector<std::vector<Variant>> expected = {
        {"日本語の名", std::int32_t{7}, may, true, "memo one"},
        {"ab", std::int32_t{8}, may, false, vb::Null},
        {" 日本 ", std::int32_t{9}, june, false, ""},
        {"xyz", std::int32_t{2}, vb::Null, true, "x"},
        {"12345", vb::Null, may, true, "longer memo text"},
        {"abc", std::int32_t{-1}, may, false, vb::Null},  // n keeps its default
    };
    // Counter order is the order the rows were added.
    auto read = db->OpenRecordset("SELECT name, n, d, flag, memo FROM t ORDER BY id");
    for (const auto& want : expected) {
        ASSERT_FALSE(read->Eof());
        std::vector<Variant> got;
        // Ordinals 0 to 4 follow the select list name, n, d, flag and memo.
        for (int i = 0; i < 5; ++i) got.push_back(read->Fields(i).Value());
        EXPECT_EQ(got, want) << "row " << want[0].text();
        read->MoveNext();
    }
    EXPECT_TRUE(read->Eof());
    // Compares d with ISO text inside SQL. Rows 1, 2, 5 and 6 hold may (the fifth was set from
    // text), so the count is 4.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM t WHERE d = '2021-05-01 08:30:00'"), Variant(std::int32_t{4}));
}

// Rows that repeat the row before, keep a text's length with other letters, fall back to a
// default or come after a refused row, from two writers taking turns: each row is stored as given.
TEST_F(RecordsetTest, RowsLikeTheRowBeforeAreStoredAsGivenFromEitherWriter) {
    const vb::Date may = vb::Date::fromParts(2021, 5, 1, 8, 30, 0), june = vb::Date::fromParts(2021, 6, 2, 9, 45, 0);
    const Variant unset;  // n is not assigned: it keeps its default
    struct Row {
        int writer;
        Variant name, memo, n, d, price, code;
        long error = 0;
    };
    // Writers 0 and 1 take turns. The fourth row repeats code C1, is refused with DuplicateKey and
    // is cancelled. The fifth is the same row with C4 and is stored. The sixth sets n to -1
    // explicitly, equal to the default the third row took. The last two both have a Null code,
    // which the unique index admits. Currency{15000} is 1.5.
    const Row rows[] = {
        {0, "abc", "memo 1", 5, may, vb::Currency{15000}, "C1"},
        {0, "xyz", "memo 2", 5, june, vb::Currency{15000}, "C2"},
        {1, "qrs", vb::Null, unset, may, vb::Null, "C3"},
        {0, "uvw", "memo 3", unset, june, vb::Null, "C1", jet::errors::DuplicateKey},
        {0, "uvw", "memo 3", unset, june, vb::Null, "C4"},
        {1, "qrs", "memo 4", std::int32_t{-1}, may, vb::Currency{15000}, "C5"},
        {0, "ab", vb::Null, 5, vb::Null, vb::Currency{25000}, "C6"},
        {1, "ijk", "memo 5", 7, june, vb::Null, vb::Null},
        {1, "lmn", "memo 6", 7, june, vb::Null, vb::Null},
    };
    std::shared_ptr<jet::Recordset> writers[] = {db->OpenRecordset("t"), db->OpenRecordset("t")};
    std::vector<std::vector<Variant>> expected;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.text() + " " + row.code.text());
        jet::Recordset& rs = *writers[row.writer];
        rs.AddNew();
        rs.Fields("name").SetValue(row.name);
        rs.Fields("memo").SetValue(row.memo);
        // An unset n is not assigned at all, so the row takes the column default of -1.
        if (!row.n.IsEmpty()) rs.Fields("n").SetValue(row.n);
        rs.Fields("d").SetValue(row.d);
        rs.Fields("price").SetValue(row.price);
        rs.Fields("code").SetValue(row.code);
        EXPECT_EQ(ErrorOf([&] { rs.Update(); }), row.error);
        // CancelUpdate clears the refused pending row so this writer can call AddNew again. Only
        // stored rows go into expected, with -1 in place of an unset n.
        if (row.error) rs.CancelUpdate();
        else expected.push_back({row.name, row.memo, row.n.IsEmpty() ? Variant(std::int32_t{-1}) : row.n, row.d, row.price, row.code});
    }
    std::vector<std::vector<Variant>> stored;
    // Counter order interleaves both writers' rows in the order their Updates succeeded, which is
    // the order expected was built.
    auto read = db->OpenRecordset("SELECT name, memo, n, d, price, code FROM t ORDER BY id");
    for (; !read->Eof(); read->MoveNext()) {
        stored.emplace_back();
        for (int i = 0; i < 6; ++i) stored.back().push_back(read->Fields(i).Value());
    }
    EXPECT_EQ(stored, expected);
}

TEST_F(RecordsetTest, BooleansAreStoredAsMinusOne) {
    auto rs = db->OpenRecordset("t");
    rs->AddNew();
    rs->Fields("name").SetValue("y");
    rs->Fields("flag").SetValue(true);
    rs->Update();
    // True is stored as the integer -1. It matches both -1 and the TRUE literal, and flag still
    // reads back as a Boolean true.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM t WHERE flag = -1"), Variant(std::int32_t{1}));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM t WHERE flag = TRUE"), Variant(std::int32_t{1}));
    EXPECT_EQ(scalar("SELECT flag FROM t"), Variant(true));
}

TEST_F(RecordsetTest, DatesAreStoredAsIsoTextAndReadBackAsDates) {
    auto rs = db->OpenRecordset("t");
    rs->AddNew();
    rs->Fields("name").SetValue("x");
    rs->Fields("d").SetValue(vb::Date::fromParts(2015, 3, 5, 9, 7, 3));
    rs->Update();
    rs->Close();
    // The database is closed before StoredTexts reads the file at path, and it is reopened
    // afterwards through ws.
    db->Close();
    EXPECT_EQ(StoredTexts(path, "SELECT d FROM t"), std::vector<std::string>{"2015-03-05 09:07:03"});
    db = ws.OpenDatabase(path);
    // #...# date literals compare with the stored ISO text, so a half-open range over the day
    // finds the row.
    EXPECT_EQ(scalar("SELECT d FROM t WHERE d >= #2015/03/05# AND d < #2015/03/06#"),
              Variant(vb::Date::fromParts(2015, 3, 5, 9, 7, 3)));
    auto again = db->OpenRecordset("t");
    // Edit on the stored row: a date outside what the column can hold is refused at assignment
    // with NumericOverflow.
    again->Edit();
    EXPECT_EQ(ErrorOf([&] { again->Fields("d").SetValue(vb::Date{1e18}); }), jet::errors::NumericOverflow);
}

// A writer binds a number again only where it changed: rows whose numbers differ from the row
// before in their fraction alone are each stored as given, written by hand and copied field by field
// through a recordset.
TEST_F(RecordsetTest, NumbersThatDifferOnlyInTheirFractionAreEachStored) {
    using vb::Currency;
    // Neighbouring rows differ only in a fraction, or repeat a text or a Null, so a value left
    // bound from the row before would show up as a wrong number. Currency counts in 1/10000: 12500
    // is 1.25, and 25001 is 2.5001 beside 25000's 2.5. The ids are spaced apart, and ORDER BY id
    // reads this order back.
    const std::vector<std::vector<Variant>> rows = {
        // id, DOUBLE, SINGLE, CURRENCY, TEXT
        {std::int32_t{3}, 1.25, 1.25f, Currency{12500}, "a"},
        {std::int32_t{8}, 1.75, 1.75f, Currency{17500}, "a"},
        {std::int32_t{9}, 2.5, 2.5f, Currency{25000}, vb::Null},
        {std::int32_t{14}, 2.5000001, 2.625f, Currency{25001}, ""},
        {std::int32_t{15}, -0.25, -0.25f, Currency{-2500}, "負"},
        {std::int32_t{21}, -0.75, -0.75f, Currency{-7499}, "負"},
        {std::int32_t{22}, vb::Null, vb::Null, vb::Null, vb::Null},
        {std::int32_t{30}, 0.1, 0.1f, Currency{1}, "小"},
        {std::int32_t{31}, 0.3, 0.3f, Currency{9999}, "小"},
        {std::int32_t{40}, 123456789.5, 1234.5f, Currency{9'000'000'000'005}, " 大 "},
        {std::int32_t{41}, 123456789.25, 1234.75f, Currency{9'000'000'000'002}, " 大 "},
    };
    // m and copy get the same layout. m is written by hand from rows, and copy is written from
    // reading m.
    for (const char* table : {"m", "copy"})
        db->Execute(std::string("CREATE TABLE ") + table + " (id LONG, r DOUBLE, f SINGLE, c CURRENCY, t TEXT(10))");
    auto byHand = db->OpenRecordset("m");
    for (const auto& row : rows) {
        byHand->AddNew();
        // Fields are taken by ordinal, so each row must follow the column order id, r, f, c, t.
        for (int i = 0; i < 5; ++i) byHand->Fields(i).SetValue(row[static_cast<size_t>(i)]);
        byHand->Update();
    }
    byHand->Close();
    auto in = db->OpenRecordset("SELECT * FROM m ORDER BY id");
    auto out = db->OpenRecordset("copy");
    for (; !in->Eof(); in->MoveNext()) {
        out->AddNew();
        // Each value read from m goes straight into copy's field of the same ordinal.
        for (int i = 0; i < 5; ++i) out->Fields(i).SetValue(in->Fields(i).Value());
        out->Update();
    }
    in->Close();
    out->Close();
    for (const char* table : {"m", "copy"}) {
        SCOPED_TRACE(table);
        std::vector<std::vector<Variant>> stored;
        for (auto rs = db->OpenRecordset(std::string("SELECT * FROM ") + table + " ORDER BY id"); !rs->Eof(); rs->MoveNext()) {
            stored.emplace_back();
            for (int i = 0; i < 5; ++i) stored.back().push_back(rs->Fields(i).Value());
        }
        // Both tables must read back exactly as rows, Nulls and empty text included.
        EXPECT_EQ(stored, rows);
    }
}

// A copy reads each date from its stored text and writes it back: the text comes out as the date
// it stands for, row after row, a day that the month lacks included.
TEST_F(RecordsetTest, DatesCopiedRowByRowAreWrittenAsTheDayTheyStandFor) {
    // Each pair gives the text put into u and the text expected in copy. 2001 has no February 30,
    // and that day reads as two days past February 28, 2001-03-02. 1900 and 2100 are not leap
    // years, so their February 29 becomes March 1, while 2000 and 2400 keep it. Rows repeat or
    // differ by one second. The null pair inserts NULL.
    const std::vector<std::pair<const char*, const char*>> texts = {
        {"2001-02-30 00:00:00", "2001-03-02 00:00:00"},  // read as the day it comes to
        {"2001-03-02 00:00:00", "2001-03-02 00:00:00"},
        {"2001-03-02 00:00:00", "2001-03-02 00:00:00"},
        {"2001-03-02 00:00:01", "2001-03-02 00:00:01"},
        {"2000-02-29 12:00:00", "2000-02-29 12:00:00"},
        {"1900-02-29 00:00:00", "1900-03-01 00:00:00"},  // a century is a leap year only by 400
        {"2100-02-29 23:59:59", "2100-03-01 23:59:59"},
        {"2400-02-29 00:00:00", "2400-02-29 00:00:00"},
        {"1904-02-29 08:00:00", "1904-02-29 08:00:00"},
        {"1899-12-29 06:00:00", "1899-12-29 06:00:00"},
        {nullptr, nullptr},
        {"2001-03-02 00:00:01", "2001-03-02 00:00:01"},
    };
    db->Execute("CREATE TABLE u (id COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, d DATETIME)");
    for (const auto& [stored, written] : texts)
        db->Execute(std::string("INSERT INTO u (d) VALUES (") + (stored ? "'" + std::string(stored) + "'" : "NULL") + ")");
    db->Execute("CREATE TABLE copy (id COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, d DATETIME)");
    auto in = db->OpenRecordset("SELECT d FROM u ORDER BY id");
    auto out = db->OpenRecordset("copy");
    for (; !in->Eof(); in->MoveNext()) {
        out->AddNew();
        out->Fields("d").SetValue(in->Fields(0).Value());
        out->Update();
    }
    in->Close();
    out->Close();
    // The database is closed before StoredTexts reads copy's stored texts.
    db->Close();
    std::vector<std::string> expected;
    // A Null date is expected as the text (Null).
    for (const auto& [text, written] : texts) expected.push_back(written ? written : "(Null)");
    EXPECT_EQ(StoredTexts(path, "SELECT d FROM copy ORDER BY id"), expected);
}

// A file that keeps its texts in UTF-16 (made by another program) gets each text converted as it
// is bound: rows whose texts keep the length of the row before are still stored as given.
TEST_F(RecordsetTest, RowsOfAUtf16FileAreStoredAsGiven) {
    const std::string other = tmp / "utf16.db";
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(other.c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "PRAGMA encoding='UTF-16le'; CREATE TABLE w (name TEXT, d DATETIME)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    struct Row {
        std::string name;
        vb::Date d;
        std::string stored;
    };
    // xyz keeps abc's length, and 日本 keeps xyz's date. 本日 keeps 日本's length, with the same
    // characters in the other order.
    const Row rows[] = {
        {"abc", vb::Date::fromParts(2021, 5, 1, 8, 30, 0), "abc 2021-05-01 08:30:00"},
        {"xyz", vb::Date::fromParts(2021, 6, 2, 9, 45, 0), "xyz 2021-06-02 09:45:00"},
        {"日本", vb::Date::fromParts(2021, 6, 2, 9, 45, 0), "日本 2021-06-02 09:45:00"},
        {"本日", vb::Date::fromParts(1999, 3, 31), "本日 1999-03-31 00:00:00"},
    };
    auto file = ws.OpenDatabase(other);
    auto rs = file->OpenRecordset("w");
    for (const Row& row : rows) {
        rs->AddNew();
        rs->Fields("name").SetValue(row.name);
        rs->Fields("d").SetValue(row.d);
        rs->Update();
    }
    rs->Close();
    file->Close();
    std::vector<std::string> expected;
    for (const Row& row : rows) expected.push_back(row.stored);
    // SQLite joins name and the stored date text, so each line shows both values as the file holds
    // them.
    EXPECT_EQ(StoredTexts(other, "SELECT name || ' ' || d FROM w ORDER BY rowid"), expected);
}

TEST_F(RecordsetTest, TextComparesWithoutCase) {
    // ＡＢＣ is written in full-width letters. Equality ignores case within each letter form: 'ABC'
    // finds only abc, and 'ａｂｃ' finds only ＡＢＣ. LIKE uses * as its wildcard, and DESC orders aBe,
    // Abd, abc without regard to case.
    for (const char* n : {"abc", "ＡＢＣ", "Abd", "aBe"}) add(n);
    EXPECT_EQ(column("SELECT name FROM t WHERE name = 'ABC'"), std::vector<Variant>{Variant("abc")});
    EXPECT_EQ(column("SELECT name FROM t WHERE name = 'ａｂｃ'"), std::vector<Variant>{Variant("ＡＢＣ")});
    EXPECT_EQ(column("SELECT name FROM t WHERE name LIKE 'AB*' ORDER BY name DESC"),
              (std::vector<Variant>{Variant("aBe"), Variant("Abd"), Variant("abc")}));
}

TEST_F(RecordsetTest, ParametersAreBoundNotJoinedIntoTheStatement) {
    add("o'k");
    add("x");
    // O'K finds the stored o'k without regard to case, with the quote kept inside the bound value.
    // id -5 matches nothing, so exactly one row comes back.
    auto rs = db->OpenRecordset("SELECT name FROM t WHERE name = ? OR id = ?", {Variant("O'K"), Variant(-5)});
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->Fields("name").Value(), Variant("o'k"));
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
    // A ? given no value is refused with TooFewParameters.
    EXPECT_EQ(ErrorOf([&] { db->OpenRecordset("SELECT name FROM t WHERE id = ?"); }), jet::errors::TooFewParameters);
    // The bound memo value is SQL-like text, and it is stored as written, so t can still be
    // queried below.
    db->Execute("UPDATE t SET memo = ? WHERE name = ?", {Variant("'; DROP TABLE t; --"), Variant("x")});
    EXPECT_EQ(scalar("SELECT memo FROM t WHERE name = 'x'"), Variant("'; DROP TABLE t; --"));
}

TEST_F(RecordsetTest, MovingEditingAndDeleting) {
    for (const char* n : {"a", "b", "c"}) add(n);
    auto rs = db->OpenRecordset("SELECT id, name FROM t ORDER BY id");
    // RecordCount is 1 before any move and 2 after MoveLast, once the two rows left have been
    // reached.
    EXPECT_EQ(rs->RecordCount(), 1);
    // Both Update and SetValue need AddNew or Edit first.
    EXPECT_EQ(ErrorOf([&] { rs->Update(); }), jet::errors::UpdateWithoutAddNewOrEdit);
    EXPECT_EQ(ErrorOf([&] { rs->Fields("name").SetValue("z"); }), jet::errors::UpdateWithoutAddNewOrEdit);
    rs->Edit();
    // The counter column id refuses assignment even during Edit.
    EXPECT_EQ(ErrorOf([&] { rs->Fields("id").SetValue(9); }), jet::errors::FieldNotUpdatable);
    rs->Fields("name").SetValue("A");
    rs->Update();
    rs->MoveNext();
    // Deletes b. The cursor stays on the deleted row, whose fields can no longer be read.
    rs->Delete();
    EXPECT_EQ(ErrorOf([&] { (void)rs->Fields("name").Value(); }), jet::errors::RecordDeleted);
    rs->MoveNext();
    rs->Edit();
    rs->Fields("name").SetValue("zz");
    // CancelUpdate drops the pending zz, so c reads back.
    rs->CancelUpdate();
    EXPECT_EQ(rs->Fields("name").Value(), Variant("c"));
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
    EXPECT_EQ(ErrorOf([&] { (void)rs->Fields(0).Value(); }), jet::errors::NoCurrentRecord);
    // At Eof, both reading a field and MoveNext are refused with NoCurrentRecord.
    EXPECT_EQ(ErrorOf([&] { rs->MoveNext(); }), jet::errors::NoCurrentRecord);
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields("name").Value(), Variant("A"));
    rs->MoveLast();
    EXPECT_EQ(rs->Fields("name").Value(), Variant("c"));
    EXPECT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(column("SELECT name FROM t ORDER BY id"), (std::vector<Variant>{Variant("A"), Variant("c")}));
}

TEST_F(RecordsetTest, ClosingDiscardsAPendingNewRow) {
    auto rs = db->OpenRecordset("t");
    rs->AddNew();
    rs->Fields("name").SetValue("gone");
    // Close without Update discards the pending row, and the closed recordset refuses further
    // calls.
    rs->Close();
    EXPECT_EQ(ErrorOf([&] { rs->MoveNext(); }), jet::errors::ObjectClosed);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM t"), Variant(std::int32_t{0}));
}

TEST_F(RecordsetTest, FieldsDescribeTheirBaseColumns) {
    auto rs = db->OpenRecordset("SELECT * FROM t");
    // t has 11 columns, so the valid ordinals are 0 to 10 and Fields(11) below is refused.
    ASSERT_EQ(rs->Fields().Count(), 11);
    const jet::Field& id = rs->Fields("ID");  // names without regard to case
    EXPECT_EQ(id.Type(), jet::dbLong);
    EXPECT_EQ(id.Attributes() & jet::dbAutoIncrField, jet::dbAutoIncrField);
    // DefaultValue gives the column's default as text.
    EXPECT_EQ(rs->Fields("n").DefaultValue(), "-1");
    EXPECT_EQ(rs->Fields("name").Size(), 5);
    EXPECT_TRUE(rs->Fields("name").Required());
    EXPECT_EQ(rs->Fields("flag").Type(), jet::dbBoolean);
    EXPECT_EQ(ErrorOf([&] { rs->Fields("nope"); }), jet::errors::ItemNotFound);
    EXPECT_EQ(ErrorOf([&] { rs->Fields(11); }), jet::errors::ItemNotFound);

    db->Execute("INSERT INTO t (name, d) VALUES ('x', #2020/01/02 03:04:05#)");
    // MAX over a DATETIME column still reads as a date and reports dbDate, and an aggregate result
    // is not updatable.
    auto counted = db->OpenRecordset("SELECT COUNT(*) AS c, MAX(d) AS latest FROM t");
    EXPECT_EQ(counted->Fields("c").Type(), jet::dbLong);
    EXPECT_EQ(counted->Fields("latest").Value(), Variant(vb::Date::fromParts(2020, 1, 2, 3, 4, 5)));
    EXPECT_EQ(counted->Fields("latest").Type(), jet::dbDate);
    EXPECT_FALSE(counted->Updatable());

    // name appears twice, and a lookup by name finds the first, at ordinal 0.
    auto repeated = db->OpenRecordset("SELECT name, id, name FROM t");
    EXPECT_EQ(repeated->Fields().Count(), 3);
    EXPECT_EQ(repeated->Fields("name").OrdinalPosition(), 0);
}

TEST_F(RecordsetTest, TheFirstFieldOfANameWinsHoweverOftenItIsAskedFor) {
    add("a");
    struct Case {
        const char* sql;
        std::vector<const char*> lookups;  // asked in this order
        std::vector<int> ordinals;
    } const cases[] = {
        {"SELECT name, name, id FROM t", {"name", "name", "name", "id"}, {0, 0, 0, 2}},
        {"SELECT id, code, name, code FROM t", {"id", "code", "name", "code", "code"}, {0, 1, 2, 1, 1}},
        {"SELECT name AS Name, id, name FROM t", {"Name", "name", "NAME", "id", "name"}, {0, 0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        auto rs = db->OpenRecordset(c.sql);
        std::vector<int> ordinals;
        for (const char* name : c.lookups) ordinals.push_back(rs->Fields(name).OrdinalPosition());
        EXPECT_EQ(ordinals, c.ordinals);
    }
}

TEST_F(RecordsetTest, ProjectionWithWhereAndOrderIsUpdatable) {
    for (const char* n : {"c", "a", "b"}) add(n);
    // The projection holds only name and filters out c, yet AddNew through it still writes a full
    // row of t.
    auto rs = db->OpenRecordset("SELECT name FROM t WHERE name <> 'c' ORDER BY name");
    EXPECT_TRUE(rs->Updatable());
    rs->AddNew();
    rs->Fields("name").SetValue("d");
    rs->Update();
    // The new row took its defaults and counter for the columns outside the projection.
    EXPECT_EQ(scalar("SELECT n FROM t WHERE name = 'd'"), Variant(std::int32_t{-1}));
    // a, b and c took counters 1 to 3, so d gets 4.
    EXPECT_EQ(scalar("SELECT id FROM t WHERE name = 'd'"), Variant(std::int32_t{4}));
}

TEST_F(RecordsetTest, EditingTheSortKeyDoesNotMeetARowTwice) {
    for (const char* n : {"a", "b", "c"}) add(n);
    // Prefixing z moves each edited row to the end of the name order. The loop must still meet a,
    // b and c once each and then stop.
    auto rs = db->OpenRecordset("SELECT name, s FROM t ORDER BY name");
    std::vector<Variant> seen;
    while (!rs->Eof()) {
        seen.push_back(rs->Fields("name").Value());
        rs->Edit();
        rs->Fields("name").SetValue("z" + rs->Fields("name").Value().toString());
        rs->Update();
        rs->MoveNext();
    }
    EXPECT_EQ(seen, (std::vector<Variant>{Variant("a"), Variant("b"), Variant("c")}));
    EXPECT_EQ(column("SELECT name FROM t ORDER BY name"), (std::vector<Variant>{Variant("za"), Variant("zb"), Variant("zc")}));
}

TEST_F(RecordsetTest, AddingToTheTableBeingReadDoesNotExtendTheLoop) {
    for (const char* n : {"a", "b"}) add(n);
    auto in = db->OpenRecordset("SELECT name FROM t");
    auto out = db->OpenRecordset("t");
    int rounds = 0;
    // rounds ends the loop after 10 in case the rows added through out were read by in. The test
    // expects only the two rows present when in was opened.
    while (!in->Eof() && rounds < 10) {
        out->AddNew();
        out->Fields("name").SetValue(in->Fields("name").Value());
        out->Update();
        in->MoveNext();
        ++rounds;
    }
    EXPECT_EQ(rounds, 2);
}

TEST_F(RecordsetTest, JoinsAndViewsAreReadOnly) {
    add("a");
    db->Execute("CREATE TABLE u (tid LONG, label TEXT(10))");
    db->Execute("INSERT INTO u (tid, label) VALUES (1, 'one')");
    db->Execute("CREATE VIEW Q_tu AS SELECT t.name, u.label FROM t INNER JOIN u ON t.id = u.tid");
    // A join written out, the view opened by name and a SELECT from the view must each be
    // read-only while still reading and typing their columns.
    for (const char* sql : {"SELECT t.name, u.label FROM t INNER JOIN u ON t.id = u.tid", "Q_tu", "SELECT * FROM Q_tu"}) {
        SCOPED_TRACE(sql);
        auto rs = db->OpenRecordset(sql);
        EXPECT_FALSE(rs->Updatable());
        EXPECT_EQ(rs->Fields("label").Value(), Variant("one"));
        EXPECT_EQ(rs->Fields("name").Type(), jet::dbText);
        EXPECT_EQ(ErrorOf([&] { rs->AddNew(); }), jet::errors::ReadOnly);
        EXPECT_EQ(ErrorOf([&] { rs->Edit(); }), jet::errors::ReadOnly);
        EXPECT_EQ(ErrorOf([&] { rs->Fields("label").SetValue("two"); }), jet::errors::ReadOnly);
    }
    EXPECT_EQ(ErrorOf([&] { db->OpenRecordset("missing"); }), jet::errors::NoSuchTable);
    // An unknown column is taken as a parameter with no value, so it is refused with
    // TooFewParameters rather than as a missing name.
    EXPECT_EQ(ErrorOf([&] { db->OpenRecordset("SELECT nope FROM t"); }), jet::errors::TooFewParameters);
    EXPECT_EQ(ErrorOf([&] { db->OpenRecordset("SELECT * FROM nowhere"); }), jet::errors::NoSuchTable);
}

TEST_F(RecordsetTest, LookupOpenedAgainTakesItsNewValueAndTheCurrentLayout) {
    add("a", "x1");
    add("b", "x2");
    const std::string lookup = "SELECT * FROM t WHERE code=?";
    // Opens the lookup with one code and the given type, and returns the name found or - when no
    // row matches. Each call closes its own recordset.
    const auto name = [&](const char* code, int type) {
        auto rs = db->OpenRecordset(lookup, {Variant(code)}, type);
        const std::string found = rs->Eof() ? "-" : rs->Fields("name").Value().text();
        rs->Close();
        return found;
    };
    for (int type : {jet::dbOpenDynaset, jet::dbOpenSnapshot}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(name("x1", type), "a");
        EXPECT_EQ(name("x2", type), "b");
        EXPECT_EQ(name("x3", type), "-");
        // Two open at once, each with its own value.
        auto first = db->OpenRecordset(lookup, {Variant("x2")}, type);
        EXPECT_EQ(name("x1", type), "a");
        EXPECT_EQ(first->Fields("name").Value(), Variant("b"));
        first->Close();
    }

    // Columns added since, also while a cursor on the query was open, are there when it is opened again.
    db->Execute("ALTER TABLE t ADD COLUMN extra LONG");
    // extra was added before this open, and later is added while this recordset is still open.
    // Recordsets opened afterwards must show both columns.
    auto open = db->OpenRecordset(lookup, {Variant("x1")}, jet::dbOpenSnapshot);
    EXPECT_NE(open->Fields().Find("extra"), nullptr);
    db->Execute("ALTER TABLE t ADD COLUMN later LONG");
    open->Close();
    for (int type : {jet::dbOpenDynaset, jet::dbOpenSnapshot}) {
        auto rs = db->OpenRecordset(lookup, {Variant("x1")}, type);
        EXPECT_NE(rs->Fields().Find("later"), nullptr) << type;
        rs->Close();
    }
}

TEST_F(RecordsetTest, RequeryRunsTheLookupAgainWithItsNewValueOnTheCurrentRows) {
    add("a", "x1");
    add("b", "x2");
    for (int type : {jet::dbOpenDynaset, jet::dbOpenSnapshot}) {
        SCOPED_TRACE(type);
        auto rs = db->OpenRecordset("SELECT name FROM t WHERE code=? OR code=?", {Variant("x1"), Variant("x2")}, type);
        rs->MoveNext();
        // After moving to the second row, Requery with x2 and none runs the query again: one row,
        // b, with the cursor on it rather than at Bof.
        rs->Requery({Variant("x2"), Variant("none")});
        ASSERT_FALSE(rs->Eof());
        EXPECT_FALSE(rs->Bof());
        EXPECT_EQ(rs->Fields("name").Value(), Variant("b"));
        EXPECT_EQ(rs->RecordCount(), 1);
        rs->Requery({Variant("x3"), Variant("x3")});
        EXPECT_TRUE(rs->Eof());
        EXPECT_TRUE(rs->Bof());
        // What was written since is found: nothing of the rows is kept between runs.
        add("c", "x3");
        rs->Requery({Variant("x3"), Variant("x1")});
        ASSERT_FALSE(rs->Eof());
        std::string names;
        for (; !rs->Eof(); rs->MoveNext()) names += rs->Fields("name").Value().text();
        EXPECT_EQ(names, "ac");
        // A run that cannot start leaves no current row, and the next one starts afresh.
        EXPECT_EQ(ErrorOf([&] { rs->Requery({Variant("x1")}); }), jet::errors::TooFewParameters);
        EXPECT_TRUE(rs->Eof());
        EXPECT_EQ(ErrorOf([&] { rs->Fields("name").Value(); }), jet::errors::NoCurrentRecord);
        rs->Requery({Variant("x2"), Variant("x2")});
        EXPECT_EQ(rs->Fields("name").Value(), Variant("b"));
        rs->Close();
        // Removes c so that the next type's add("c", "x3") does not meet the unique index on code.
        db->Execute("DELETE FROM t WHERE code='x3'");
    }
}

// A number in ORDER BY names that column of the select list as written (of the table's columns
// for "*"), whatever the recordset's type: an updatable one reads its rows' ids beside the
// columns written, which moves no number. A number past the list is refused as the check refuses it.
class OrderByColumnNumber : public JetFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        JetFixture::SetUp();
        // Five rows with a Null in each of 名称, 価格 and 備考, an empty 備考, a 価格 tie of 300 between 15
        // and 30, and an upper-case D among lower-case names, so that sort order, Nulls and case
        // all show.
        for (const char* sql : {
                 "CREATE TABLE 取扱 (番号 LONG, 名称 TEXT(10), 価格 LONG, 備考 TEXT(10))",
                 "INSERT INTO 取扱 VALUES (7, 'b', 100, NULL)",
                 "INSERT INTO 取扱 VALUES (2, 'D', 500, 'x')",
                 "INSERT INTO 取扱 VALUES (15, 'a', 300, '')",
                 "INSERT INTO 取扱 VALUES (4, 'c', NULL, 'y')",
                 "INSERT INTO 取扱 VALUES (30, NULL, 300, 'z')",
             })
            db->Execute(sql);
    }

    // The first column of each row, joined by ",".
    std::string firstColumn(const std::string& sql) {
        // GetParam is the recordset type under test, and Null values are written as Null.
        auto rs = db->OpenRecordset(sql, GetParam());
        std::string out;
        for (; !rs->Eof(); rs->MoveNext()) {
            const Variant v = rs->Fields(0).Value();
            out += (out.empty() ? "" : ",") + (v.IsNull() ? std::string("Null") : v.toString());
        }
        return out;
    }
};

TEST_P(OrderByColumnNumber, SortsByTheColumnWritten) {
    const struct {
        const char* sql;
        const char* rows;
    } cases[] = {
        {"SELECT 番号, 価格 FROM 取扱 ORDER BY 2, 1", "4,7,15,30,2"},
        {"SELECT TOP 2 番号, 名称 FROM 取扱 ORDER BY 2", "30,15"},
        {"SELECT 番号, 価格 FROM 取扱 ORDER BY 2 DESC, 1", "2,15,30,7,4"},
        {"SELECT 価格, 番号 FROM 取扱 ORDER BY 2 DESC", "300,300,100,Null,500"},
        {"SELECT TOP 3 番号, 価格 FROM 取扱 order by 2 desc, 番号 DESC", "2,30,15"},
        {"SELECT 番号, 名称 FROM 取扱 AS x WHERE x.番号 <> 15 ORDER BY 2 DESC", "2,4,7,30"},
        {"SELECT * FROM 取扱 ORDER BY 3 DESC, 1", "2,15,30,7,4"},
        {"SELECT TOP 3 * FROM 取扱 ORDER BY 4, 2 DESC", "7,15,2"},
        {"SELECT 番号 FROM 取扱 WHERE 番号 IN (SELECT 番号 FROM 取扱 WHERE 価格 = 300 ORDER BY 1 DESC) ORDER BY 1", "15,30"},
        // A call before the number, a comma inside it: 7 and 2 tie on the call, 価格 parts them.
        {"SELECT 番号, 価格 FROM 取扱 ORDER BY Nz(備考,'x'), 2", "15,7,2,4,30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        // The same text must pass CheckQuery and then open under every type.
        EXPECT_EQ(ErrorOf([&] { db->CheckQuery(c.sql); }), 0);
        EXPECT_EQ(firstColumn(c.sql), c.rows);
    }
    // 3 is past a two-column list, 5 is past the four columns of *, and 0 comes before the first
    // column. Opening must fail with the same code CheckQuery gave.
    for (const char* refused : {"SELECT 番号, 価格 FROM 取扱 ORDER BY 3", "SELECT * FROM 取扱 ORDER BY 5",
                                "SELECT 番号, 価格 FROM 取扱 ORDER BY 0"}) {
        SCOPED_TRACE(refused);
        const long checked = ErrorOf([&] { db->CheckQuery(refused); });
        EXPECT_NE(checked, 0);
        EXPECT_EQ(ErrorOf([&] { firstColumn(refused); }), checked);
    }
}

TEST_P(OrderByColumnNumber, AnUpdatableRowSortedByNumberIsTheRowWritten) {
    // The rows with a 価格, highest first, are 2 (500), 15 (300), 30 (300) and 7 (100). The second
    // row, 15, ties with 30, so an edit written to the wrong row would show.
    auto rs = db->OpenRecordset("SELECT 番号, 価格 FROM 取扱 WHERE 価格 IS NOT NULL ORDER BY 2 DESC, 1", GetParam());
    // Snapshot and forward-only recordsets are read-only, so only the table and dynaset types go
    // on to the edit.
    if (GetParam() == jet::dbOpenSnapshot || GetParam() == jet::dbOpenForwardOnly) {
        EXPECT_FALSE(rs->Updatable());
        return;
    }
    ASSERT_TRUE(rs->Updatable());
    rs->MoveNext();
    ASSERT_EQ(rs->Fields(0).Value(), Variant(std::int32_t{15}));
    rs->Edit();
    rs->Fields("価格").SetValue(Variant(std::int32_t{301}));
    rs->Update();
    rs->Close();
    EXPECT_EQ(scalar("SELECT 価格 FROM 取扱 WHERE 番号 = 15"), Variant(std::int32_t{301}));
    EXPECT_EQ(scalar("SELECT 価格 FROM 取扱 WHERE 番号 = 30"), Variant(std::int32_t{300}));
}

// Runs each OrderByColumnNumber test once for each recordset type and names each instance after
// its type. The default branch covers dbOpenForwardOnly, the fourth value.
INSTANTIATE_TEST_SUITE_P(EachType, OrderByColumnNumber,
                         ::testing::Values(jet::dbOpenTable, jet::dbOpenDynaset, jet::dbOpenSnapshot,
                                           jet::dbOpenForwardOnly),
                         [](const auto& info) {
                             switch (info.param) {
                             case jet::dbOpenTable: return std::string("Table");
                             case jet::dbOpenDynaset: return std::string("Dynaset");
                             case jet::dbOpenSnapshot: return std::string("Snapshot");
                             default: return std::string("ForwardOnly");
                             }
                         });

}  // namespace
}  // namespace jettest
