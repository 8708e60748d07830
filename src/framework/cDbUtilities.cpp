/*
 * Copies rows between Jet databases, keeps autonumber counters in step with the copied data, and
 * finds, clones and creates tables. CopyTable compares the source and target layouts and then
 * empties the target through ClearTable. It gives each source column a copy rule, tries a bulk
 * TableCopy when no column is skipped, and copies any rows that are left one at a time. It then
 * reseeds the autonumber through AdjustAutoNumberSeekCounter. GetNumberedTables,
 * CountNumberedTables and GetTableNumber share one name pattern built by familyPattern. Failures
 * surface as vb::VbError, and RecordsetCloser closes recordsets on every exit.
 */
#include "framework/cDbUtilities.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

#include "framework/cProcessProgress.h"
#include "platform/jet/Constants.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableCopy.h"
#include "platform/jet/TableDef.h"
#include "platform/regexp/RegExp.h"
#include "platform/ui/IUserInterface.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "support/cLogger2.h"

namespace {

// Closes a recordset when the scope ends, also on an error (a pending new row is discarded).
struct RecordsetCloser {
    // A reference to the caller's pointer: whatever it holds when the scope ends is what gets
    // closed, so a recordset that was reset earlier is skipped and one assigned later is still
    // covered.
    std::shared_ptr<jet::Recordset>& rs;
    ~RecordsetCloser() {
        if (!rs) return;
        try {
            rs->Close();
        } catch (const vb::VbError&) {
            // Closing a recordset whose database went away: nothing left to release.
        }
    }
};

// InStr is 1-based and gives 0 when the word is absent, so any hit is above 0; vbTextCompare
// ignores case, and "t where" contains "WHERE".
bool containsNoCase(std::string_view text, std::string_view word) { return vb::InStr(text, word, vb::vbTextCompare) > 0; }

// The pattern of a numbered family: the whole name is the base name, optionally followed by one
// to three digits. The base name is matched literally.
std::string familyPattern(std::string_view baseName) {
    // Each regex metacharacter is escaped, so base "T.a" gives "^T\.a(\d{1,3})?$": this matches
    // "T.a" and "T.a12" but not "TXa" or "T.a1234".
    std::string pattern = "^";
    for (char c : baseName) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) pattern += '\\';
        pattern += c;
    }
    return pattern + "(\\d{1,3})?$";
}

// Tables flagged as system objects are treated as absent by TableExists and GetNumberedTables.
bool isSystemObject(const jet::TableDef& td) { return (td.Attributes() & jet::dbSystemObject) != 0; }

// The default of a column as the value a Null is replaced with: its expression text with one pair
// of surrounding quotes removed; Null when the column has no default.
vb::Variant defaultOf(const jet::Field& field) {
    std::string text = field.DefaultValue();
    // A default of "abc" in quotes becomes abc, while -1 stays as it is; only one outer pair of
    // quotes is removed.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    if (text.empty()) return vb::Null;
    return vb::Variant(text);
}

// The text rule: the value as text with the blanks at both ends removed; Null gives "". A text
// that needs no trimming is passed on as it is, which spares two copies per field and row.
// Sets the text trimmed; a text without edge spaces is passed as it stands, without a copy.
void setTrimmedText(jet::Field& to, const vb::Variant& value) {
    // Only a string value can skip the trim; any other value goes through text() and Trim, and
    // Null becomes "".
    if (value.IsString()) {
        const std::string& s = value.get<std::string>();
        if (s.empty() || (s.front() != ' ' && s.back() != ' ')) return to.SetValue(value);
    }
    to.SetValue(vb::Variant(vb::Trim(value.text())));
}

// Writes the progress line into out, reusing its buffer.
void rowsDone(std::string& out, std::int32_t total, std::int32_t done) {
    // Sixteen characters hold any int32 in decimal, sign included. For total 250 and done 10 the
    // line reads "250 件中 10 件まで処理しました。".
    char number[16];
    out.clear();
    out.append(number, std::to_chars(number, number + sizeof number, total).ptr);
    out += " 件中 ";
    out.append(number, std::to_chars(number, number + sizeof number, done).ptr);
    out += " 件まで処理しました。";
}

}  // namespace

// Replaces the target's rows with the source's; tableText names the table for the count, delete
// and counter steps and may carry a WHERE clause. True on success; any error is raised.
bool cDbUtilities::CopyTable(jet::Database& sourceDb, std::string_view sourceQuery, jet::Database& targetDb,
                             std::string_view targetQuery, std::string_view tableText,
                             std::string_view autoNumberField, bool keepAutoNumber, std::string_view storedField) {
    std::shared_ptr<jet::Recordset> source, target;
    RecordsetCloser closeSource{source}, closeTarget{target};
    try {
        // Counted before the target is emptied; the count is used only for the progress share.
        const std::int32_t total = GetRecordCount(sourceDb, tableText);

        // The layouts are compared before the target is emptied, so a mismatch loses nothing.
        source = sourceDb.OpenRecordset(sourceQuery);
        target = targetDb.OpenRecordset(targetQuery);
        CheckSameFields(*source, *target);
        // The bulk copy needs a table name: it is the first field's source table when the target
        // can be written, and empty otherwise.
        const std::string targetTable =
            target->Updatable() && target->Fields().Count() > 0 ? target->Fields(0).SourceTable() : std::string();
        // The target recordset is closed before the rows are deleted and opened again only if a
        // row copy is needed.
        target->Close();
        target.reset();

        ClearTable(targetDb, tableText, autoNumberField);

        // Text trims, AsIs copies the value unchanged (the stored field and dates), Skip leaves
        // the column for the target to fill (an autonumber not kept), and OrDefault replaces Null
        // with the column's default.
        enum class Rule { Text, AsIs, Skip, OrDefault };
        struct Column {
            std::string name;
            Rule rule;
            vb::Variant fallback;
            jet::Field* from = nullptr;
            jet::Field* to = nullptr;
        };
        std::vector<Column> columns;
        bool skips = false;
        for (const jet::Field& f : source->Fields()) {
            Column c{f.Name(), Rule::OrDefault, {}};
            // The stored field, matched without regard to case, takes precedence over its type, so
            // a text column named this way is copied untrimmed.
            if (!storedField.empty() && vb::StrComp(f.Name(), storedField, vb::vbTextCompare) == 0) c.rule = Rule::AsIs;
            else if (f.Type() == jet::dbText || f.Type() == jet::dbMemo) c.rule = Rule::Text;
            else if (f.Type() == jet::dbDate) c.rule = Rule::AsIs;
            else if (f.Type() == jet::dbLong && (f.Attributes() & jet::dbAutoIncrField) && !keepAutoNumber)
                c.rule = Rule::Skip;
            else c.fallback = defaultOf(f);
            // A single skipped column rules out the bulk path, whose rules have no way to leave a
            // column out.
            skips = skips || c.rule == Rule::Skip;
            columns.push_back(std::move(c));
        }

        std::int32_t copied = 0;
        std::string progressText;
        // Events are let through once a row at least, so that a click on the abort button is seen.
        auto rowDone = [&](std::int32_t done) {
            // Without a progress object, the callback only lets events through.
            if (!progress_) return ui::Current().PumpEvents();
            // For total 200 and done 50 the share is 0.25, shown as 25; an empty count shows 100,
            // and min caps the share at 100 if the source has grown since it was counted.
            const double share = total > 0 ? std::min(1.0, static_cast<double>(done) / total) : 1.0;
            progress_->UpdateSecondary(static_cast<std::int16_t>(std::nearbyint(share * 100)), "");
            rowsDone(progressText, total, done);
            progress_->ShowDescription(progressText);
        };

        // One INSERT ... SELECT where it can be made; it leaves the rows it does not take (one the
        // row copy raises an error for, say) to the row copy below, which goes on from there.
        bool complete = false;
        if (!skips) {
            std::vector<jet::TableCopy::Column> rules;
            for (const Column& c : columns) rules.push_back({c.rule == Rule::Text, c.fallback});
            jet::TableCopy bulk(sourceDb, sourceQuery, targetDb, targetTable, rules);
            if (bulk.Possible()) {
                // The source is closed during the bulk run. If the run stops short, the source is
                // reopened and moved past the copied rows (120 copied means 120 MoveNext calls,
                // stopping early at Eof).
                source->Close();
                source.reset();
                const jet::TableCopy::Result result =
                    bulk.Run([&](long done) { rowDone(static_cast<std::int32_t>(done)); });
                // Rows taken in bulk count toward copied, so the progress and the logged count go
                // on from there.
                copied = static_cast<std::int32_t>(result.copied);
                complete = result.complete;
                if (!complete) {
                    source = sourceDb.OpenRecordset(sourceQuery);
                    for (std::int32_t row = 0; row < copied && !source->Eof(); ++row) source->MoveNext();
                }
            }
        }

        // Reached when the bulk path was ruled out, not possible, or incomplete.
        if (!complete) {
            target = targetDb.OpenRecordset(targetQuery);
            for (size_t i = 0; i < columns.size(); ++i) {
                // Source fields are taken by position and target fields by name, so the two column
                // orders may differ; CheckSameFields has ensured that every name exists in the
                // target.
                columns[i].from = &source->Fields(static_cast<int>(i));
                columns[i].to = &target->Fields(columns[i].name);
            }
            while (!source->Eof()) {
                target->AddNew();
                for (Column& c : columns) {
                    // Events are let through for each field, not only once per row.
                    ui::Current().PumpEvents();
                    switch (c.rule) {
                    case Rule::Text: setTrimmedText(*c.to, c.from->Value()); break;
                    case Rule::AsIs: c.to->SetValue(c.from->Value()); break;
                    case Rule::Skip: break;
                    case Rule::OrDefault: {
                        const vb::Variant& value = c.from->Value();
                        // The fallback may itself be Null when the column has no default.
                        c.to->SetValue(value.IsNull() ? c.fallback : value);
                        break;
                    }
                    }
                }
                target->Update();
                source->MoveNext();
                rowDone(++copied);
            }
            target->Close();
            target.reset();
        }

        cLogger2::Instance().InfoOut(std::string(tableText) + " - count:" + std::to_string(copied));
        if (source) {
            source->Close();
            source.reset();
        }
        // Runs after all rows are in, so the new seed is above the largest copied number.
        AdjustAutoNumberSeekCounter(targetDb, tableText, autoNumberField);
        return true;
    } catch (const vb::VbError& e) {
        // Raised again as a new VbError that carries the same number, description and source.
        throw vb::VbError(e.Number(), e.Description(), e.Source());
    }
}

// Equal counts plus every source name found in the target means both sides have the same names,
// whatever their order.
void cDbUtilities::CheckSameFields(jet::Recordset& source, jet::Recordset& target) {
    if (source.Fields().Count() != target.Fields().Count())
        vb::Raise(FieldMismatchError, "cDbUtilities.CopyTable", "対象フィールド数が異なります");
    for (const jet::Field& f : source.Fields())
        if (!target.Fields().Find(f.Name()))
            vb::Raise(FieldMismatchError, "cDbUtilities.CopyTable",
                      "対象フィールド '" + f.Name() + "' がコピー先のテーブルにありません");
}

bool cDbUtilities::ClearTable(jet::Database& db, std::string_view tableText, std::string_view autoNumberField) {
    db.Execute("DELETE FROM " + std::string(tableText));
    // The counter goes back to 1 only when a field is named, it is not NoResetAutoNumber, and
    // tableText has no WHERE: "T WHERE a=1" deletes only the matching rows and leaves the counter
    // alone.
    if (!autoNumberField.empty() && autoNumberField != NoResetAutoNumber && !containsNoCase(tableText, "WHERE"))
        db.Execute("ALTER TABLE " + std::string(tableText) + " ALTER COLUMN " + std::string(autoNumberField) +
                   " COUNTER(1, 1)");
    return true;
}

std::int32_t cDbUtilities::GetRecordCount(jet::Database& db, std::string_view tableText) {
    // tableText follows FROM as it stands, so any WHERE clause narrows the count; no row gives 0.
    std::shared_ptr<jet::Recordset> rs = db.OpenRecordset("SELECT COUNT(*) AS COUNTVALUE FROM " + std::string(tableText));
    RecordsetCloser close{rs};
    return rs->Eof() ? 0 : rs->Fields("COUNTVALUE").Value().toLong();
}

vb::Variant cDbUtilities::NzDefault(const vb::Variant& value, const vb::Variant& defaultValue) {
    return value.IsNull() ? defaultValue : value;
}

bool cDbUtilities::TableExists(jet::Database& db, std::string_view name) {
    // Find yields null for an unknown name; a system table counts as absent.
    const jet::TableDef* td = db.TableDefs().Find(name);
    return td && !isSystemObject(*td);
}

bool cDbUtilities::FieldExists(jet::Recordset& rs, std::string_view name) { return rs.Fields().Find(name) != nullptr; }

void cDbUtilities::AdjustAutoNumberSeekCounter(jet::Database& db, std::string_view tableText,
                                               std::string_view autoNumberField) {
    cLogger2& log = cLogger2::Instance();
    // Nothing is reseeded for NoResetAutoNumber; the call is only logged.
    if (autoNumberField == NoResetAutoNumber) {
        log.DebugOut("AdjustAutoNumberSeekCounter - " + std::string(tableText) + " -> autofld : " +
                     std::string(autoNumberField));
        return;
    }
    const std::string table = GetQueryFromTableName(tableText);
    std::string field(autoNumberField);
    // With no field given, the first Long autoincrement column of the table is used; when there is
    // none, nothing changes.
    if (field.empty()) field = GetAutoNumberField(db, table);
    if (field.empty()) return;

    // An empty table is seeded at 1; a table whose largest number is 41 is seeded at 42. At the
    // int32 maximum, the next number would not fit, so Overflow is raised.
    std::int32_t seed = 1;
    if (GetRecordCount(db, table) > 0) {
        const std::int32_t max = GetSeekMaxValue(db, table, field);
        if (max == std::numeric_limits<std::int32_t>::max()) vb::Raise(vb::err::Overflow, "cDbUtilities");
        seed = max + 1;
    }
    ResetSeekCounter(db, table, field, seed);
    log.DebugOut("AdjustAutoNumberSeekCounter - " + table + " -> autofld : " + field);
}

std::string cDbUtilities::GetQueryFromTableName(std::string_view tableText) {
    // WHERE is looked for before ORDER BY. For "T WHERE a=1" InStr gives 3, Left takes "T " and
    // Trim leaves "T"; text without either clause is returned whole.
    long at = vb::InStr(tableText, "WHERE", vb::vbTextCompare);
    if (at == 0) at = vb::InStr(tableText, "ORDER BY", vb::vbTextCompare);
    std::string result(tableText);
    if (!tableText.empty() && at > 0) result = vb::Trim(vb::Left(tableText, at - 1));
    cLogger2::Instance().DebugOut("GetQueryFromTableName - " + std::string(tableText) + " -> tablename : " + result);
    return result;
}

std::string cDbUtilities::GetAutoNumberField(jet::Database& db, std::string_view tableName) {
    if (tableName.empty()) return {};
    // The first Long autoincrement field in the table's field order is returned; a missing table
    // raises through the indexer.
    for (const jet::Field& f : db.TableDefs()(tableName).Fields()) {
        if (f.Type() == jet::dbLong && (f.Attributes() & jet::dbAutoIncrField)) {
            cLogger2::Instance().DebugOut("GetAutoNumberField - " + std::string(tableName) + " -> fld : " + f.Name() +
                                          " - type : " + std::to_string(f.Type()) +
                                          " - attrib : " + std::to_string(f.Attributes()));
            return f.Name();
        }
    }
    return {};
}

std::int32_t cDbUtilities::GetSeekMaxValue(jet::Database& db, std::string_view table, std::string_view field) {
    // Stays 1 when there are no rows or MAX gives Null.
    std::int32_t result = 1;
    {
        std::shared_ptr<jet::Recordset> rs =
            db.OpenRecordset("SELECT MAX(" + std::string(field) + ") AS maxId FROM " + std::string(table));
        RecordsetCloser close{rs};
        if (!rs->Eof() && !rs->Fields("maxId").Value().IsNull()) result = rs->Fields("maxId").Value().toLong();
    }
    cLogger2::Instance().DebugOut("GetSeekMaxValue - " + std::string(table) + " - " + std::string(field) +
                                  " -> maxId : " + std::to_string(result));
    return result;
}

void cDbUtilities::ResetSeekCounter(jet::Database& db, std::string_view table, std::string_view field,
                                    std::int32_t seed) {
    cLogger2::Instance().DebugOut("ResetSeekCounter - " + std::string(table) + " - " + std::string(field) +
                                  " -> count : " + std::to_string(seed));
    // COUNTER(seed, 1) sets the next number to seed, with a step of 1.
    db.Execute("ALTER TABLE " + std::string(table) + " ALTER COLUMN " + std::string(field) + " COUNTER(" +
               std::to_string(seed) + ", 1)");
}

std::vector<std::string> cDbUtilities::GetNumberedTables(jet::Database& db, std::string_view baseName) {
    regexp::RegExp re;
    re.IgnoreCase(true);
    // Case is ignored and the digits are optional, so the base table itself is a member along with
    // "T1" through "T999".
    re.Pattern(familyPattern(baseName));
    std::vector<std::string> members;
    for (const jet::TableDef& td : db.TableDefs())
        if (!isSystemObject(td) && re.Test(td.Name())) members.push_back(td.Name());
    cLogger2::Instance().DebugOut("TableCount:" + std::to_string(members.size()));
    return members;
}

std::int16_t cDbUtilities::CountNumberedTables(jet::Database& db, std::string_view baseName) {
    // Narrowed to int16.
    return static_cast<std::int16_t>(GetNumberedTables(db, baseName).size());
}

std::string cDbUtilities::GetTableNumber(std::string_view baseName, std::string_view text) {
    regexp::RegExp re;
    re.IgnoreCase(true);
    re.Pattern(familyPattern(baseName));
    const std::vector<regexp::Match> matches = re.Execute(text);
    // For base "T" and text "T07" this gives "07", kept as text with its leading zero; text
    // outside the family gives an empty string.
    if (matches.empty() || matches.front().SubMatches.empty()) return {};
    return matches.front().SubMatches.front();
}

void cDbUtilities::CloneTable(jet::Database& db, std::string_view sourceName, std::string_view newName, bool copyRows) {
    // Cloning a table onto its own name does nothing.
    if (sourceName == newName) return;
    cloneStructure(db, sourceName, std::string(newName), copyRows);
}

void cDbUtilities::CloneNumberedTable(jet::Database& db, std::string_view sourceName, std::int16_t number,
                                     bool copyRows) {
    // The number is appended without padding: "T" and 7 give "T7", which GetNumberedTables counts
    // as one of T's family.
    cloneStructure(db, sourceName, std::string(sourceName) + std::to_string(number), copyRows);
}

void cDbUtilities::cloneStructure(jet::Database& db, std::string_view sourceName, const std::string& newName,
                                  bool copyRows) {
    // Fields are created with name, type, size and attributes, and the table is appended; defaults
    // and properties are set afterwards on the stored table's fields.
    jet::TableDef& source = db.TableDefs()(sourceName);
    std::shared_ptr<jet::TableDef> draft = db.CreateTableDef(newName);
    for (const jet::Field& f : source.Fields()) {
        std::shared_ptr<jet::Field> field = draft->CreateField(f.Name(), f.Type(), f.Size());
        field->SetAttributes(f.Attributes());
        draft->Fields().Append(field);
    }
    db.TableDefs().Append(draft);

    jet::TableDef& clone = db.TableDefs()(newName);
    for (const jet::Field& f : source.Fields()) {
        jet::Field& to = clone.Fields()(f.Name());
        switch (f.Type()) {
        // Number columns keep their default; Date and other types get none.
        case jet::dbInteger: case jet::dbLong: case jet::dbSingle: case jet::dbDouble:
            to.SetDefaultValue(f.DefaultValue());
            break;
        case jet::dbBoolean:
            to.SetDefaultValue(f.DefaultValue());
            // The same DisplayControl value is set here and in CreateAdminTable.
            to.Properties().Append(to.CreateProperty("DisplayControl", jet::dbInteger, vb::Variant(std::int16_t{106})));
            break;
        case jet::dbText: case jet::dbMemo:
            // Text and memo columns keep zero-length permission and default, and get
            // UnicodeCompression turned on whatever the source had.
            to.SetAllowZeroLength(f.AllowZeroLength());
            to.SetDefaultValue(f.DefaultValue());
            to.Properties().Append(to.CreateProperty("UnicodeCompression", jet::dbBoolean, vb::Variant(true)));
            break;
        default:
            break;
        }
    }
    // Each index carries over only its name, its field names and the Primary flag.
    for (const jet::Index& index : source.Indexes()) {
        std::shared_ptr<jet::Index> copy = clone.CreateIndex(index.Name());
        for (const jet::Field& f : index.Fields()) copy->Fields().Append(copy->CreateField(f.Name()));
        if (index.Primary()) copy->SetPrimary(true);
        clone.Indexes().Append(copy);
    }
    // Rows are copied only after the structure and indexes are in place.
    if (copyRows) CopyTableData(db, sourceName, newName);
}

void cDbUtilities::CopyTableData(jet::Database& db, std::string_view sourceName, std::string_view targetName) {
    std::shared_ptr<jet::Recordset> source = db.OpenRecordset("SELECT * FROM " + std::string(sourceName));
    RecordsetCloser closeSource{source};
    std::shared_ptr<jet::Recordset> target = db.OpenRecordset("SELECT * FROM " + std::string(targetName));
    RecordsetCloser closeTarget{target};
    const int count = source->Fields().Count();
    while (!source->Eof()) {
        target->AddNew();
        // Fields are matched by position; a clone from cloneStructure has its fields in the
        // source's order.
        for (int i = 0; i < count; ++i) target->Fields(i).SetValue(source->Fields(i).Value());
        target->Update();
        source->MoveNext();
    }
}

void cDbUtilities::CreateAdminTable(jet::Database& db, bool unicodeCompression) {
    // Builds the table with its fields in one step, then adds the primary key on 管理ID and the
    // field properties to the stored table.
    std::shared_ptr<jet::TableDef> td = db.CreateTableDef("管理者マスタ");
    auto add = [&](const char* name, int type, long size, std::int32_t attributes, const char* defaultValue,
                   bool allowZeroLength) {
        std::shared_ptr<jet::Field> f = td->CreateField(name, type, size);
        f->SetAttributes(attributes);
        f->SetDefaultValue(defaultValue);
        if (allowZeroLength) f->SetAllowZeroLength(true);
        td->Fields().Append(f);
    };
    add("管理ID", jet::dbLong, 0, jet::dbAutoIncrField, "", false);
    add("HardkeyID", jet::dbLong, 0, 0, "-1", false);
    // The default is the expression "" (an empty text), and zero-length values are allowed.
    add("使用者名", jet::dbText, 50, 0, "\"\"", true);
    add("権限レベル", jet::dbLong, 0, 0, "-1", false);
    add("起動時表示", jet::dbBoolean, 0, 0, "False", false);
    db.TableDefs().Append(td);

    jet::TableDef& table = db.TableDefs()("管理者マスタ");
    std::shared_ptr<jet::Index> key = table.CreateIndex("PrimaryKey");
    key->Fields().Append(key->CreateField("管理ID"));
    key->SetPrimary(true);
    table.Indexes().Append(key);
    // UnicodeCompression is set on 使用者名 only when it is asked for.
    if (unicodeCompression) {
        jet::Field& user = table.Fields()("使用者名");
        user.Properties().Append(user.CreateProperty("UnicodeCompression", jet::dbBoolean, vb::Variant(true)));
    }
    jet::Field& onStart = table.Fields()("起動時表示");
    onStart.Properties().Append(onStart.CreateProperty("DisplayControl", jet::dbInteger, vb::Variant(std::int16_t{106})));
}

void cDbUtilities::CreateStepAuthTable(jet::Database& db) {
    // Creates the table with no index or primary key; every text field allows zero length, and
    // 更新日時 has no default.
    std::shared_ptr<jet::TableDef> td = db.CreateTableDef("ステップ認証マスタ");
    auto add = [&](const char* name, int type, long size, const char* defaultValue) {
        std::shared_ptr<jet::Field> f = td->CreateField(name, type, size);
        f->SetDefaultValue(defaultValue);
        if (type == jet::dbText) f->SetAllowZeroLength(true);
        td->Fields().Append(f);
    };
    add("認証ユーザー", jet::dbText, 255, "\"\"");
    add("認証コード", jet::dbText, 255, "\"\"");
    add("認証タイプ", jet::dbLong, 0, "-1");
    add("更新日時", jet::dbDate, 0, "");
    add("更新者", jet::dbText, 255, "\"\"");
    db.TableDefs().Append(td);
}
