/*
 * Tests how DDL statements and the object model (CreateTableDef, CreateField, CreateIndex,
 * CreateProperty) define tables, fields, indexes and properties, and what TableDefs then reports
 * back. Each test works on the fixture's open db; one closes it and reopens it through
 * ws.OpenDatabase(path) to check that a definition comes back from storage unchanged. Failures are
 * checked by error number, with ErrorOf wrapped around the single call that should fail.
 */
#include "JetFixture.h"

namespace jettest {
namespace {

using vb::Variant;

// Adds no state; the database and helpers the tests use are reached through JetFixture.
class CatalogueTest : public JetFixture {};

// What CREATE TABLE makes of each column definition.
TEST_F(CatalogueTest, DdlColumnsGetTheEnginesTypesAndFlags) {
    // Expected result of one column definition. For example, "TEXT(50) NOT NULL DEFAULT ''" gives
    // size 50, Required true and the default kept as the two-character text "\"\"".
    struct Case {
        const char* definition;
        int type;
        long size;
        bool counter;
        const char* defaultValue;
        bool allowZeroLength;
        bool required;
    };
    // INTEGER maps to the 4-byte dbLong and SHORT to the 2-byte dbInteger. A bare TEXT gets 255.
    // MEMO and LONGBINARY report size 0. Only the text types allow zero-length values.
    const Case cases[] = {
        {"TEXT(20)", jet::dbText, 20, false, "", true, false},
        {"TEXT(20　)", jet::dbText, 20, false, "", true, false},  // a full-width blank after the size
        {"TEXT", jet::dbText, 255, false, "", true, false},
        {"TEXT(50) NOT NULL DEFAULT ''", jet::dbText, 50, false, "\"\"", true, true},
        {"MEMO", jet::dbMemo, 0, false, "", true, false},
        {"LONG DEFAULT -1", jet::dbLong, 4, false, "-1", false, false},
        {"INTEGER", jet::dbLong, 4, false, "", false, false},
        {"SHORT DEFAULT 0", jet::dbInteger, 2, false, "0", false, false},
        {"BYTE", jet::dbByte, 1, false, "", false, false},
        {"SINGLE", jet::dbSingle, 4, false, "", false, false},
        {"DOUBLE", jet::dbDouble, 8, false, "", false, false},
        {"DOUBLE DEFAULT 3000000000", jet::dbDouble, 8, false, "3000000000", false, false},
        {"CURRENCY", jet::dbCurrency, 8, false, "", false, false},
        {"DATETIME", jet::dbDate, 8, false, "", false, false},
        {"YESNO DEFAULT False", jet::dbBoolean, 1, false, "False", false, false},
        {"COUNTER", jet::dbLong, 4, true, "", false, false},
        {"LONGBINARY", jet::dbLongBinary, 0, false, "", false, false},
        {"GUID", jet::dbGUID, 16, false, "", false, false},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.definition);
        // Each case gets its own table (t0, t1, …), so no definition collides with an earlier one.
        const std::string table = "t" + std::to_string(k++);
        db->Execute("CREATE TABLE " + table + " (f " + c.definition + ")");
        const jet::Field& f = db->TableDefs()(table).Fields()("f");
        EXPECT_EQ(f.Type(), c.type);
        EXPECT_EQ(f.Size(), c.size);
        // COUNTER differs from LONG only by this attribute bit; its type stays dbLong.
        EXPECT_EQ((f.Attributes() & jet::dbAutoIncrField) != 0, c.counter);
        EXPECT_EQ(f.DefaultValue(), c.defaultValue);
        EXPECT_EQ(f.AllowZeroLength(), c.allowZeroLength);
        EXPECT_EQ(f.Required(), c.required);
    }
}

TEST_F(CatalogueTest, DdlIndexesAndConstraints) {
    db->Execute("CREATE TABLE t (id COUNTER CONSTRAINT pk PRIMARY KEY, a TEXT(10) UNIQUE, b LONG, c LONG, "
                "CONSTRAINT bc UNIQUE (b, c))");
    db->Execute("CREATE INDEX ix ON t (c DESC, a)");
    // "T" finds the table created as "t", because table names match without regard to case.
    jet::TableDef& t = db->TableDefs()("T");
    // The four indexes are pk, the one UNIQUE makes for column a (named "a"), bc and ix.
    ASSERT_EQ(t.Indexes().Count(), 4);
    const jet::Index& pk = t.Indexes()("pk");
    EXPECT_TRUE(pk.Primary());
    EXPECT_TRUE(pk.Unique());
    EXPECT_EQ(pk.Fields()(0).Name(), "id");
    EXPECT_TRUE(t.Indexes()("a").Unique());
    EXPECT_EQ(t.Indexes()("bc").Fields().Count(), 2);
    const jet::Index& ix = t.Indexes()("ix");
    EXPECT_FALSE(ix.Unique());
    // DESC is kept on the index's field as dbDescending.
    EXPECT_EQ(ix.Fields()(0).Attributes(), jet::dbDescending);
    db->Execute("DROP INDEX ix ON t");
    EXPECT_EQ(db->TableDefs()("t").Indexes().Count(), 3);
    // Index names must be unique within a table, so reusing "pk" fails even for a different
    // column.
    EXPECT_EQ(ErrorOf([&] { db->Execute("CREATE UNIQUE INDEX pk ON t (b)"); }), jet::errors::IndexExists);
    // A table can hold only one primary index.
    EXPECT_EQ(ErrorOf([&] { db->Execute("CREATE INDEX p2 ON t (b) WITH PRIMARY"); }), jet::errors::PrimaryKeyExists);
}

TEST_F(CatalogueTest, AlterTableAddsAndDropsColumns) {
    db->Execute("CREATE TABLE t (a LONG)");
    db->Execute("INSERT INTO t (a) VALUES (1)");
    // The DEFAULT also fills the row that already exists, so b reads "x" for it.
    db->Execute("ALTER TABLE t ADD COLUMN b TEXT(10) DEFAULT 'x'");
    // The COLUMN keyword is optional. The existing row reads false in the new YESNO column.
    db->Execute("ALTER TABLE t ADD c YESNO");
    EXPECT_EQ(scalar("SELECT b FROM t"), Variant("x"));
    EXPECT_EQ(scalar("SELECT c FROM t"), Variant(false));
    db->Execute("ALTER TABLE t DROP COLUMN b");
    EXPECT_EQ(db->TableDefs()("t").Fields().Count(), 2);
    // Field names clash regardless of case, so "A" collides with "a".
    EXPECT_EQ(ErrorOf([&] { db->Execute("ALTER TABLE t ADD COLUMN A SHORT"); }), jet::errors::DuplicateFieldName);
}

TEST_F(CatalogueTest, TableDefsEnumerateByNameWithSystemObjectsMarked) {
    // The tables are created out of order and in mixed case; the enumeration below comes back
    // ordered by name regardless of case.
    for (const char* t : {"b", "C", "a"}) db->Execute(std::string("CREATE TABLE ") + t + " (x LONG)");
    db->Execute("CREATE VIEW Q_a AS SELECT x FROM a");
    std::vector<std::string> user, system;
    for (const jet::TableDef& t : db->TableDefs()) {
        if (t.Attributes() & jet::dbSystemObject) {
            // A system table carries the dbSystemObject flag and no other attribute.
            EXPECT_EQ(t.Attributes(), jet::dbSystemObject);
            system.push_back(t.Name());
        } else {
            EXPECT_EQ(t.Attributes(), 0);
            user.push_back(t.Name());
        }
    }
    EXPECT_EQ(user, (std::vector<std::string>{"a", "b", "C"}));
    EXPECT_FALSE(system.empty());
    EXPECT_EQ(db->TableDefs()("A").Name(), "a");
    // A view is not a table, so it cannot be looked up through TableDefs.
    EXPECT_EQ(ErrorOf([&] { db->TableDefs()("Q_a"); }), jet::errors::ItemNotFound);
    EXPECT_EQ(ErrorOf([&] { db->TableDefs()("none"); }), jet::errors::ItemNotFound);
}

// The shape of a table built through the object model, as a converter creates one.
TEST_F(CatalogueTest, TableBuiltFieldByFieldKeepsItsDefinition) {
    auto td = db->CreateTableDef("管理者マスタ");
    auto id = td->CreateField("管理ID", jet::dbLong);
    id->SetAttributes(jet::dbAutoIncrField);
    td->Fields().Append(id);
    auto hard = td->CreateField("HardkeyID", jet::dbLong);
    hard->SetDefaultValue("-1");
    td->Fields().Append(hard);
    auto user = td->CreateField("使用者名", jet::dbText, 50);
    // Unlike a DDL TEXT column, a field made by CreateField starts out refusing zero-length
    // values.
    EXPECT_FALSE(user->AllowZeroLength());  // CreateField starts without zero-length texts
    user->SetAllowZeroLength(true);
    user->SetDefaultValue("\"\"");
    td->Fields().Append(user);
    auto flag = td->CreateField("起動時表示", jet::dbBoolean);
    flag->SetDefaultValue("False");
    td->Fields().Append(flag);
    // The table is stored here; the index and properties below are added to the stored definition.
    db->TableDefs().Append(td);

    auto pk = td->CreateIndex("PrimaryKey");
    pk->Fields().Append(pk->CreateField("管理ID"));
    pk->SetPrimary(true);
    td->Indexes().Append(pk);
    jet::Field& stored = td->Fields()("使用者名");
    stored.Properties().Append(stored.CreateProperty("UnicodeCompression", jet::dbBoolean, true));
    td->Fields()("起動時表示").Properties().Append(
        td->Fields()("起動時表示").CreateProperty("DisplayControl", jet::dbInteger, std::int16_t{106}));
    // A property name can be appended only once per field.
    EXPECT_EQ(ErrorOf([&] { stored.Properties().Append(stored.CreateProperty("UnicodeCompression", jet::dbBoolean, false)); }),
              jet::errors::NameExists);
    // Of the two faults (no fields, and a taken name), the missing fields are reported.
    EXPECT_EQ(ErrorOf([&] { db->TableDefs().Append(db->CreateTableDef("管理者マスタ")); }), jet::errors::NoFieldsDefined);
    auto again = db->CreateTableDef("管理者マスタ");
    again->Fields().Append(again->CreateField("x", jet::dbLong));
    EXPECT_EQ(ErrorOf([&] { db->TableDefs().Append(again); }), jet::errors::TableExists);
    auto twice = db->CreateTableDef("other");
    twice->Fields().Append(twice->CreateField("x", jet::dbLong));
    // Duplicate field names are refused even before the table is stored, again regardless of case.
    EXPECT_EQ(ErrorOf([&] { twice->Fields().Append(twice->CreateField("X", jet::dbText)); }), jet::errors::DuplicateFieldName);

    db->Close();
    // Reopening makes everything below read from storage rather than from the objects built above.
    db = ws.OpenDatabase(path);
    jet::TableDef& t = db->TableDefs()("管理者マスタ");
    ASSERT_EQ(t.Fields().Count(), 4);
    // The engine adds its own flags: fixed or variable by type, and updatable on every field
    // except the counter.
    EXPECT_EQ(t.Fields()(0).Attributes(), jet::dbFixedField | jet::dbAutoIncrField);
    EXPECT_EQ(t.Fields()(1).Attributes(), jet::dbFixedField | jet::dbUpdatableField);
    EXPECT_EQ(t.Fields()(2).Attributes(), jet::dbVariableField | jet::dbUpdatableField);
    EXPECT_EQ(t.Fields()("HardkeyID").DefaultValue(), "-1");
    EXPECT_EQ(t.Fields()("使用者名").Size(), 50);
    EXPECT_TRUE(t.Fields()("使用者名").AllowZeroLength());
    EXPECT_EQ(t.Fields()("使用者名").Properties()("UnicodeCompression").Value(), Variant(true));
    // Property names match regardless of case.
    EXPECT_EQ(t.Fields()("起動時表示").Properties()("displaycontrol").Value(), Variant(std::int16_t{106}));
    EXPECT_EQ(ErrorOf([&] { t.Fields()("起動時表示").Properties()("Nothing"); }), jet::errors::PropertyNotFound);
    // Objects handed out stay valid while the definitions are reloaded after changes.
    jet::Property& compression = t.Fields()("使用者名").Properties()("UnicodeCompression");
    // A change made through the held reference shows on a fresh lookup, and the reference itself
    // still reads the new value.
    compression.SetValue(false);
    EXPECT_EQ(db->TableDefs()("管理者マスタ").Fields()("使用者名").Properties()("UnicodeCompression").Value(), Variant(false));
    EXPECT_EQ(compression.Value(), Variant(false));
    // Size is a built-in property and cannot be set through Properties.
    EXPECT_EQ(ErrorOf([&] { t.Fields()("使用者名").Properties()("Size").SetValue(1); }), jet::errors::InvalidOperation);
    EXPECT_TRUE(t.Indexes()("PrimaryKey").Primary());

    // Only the name is given, so the other columns show their defaults: the counter starts at 1,
    // HardkeyID is -1 and the flag is False.
    db->Execute("INSERT INTO 管理者マスタ (使用者名) VALUES ('root')");
    auto rs = db->OpenRecordset("管理者マスタ");
    EXPECT_EQ(rs->Fields("管理ID").Value(), Variant(std::int32_t{1}));
    EXPECT_EQ(rs->Fields("HardkeyID").Value(), Variant(std::int32_t{-1}));
    EXPECT_EQ(rs->Fields("起動時表示").Value(), Variant(false));
}

TEST_F(CatalogueTest, StoredTablesChangeThroughTheirDefinitions) {
    db->Execute("CREATE TABLE t (a LONG)");
    jet::TableDef& t = db->TableDefs()("t");
    t.Fields().Append(t.CreateField("b", jet::dbText, 5));
    jet::Field& b = t.Fields()("b");
    b.SetRequired(true);
    // A stored field's type cannot be changed.
    EXPECT_EQ(ErrorOf([&] { b.SetType(jet::dbLong); }), jet::errors::InvalidOperation);
    t.Fields().Append(t.CreateField("c", jet::dbLong));
    // A default set after the field was appended still reaches SQL inserts, as the next line
    // shows.
    t.Fields()("c").SetDefaultValue("7");
    db->Execute("INSERT INTO t (a, b) VALUES (1, 'x')");  // the default reaches SQL too
    EXPECT_EQ(scalar("SELECT c FROM t"), Variant(std::int32_t{7}));
    db->Execute("DELETE FROM t");
    auto rs = db->OpenRecordset("t");
    rs->AddNew();
    // b is Required and AddNew leaves it Null, so the update is refused.
    EXPECT_EQ(ErrorOf([&] { rs->Update(); }), jet::errors::RequiredNull);
    rs->Close();
    t.Fields().Delete("a");
    EXPECT_EQ(db->TableDefs()("t").Fields().Count(), 2);
    // The table is deleted by a differently cased name; deleting it a second time reports
    // ItemNotFound.
    db->TableDefs().Delete("T");
    EXPECT_EQ(ErrorOf([&] { db->TableDefs()("t"); }), jet::errors::ItemNotFound);
    EXPECT_EQ(ErrorOf([&] { db->TableDefs().Delete("t"); }), jet::errors::ItemNotFound);
}

}  // namespace
}  // namespace jettest
