// Saved searches drawn from a fixed seed over the old property, building, road, customer and wish tables, stored in
// an old installation whose rows hold each field's edge values and converted with the rest of it.
// Each converted search must find on the new database what its original finds on the old one (or,
// where the conversion changes what a search means on purpose, what that meaning finds there), or
// be kept as stored and named in the report. The expected rows always come from the old database.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <tuple>
#include <string>
#include <vector>

#include "BuildingAge.h"
#include "KeptSearchReport.h"
#include "SchemaFixture.h"
#include "dbconvert/masters/cSQLReader.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

namespace {

// A search is drawn from the same state of the generator as the shop wrote it, as what it was
// meant to find on the old rows where the conversion changes that on purpose, and as it reads the
// old rows with every Null a rule writes as its value in its place, definite tests included: what
// the same search finds on the new data, which decides the rows the original left Unknown.
enum class Reading { Written, Meant, Substituted };

// What a search on a field's values means after the conversion: a time below 0 is "no time" and
// a Null time counts as 0; a text's blanks at both ends were never meant; the rest as written.
enum class Meaning { AsWritten, Time, Trimmed };

struct Column {
    const char* name;
    Meaning meaning;
    bool text;
    std::vector<std::string> literals;  // the values at the edges of the field's rule, and beyond
    // The value the field's rule writes for a Null, as a literal; empty where a Null stays Null.
    std::string nullAs = {};
};

const std::string Zero = "0", Empty = "''";
// A flag code's 200 characters, as its rule writes a Null one.
const std::string ZeroCode = "'" + std::string(200, '0') + "'";

// The old property table's fields: the ones whose values arrive as they are, and those whose rule
// changes some of them (Null to 0 or '', below 0 to -1 or Null, at most 0 to 0, texts trimmed,
// codes padded).
const std::vector<Column> PropertyColumns = {
    {"物件番号", Meaning::AsWritten, false, {"0", "3", "7", "12", "56", "1004", "-1"}},
    {"種別", Meaning::AsWritten, false, {"0", "1", "2", "3", "-1"}},
    {"HP公開", Meaning::AsWritten, false, {"0", "-1", "1"}},
    {"地番", Meaning::AsWritten, true, {"'12-3'", "' 12-3 '", "''"}},
    {"価格", Meaning::AsWritten, false, {"0", "800", "1500", "2500.5", "3000", "-1"}, Zero},
    {"土地面積", Meaning::AsWritten, false, {"0", "60.5", "100", "-1"}, Zero},
    {"利回り", Meaning::AsWritten, false, {"0", "5", "5.5", "-1"}, Zero},
    {"管理費", Meaning::AsWritten, false, {"0", "10000", "-1"}, Zero},
    {"公開オプション", Meaning::AsWritten, false, {"0", "2", "3"}, Zero},
    {"沿線番号", Meaning::AsWritten, false, {"-1", "0", "3", "12"}, Zero},
    {"駅番号", Meaning::AsWritten, false, {"-1", "0", "5"}, Zero},
    {"沿線番号2", Meaning::AsWritten, false, {"-1", "0", "12"}, Zero},
    {"元付業者No", Meaning::AsWritten, false, {"-1", "0", "5"}, Zero},
    {"客付業者No", Meaning::AsWritten, false, {"-3", "0", "7"}, Zero},
    {"バス", Meaning::Time, false, {"-2", "-1", "0", "5", "10"}},
    {"徒歩", Meaning::Time, false, {"-1", "0", "5", "10"}},
    {"車", Meaning::Time, false, {"-1", "0", "3"}},
    {"徒歩2", Meaning::Time, false, {"-1", "0", "5"}},
    {"バス3", Meaning::Time, false, {"-1", "0", "5"}},
    {"バス停時間", Meaning::Time, false, {"-1", "0", "4"}},
    {"物件名", Meaning::Trimmed, true, {"'東京'", "' 東京'", "'東京 '", "''"}, Empty},
    {"住所1", Meaning::Trimmed, true, {"'港区'", "'港区 '", "''"}, Empty},
    {"特色", Meaning::Trimmed, true, {"'駅近'", "' 駅近'", "''"}, Empty},
    {"特色コード", Meaning::AsWritten, true, {"'1010'", "''", "'0'"}, ZeroCode},
    {"特選コード", Meaning::AsWritten, true, {"'0001'", "''"}, ZeroCode},
};

// The fields whose rule keeps every value as it is.
const std::vector<Column> UnchangedPropertyColumns(PropertyColumns.begin(), PropertyColumns.begin() + 4);
// The fields whose rule changes only a Null, into 0.
const std::vector<Column> NullAsZeroPropertyColumns(PropertyColumns.begin() + 4, PropertyColumns.begin() + 9);

const std::vector<Column> BuildingColumns = {
    {"棟番号", Meaning::AsWritten, false, {"1", "2", "5"}, Zero},
    {"物件番号", Meaning::AsWritten, false, {"3", "8", "99"}, Zero},
    {"表示順位", Meaning::AsWritten, false, {"-1", "0", "1", "2"}, Zero},
};

const std::vector<Column> WishColumns = {
    {"物件種別", Meaning::AsWritten, false, {"0", "1", "2", "-1"}},
    {"価格min", Meaning::AsWritten, false, {"-1", "2000", "3000"}},
    {"価格max", Meaning::AsWritten, false, {"0", "3000"}},
    {"徒歩max", Meaning::AsWritten, false, {"-1", "10"}},
    {"沿線番号", Meaning::AsWritten, false, {"-1", "12"}},
    {"物件種目", Meaning::Trimmed, true, {"'マンション'", "''"}, Empty},
    {"特色コード", Meaning::AsWritten, true, {"'1010'", "''"}, ZeroCode},
};

// The customers: numbers as they are, kinds and ages with a Null as 0, texts trimmed with a Null
// as '' (a name also loses its line breaks).
const std::vector<Column> CustomerColumns = {
    {"顧客番号", Meaning::AsWritten, false, {"41", "77", "500", "-1"}},
    {"成約物件番号", Meaning::AsWritten, false, {"0", "3", "41"}},
    {"顧客種別", Meaning::AsWritten, false, {"0", "1", "2", "-1"}, Zero},
    {"年齢", Meaning::AsWritten, false, {"0", "35", "-1"}, Zero},
    {"担当者", Meaning::Trimmed, true, {"'山田'", "' 山田'", "''"}, Empty},
    {"氏名", Meaning::Trimmed, true, {"'業者'", "' 範囲'", "''"}, Empty},
    {"登録日", Meaning::Trimmed, true, {"'2020/01/05'", "''"}, Empty},
};

// The road frontage rows of the properties: kinds and directions as texts with a Null as '', widths
// and frontages with a Null as 0; and the same as the saved query of each property's first road
// names them.
const std::vector<Column> RoadColumns = {
    {"表示順", Meaning::AsWritten, false, {"1", "2"}},
    {"種別", Meaning::AsWritten, true, {"'公道'", "'私道'", "''"}, Empty},
    {"位置指定", Meaning::AsWritten, true, {"'指定'", "''"}, Empty},
    {"方向", Meaning::AsWritten, true, {"'南'", "'東'", "''"}, Empty},
    {"幅員", Meaning::AsWritten, false, {"0", "4", "6", "-1"}, Zero},
    {"接面", Meaning::AsWritten, false, {"0", "2.5", "8"}, Zero},
};
const std::vector<Column> FirstRoadColumns = {
    {"接道種別1", Meaning::AsWritten, true, {"'公道'", "'私道'", "''"}, Empty},
    {"位置指定1", Meaning::AsWritten, true, {"'指定'", "''"}, Empty},
    {"接道方向1", Meaning::AsWritten, true, {"'南'", "''"}, Empty},
    {"幅員1", Meaning::AsWritten, false, {"0", "4", "6"}, Zero},
    {"接面1", Meaning::AsWritten, false, {"0", "2.5", "10"}, Zero},
};

// The generator's draws, the same in both readings.
class Draw {
public:
    Draw(std::mt19937& rng, Reading reading) : rng_(rng), reading_(reading) {}
    bool Meant() const { return reading_ != Reading::Written; }
    bool Substituted() const { return reading_ == Reading::Substituted; }
    // The text of one reading; whether the meant reading differs anywhere from the written one.
    std::string Read(std::string written, std::string meant) {
        if (!Meant()) return written;
        changed_ = changed_ || meant != written;
        return meant;
    }
    bool Changed() const { return changed_; }
    // The select list as written; the meaning reads only the key.
    std::string Selected(std::string written, std::string key) const { return Meant() ? key : written; }
    int Below(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <class T>
    const T& Pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(Below(static_cast<int>(items.size())))];
    }
    // A keyword as written in upper, lower or mixed case.
    std::string Word(const std::string& upper) {
        const int style = Below(4);
        if (style < 2) return upper;
        std::string word = upper;
        for (std::size_t i = style == 2 ? 0 : 1; i < word.size(); ++i)
            if (word[i] >= 'A' && word[i] <= 'Z') word[i] = static_cast<char>(word[i] - 'A' + 'a');
        return word;
    }
    // A name whose Latin letters are written in another case now and then.
    std::string Name(const std::string& name) {
        const int style = Below(5);
        std::string written = name;
        for (char& c : written) {
            if (style == 3 && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            if (style == 4 && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        return written;
    }

private:
    std::mt19937& rng_;
    Reading reading_;
    bool changed_ = false;
};

// A table as a search names it: what qualifies its fields (the alias, or the table's name in the
// case it was written), whether its fields may go without it, and its fields; for a saved query
// joined by LEFT JOIN, the test that a row of it was joined at all.
struct Scope {
    std::string qualifier;
    const std::vector<Column>* columns;
    bool bare = true;
    std::string joined = {};
};

// A field as a search names it.
struct Field {
    std::string ref;
    const Column* column;
    std::string joined;
};

// A field reference, bare, bracketed or qualified.
Field Ref(Draw& d, const Scope& scope, const Column& column) {
    const std::string name = d.Name(column.name);
    const int style = d.Below(scope.bare ? 4 : 2);
    const std::string ref = style == 0   ? scope.qualifier + "." + name
                            : style == 1 ? "[" + scope.qualifier + "].[" + name + "]"
                            : style == 2 ? name
                                         : "[" + name + "]";
    return {ref, &column, scope.joined};
}

std::string TimeMeant(const std::string& ref) { return "IIf(" + ref + " IS NULL, 0, IIf(" + ref + "<0, -1, " + ref + "))"; }

// The field in a test whose answer for a Null is Unknown (a comparison, a list, a pattern, a sort
// key): in the meant reading, the value the conversion writes, as the same search typed in the new
// version reads it: a Null as its rule's value (where a joined row holds it), a text trimmed, a
// time below 0 as none.
std::string Value(Draw& d, const Field& f) {
    const Column& column = *f.column;
    if (column.meaning == Meaning::Time) return d.Read(f.ref, TimeMeant(f.ref));
    std::string meant = column.meaning == Meaning::Trimmed ? "Trim(" + f.ref + ")" : f.ref;
    if (!column.nullAs.empty())
        meant = "IIf(" + f.ref + " IS NULL" + (f.joined.empty() ? "" : " AND " + f.joined) + ", " + column.nullAs + ", " + meant + ")";
    return d.Read(f.ref, meant);
}

// The field where the answer for a Null is definite (IS NULL, IS NOT NULL, an aggregate): that
// answer stays, whatever the rule writes; a time and a text keep their meaning.
std::string Definite(Draw& d, const Field& f) {
    if (d.Substituted()) return Value(d, f);
    switch (f.column->meaning) {
    case Meaning::Time: return d.Read(f.ref, TimeMeant(f.ref));
    case Meaning::Trimmed: return d.Read(f.ref, "Trim(" + f.ref + ")");
    default: return f.ref;
    }
}

const std::vector<std::string> Operators = {"=", "<>", "<", "<=", ">", ">=", " = ", " <= ", " > "};
const std::vector<std::string> Patterns = {"'*東京*'", "'東京*'", "'* '", "'1*'", "'??1*'", "'*'"};

// One comparison of a field with literals at its edges, in any of the forms a search writes.
std::string Comparison(Draw& d, const Field& field) {
    const Column& column = *field.column;
    const std::string& a = d.Pick(column.literals);
    const std::string& b = d.Pick(column.literals);
    const std::string& op = d.Pick(Operators);
    const std::string value = Value(d, field), definite = Definite(d, field);
    switch (d.Below(column.text ? 14 : 13)) {
    case 0:
    case 1:
        return value + op + a;
    case 2:
        return a + op + value;
    case 3:
        return value + " " + d.Word("BETWEEN") + " " + std::min(a, b) + " " + d.Word("AND") + " " + std::max(a, b);
    case 4:
        return value + " " + d.Word("IN") + " (" + a + ", " + b + ")";
    case 5:
        return definite + " " + d.Word("IS") + " " + d.Word("NULL");
    case 6:
        return definite + " " + d.Word("IS NOT NULL");
    case 7:
        return d.Word("NOT") + " " + value + op + a;
    case 8:
        return value + " " + d.Word("NOT IN") + " (" + a + ")";
    case 9: {  // a list that holds a Null, answered as the engine answers it
        const std::string notIn = d.Chance(30) ? d.Word("NOT") + " " : "";
        return value + " " + notIn + d.Word("IN") + " (" + a + ", " + d.Word("NULL") + ")";
    }
    case 10:  // a value or none, each term read by its own answer for a Null
        return "(" + value + "=" + a + " " + d.Word("OR") + " " + definite + " " + d.Word("IS NULL") + ")";
    case 11: {  // a range of two bounds, the lower one now and then turned round
        const std::string lower = d.Chance(30) ? std::min(a, b) + "<=" + value : value + ">=" + std::min(a, b);
        return lower + " " + d.Word("AND") + " " + value + "<=" + std::max(a, b);
    }
    case 12: {
        if (!column.text) return value + op + b;
        const std::string position = std::to_string(1 + d.Below(4));
        return "Mid(" + value + ", " + position + ", 1) = '" + (d.Chance(50) ? "1" : "0") + "'";
    }
    default:
        return value + " " + d.Word("LIKE") + " " + d.Pick(Patterns);
    }
}

// The class condition, in the forms that pick one new table, both or a part of one.
std::string ClassTerm(Draw& d, const Scope& scope) {
    static const Column classColumn{"物件分類", Meaning::AsWritten, false, {"0", "1", "2"}};
    const std::string ref = Ref(d, scope, classColumn).ref;
    switch (d.Below(9)) {
    case 0:
    case 1:
        return ref + "=0";
    case 2:
        return ref + "<>0";
    case 3:
        return ref + " " + d.Word("IN") + " (0)";
    case 4:
        return d.Word("NOT") + " " + ref + "<>0";
    case 5:
        return ref + " " + d.Word("IN") + " (1, 2)";
    case 6:
        return ref + ">=" + d.Pick(classColumn.literals);
    case 7:  // a list with a Null: the class 0 alone
        return ref + " " + d.Word("IN") + " (0, " + d.Word("NULL") + ")";
    default:
        return ref + "=" + d.Pick(classColumn.literals);
    }
}

using Atom = std::function<std::string(Draw&)>;

// Terms joined by AND, OR and NOT, now and then in parentheses.
std::string Condition(Draw& d, int depth, const Atom& atom) {
    switch (depth > 0 ? d.Below(6) : 0) {
    case 0:
    case 1:
        return atom(d);
    case 2: {
        const std::string left = Condition(d, depth - 1, atom);
        return left + " " + d.Word("AND") + " " + Condition(d, depth - 1, atom);
    }
    case 3: {
        const std::string left = Condition(d, depth - 1, atom);
        return left + " " + d.Word("OR") + " " + Condition(d, depth - 1, atom);
    }
    case 4:
        return d.Word("NOT") + " (" + Condition(d, depth - 1, atom) + ")";
    default:
        return "(" + Condition(d, depth - 1, atom) + ")";
    }
}

// A comparison on one of the scope's fields, or now and then its class.
Atom FieldTerms(const Scope& scope, bool withClass) {
    return [scope, withClass](Draw& d) {
        if (withClass && d.Chance(15)) return ClassTerm(d, scope);
        const Column& column = d.Pick(*scope.columns);
        return Comparison(d, Ref(d, scope, column));
    };
}

// The head of a search on the old property table, with the scope of its fields.
struct Head {
    std::string text;
    Scope scope;
};
Head PropertyHead(Draw& d, const std::vector<Column>& columns) {
    const std::string table = d.Chance(20) ? "b_物件" : "B_物件";
    switch (d.Below(7)) {
    case 6:  // joined to the saved query of the agents that placed the properties
        return {d.Word("SELECT") + " " + table + d.Selected(".* ", ".物件番号 ") + d.Word("FROM") + " " + table + " " +
                    d.Word("LEFT JOIN") + " Q_元付業者 " + d.Word("ON") + " " + table + ".元付業者No=Q_元付業者.元付業者番号",
                {table, &columns}};
    case 0:
        return {d.Word("SELECT") + d.Selected(" b.* ", " b.物件番号 ") + d.Word("FROM") + " " + table + " " + d.Word("AS") + " b",
                {"b", &columns}};
    case 1:
        return {d.Word("SELECT") + d.Selected(" * ", " b.物件番号 ") + d.Word("FROM") + " " + table + " b", {"b", &columns}};
    case 2:
        return {d.Word("SELECT") + d.Selected(" * ", " 物件番号 ") + d.Word("FROM") + " [" + table + "]", {table, &columns}};
    case 3:
        return {d.Word("SELECT") + " 物件番号 " + d.Word("FROM") + " " + table, {table, &columns}};
    default:
        return {d.Word("SELECT") + d.Selected(" * ", " 物件番号 ") + d.Word("FROM") + " " + table, {table, &columns}};
    }
}

std::string Where(Draw& d, const std::string& condition) { return " " + d.Word("WHERE") + " " + condition; }

// A property search: the head, then its conditions, with a class condition in the chain or not.
std::string PropertySearch(Draw& d, const Head& head, const Atom& atom, int depth, const std::string& sortedBy = "価格") {
    std::string condition = Condition(d, depth, atom);
    if (d.Chance(50)) condition = d.Chance(50) ? ClassTerm(d, head.scope) + " " + d.Word("AND") + " " + condition
                                               : condition + " " + d.Word("AND") + " " + ClassTerm(d, head.scope);
    const std::string order = d.Chance(20) ? " " + d.Word("ORDER BY") + " " + sortedBy : "";
    return head.text + Where(d, condition) + order;
}

// Sub-queries on the property and building tables, each seen from a row of the property table.
std::string PropertySubQuery(Draw& d, const Scope& outer) {
    static const Column number{"物件番号", Meaning::AsWritten, false, {}};
    const Scope inner{"x", &PropertyColumns};
    const Scope building{"棟物件", &BuildingColumns};
    const Scope outerOnly{outer.qualifier, outer.columns, false};
    const std::string own = Ref(d, outer, number).ref;
    const std::string notIn = d.Chance(30) ? " " + d.Word("NOT") : "";
    const std::string alias = d.Chance(50) ? " " + d.Word("AS") + " x" : " x";
    switch (d.Below(9)) {
    case 0: {  // IN or NOT IN on the property table under an alias, with its own class
        const std::string where = Condition(d, 1, FieldTerms(inner, true));
        return own + notIn + " " + d.Word("IN") + " (" + d.Word("SELECT") + " x.物件番号 " + d.Word("FROM") + " B_物件" +
               alias + Where(d, where) + ")";
    }
    case 1: {  // IN or NOT IN on the buildings
        const std::string where = Condition(d, 1, FieldTerms(building, false));
        return own + notIn + " " + d.Word("IN") + " (" + d.Word("SELECT") + " 物件番号 " + d.Word("FROM") + " 棟物件" +
               Where(d, where) + ")";
    }
    case 2: {  // EXISTS on the buildings, with conditions on the outer row
        const Atom mixed = [&](Draw& e) {
            return e.Chance(50) ? FieldTerms(building, false)(e) : FieldTerms(outerOnly, false)(e);
        };
        const std::string where = Condition(d, 1, mixed);
        return (notIn.empty() ? "" : d.Word("NOT") + " ") + d.Word("EXISTS") + " (" + d.Word("SELECT") + " * " +
               d.Word("FROM") + " 棟物件" + Where(d, "棟物件.物件番号=" + outer.qualifier + ".物件番号 AND " + where) + ")";
    }
    case 3: {  // EXISTS on another row of the property table
        const Column& column = d.Pick(PropertyColumns);
        const std::string mine = Value(d, Ref(d, outerOnly, column));
        const std::string theirs = Value(d, Ref(d, Scope{"y", &PropertyColumns, false}, column));
        const std::string where = Condition(d, 1, FieldTerms(Scope{"y", &PropertyColumns, false}, true));
        return (notIn.empty() ? "" : d.Word("NOT") + " ") + d.Word("EXISTS") + " (" + d.Word("SELECT") + " * " +
               d.Word("FROM") + " B_物件 " + d.Word("AS") + " y" +
               Where(d, "y.物件番号<>" + outer.qualifier + ".物件番号 AND " + theirs + "=" + mine + " AND " + where) + ")";
    }
    case 4: {  // a scalar sub-query on the property table: an aggregate skips a Null
        static const std::vector<std::string> aggregates = {"Avg", "Max", "Min", "Count"};
        const Column& column = d.Pick(PropertyColumns);
        const std::string mine = Value(d, Ref(d, outer, column));
        const std::string theirs = Definite(d, Ref(d, inner, column));
        const std::string& aggregate = d.Pick(aggregates);
        const std::string where = Condition(d, 0, FieldTerms(inner, true));
        return mine + d.Pick(Operators) + "(" + d.Word("SELECT") + " " + aggregate + "(" + theirs + ") " + d.Word("FROM") +
               " B_物件" + alias + Where(d, where) + ")";
    }
    case 5: {  // a scalar sub-query on the buildings of the row
        const Column& column = d.Pick(BuildingColumns);
        const std::string theirs = Definite(d, Ref(d, building, column));
        const std::string& limit = d.Pick(column.literals);
        return "(" + d.Word("SELECT") + " Max(" + theirs + ") " + d.Word("FROM") + " 棟物件" +
               Where(d, "棟物件.物件番号=" + outer.qualifier + ".物件番号") + ")" + d.Pick(Operators) + limit;
    }
    case 6: {  // the sub-query's select list decides what it gives: a building's order with a Null
        const std::string mine = Value(d, Ref(d, outer, d.Pick(NullAsZeroPropertyColumns)));
        const std::string order = Value(d, Field{"表示順位", &BuildingColumns[2], ""});
        const std::string where = Condition(d, 0, FieldTerms(building, false));
        return mine + notIn + " " + d.Word("IN") + " (" + d.Word("SELECT") + " " + order + " " + d.Word("FROM") + " 棟物件" +
               Where(d, where) + ")";
    }
    case 7: {  // the sub-query's join tests a property's field in its ON
        const Scope joined{"z", &PropertyColumns, false};
        const std::string on = Condition(d, 1, FieldTerms(joined, false));
        return own + notIn + " " + d.Word("IN") + " (" + d.Word("SELECT") + " 棟物件.物件番号 " + d.Word("FROM") + " 棟物件 " +
               d.Word("INNER JOIN") + " B_物件 " + d.Word("AS") + " z " + d.Word("ON") + " (棟物件.物件番号=z.物件番号 " +
               d.Word("AND") + " (" + on + ")))";
    }
    default: {  // nested: the properties of the buildings that hold a property found by the innermost
        const std::string where = Condition(d, 1, FieldTerms(Scope{"B_物件", &PropertyColumns}, true));
        return own + notIn + " " + d.Word("IN") + " (" + d.Word("SELECT") + " 物件番号 " + d.Word("FROM") + " 棟物件 " +
               d.Word("WHERE") + " 棟番号 " + d.Word("IN") + " (" + d.Word("SELECT") + " 棟番号 " + d.Word("FROM") +
               " 棟物件 " + d.Word("WHERE") + " 物件番号 " + d.Word("IN") + " (" + d.Word("SELECT") + " 物件番号 " +
               d.Word("FROM") + " B_物件" + Where(d, where) + ")))";
    }
    }
}

// The saved queries of map positions and price history, as the old search screens wrote them.
std::string SavedQueryTerm(Draw& d) {
    static const std::vector<std::string> terms = {
        "物件番号 IN (SELECT Q_物件緯度経度.物件番号 FROM Q_物件緯度経度 WHERE GoogleMap公開=True)",
        "物件番号 IN (SELECT Q_物件緯度経度.物件番号 FROM Q_物件緯度経度 WHERE GoogleMap公開=False)",
        "物件番号 IN ((SELECT Q_価格履歴.物件番号 FROM Q_価格履歴 WHERE 物件No IS NULL))",
        "物件番号 IN (SELECT Q_価格履歴.物件番号 FROM Q_価格履歴 WHERE 物件No IS NOT NULL)",
        "物件番号 NOT IN (SELECT 物件番号 FROM Q_物件緯度経度)",
    };
    return d.Pick(terms);
}

// A property's pictures of a kind and display order, as the search screen wrote them: where the
// new image code has one place for the pair the search means what it finds; a drawing has one
// place whatever its order, so a search for a drawing of one order means any drawing.
std::string PictureTerm(Draw& d) {
    static const std::vector<std::pair<std::string, std::string>> pictures = {
        {"1", "1"}, {"1", "2"}, {"2", "1"}, {"2", "3"}, {"2", "5"}, {"4", "1"}, {"3", "1"}, {"3", "2"}};
    const auto picture = [&d] {
        const auto& [kind, order] = d.Pick(pictures);
        const std::string written = "種類=" + kind + " " + d.Word("AND") + " 表示順=" + order;
        return kind == "3" ? d.Read(written, "種類=3") : written;
    };
    std::string which = picture();
    if (d.Chance(30)) which += " " + d.Word("OR") + " " + picture();
    const std::string negated = d.Chance(30) ? d.Word("NOT") + " " : "";
    const bool doubled = d.Chance(50);
    return "物件番号 " + negated + d.Word("IN") + (doubled ? " ((" : " (") + d.Word("SELECT") + " 画像マスタ.物件番号 " +
           d.Word("FROM") + " 画像マスタ" + Where(d, which) + (doubled ? "))" : ")");
}

// The building age compared with a limit. The conversion takes a limit other than 12 months to
// include its last month, and drops the test for a building not yet built (a limit of 0).
std::string AgeTerm(Draw& d, bool notYetBuilt = true) {
    static const std::vector<std::string> limits = {"0", "6", "11", "12", "13", "24", "36"};
    static const std::vector<std::string> builtLimits(limits.begin() + 1, limits.end());
    const std::string expression = d.Chance(30) ? vb::LCase(BuildingAge) : BuildingAge;
    const std::string& limit = d.Pick(notYetBuilt ? limits : builtLimits);
    switch (d.Below(5)) {
    case 0:
    case 1:
        return d.Read(expression + " < " + limit,
                      limit == "12" ? expression + " < " + limit : limit == "0" ? "(1=1)" : expression + " <= " + limit);
    case 2:
        return expression + " <= " + limit;
    case 3:
        return expression + " > " + limit;
    default:
        return limit + " > " + expression;
    }
}

// A property search that picks its rows by the building age and by fields whose values arrive
// unchanged, the limits also inside a sub-query on the property table.
std::string AgeSearch(Draw& d, const std::vector<Column>& columns, bool notYetBuilt) {
    const Head head = PropertyHead(d, columns);
    const Scope scope = head.scope;
    const Atom atom = [scope, &columns, notYetBuilt](Draw& e) {
        switch (e.Below(5)) {
        case 0:
        case 1:
            return AgeTerm(e, notYetBuilt);
        case 2: {
            const std::string where = Condition(e, 1, [&columns, notYetBuilt](Draw& f) {
                return f.Chance(50) ? AgeTerm(f, notYetBuilt) : FieldTerms(Scope{"B_物件", &columns}, true)(f);
            });
            return scope.qualifier + ".物件番号 " + e.Word("IN") + " (" + e.Word("SELECT") + " 物件番号 " + e.Word("FROM") +
                   " B_物件" + Where(e, where) + ")";
        }
        default:
            return FieldTerms(scope, true)(e);
        }
    };
    return PropertySearch(d, head, atom, 1);
}

// TOP with ORDER BY on the rows of one new table, in each form of its class condition: sorted by one
// of `sorted`, with further conditions on `columns`. A sort key whose Null the rule writes as a value
// sorts where that value puts it.
std::string TopSearch(Draw& d, const std::vector<Column>& sorted, const std::vector<Column>& columns, bool anyClass) {
    static const std::vector<std::pair<std::string, std::string>> oneTable = {
        {"", "=0"}, {"", " IN (0)"}, {"NOT ", "<>0"}, {"", "<>0"}};
    static const Column classColumn{"物件分類", Meaning::AsWritten, false, {}};
    const std::string table = d.Chance(20) ? "b_物件" : "B_物件";
    const Scope scope{table, &columns};
    const std::string count = std::to_string(1 + d.Below(8));
    const auto& [before, after] = d.Pick(oneTable);
    std::string where = anyClass ? ClassTerm(d, scope) : before + Ref(d, scope, classColumn).ref + after;
    // Further conditions in parentheses leave the class condition in the top chain of AND.
    if (d.Chance(50)) where += " " + d.Word("AND") + " (" + Condition(d, 1, FieldTerms(scope, false)) + ")";
    const std::string order = Value(d, Ref(d, scope, d.Pick(sorted))) + (d.Chance(50) ? " " + d.Word("DESC") : "");
    return d.Word("SELECT") + " " + d.Word("TOP") + " " + count + d.Selected(" * ", " 物件番号 ") + d.Word("FROM") + " " +
           table + Where(d, where) + " " + d.Word("ORDER BY") + " " + order + ", 物件番号";
}

// A wish's yield bound as the customer search screen wrote it, in any blank spacing, bracket or
// letter case, or turned round; meant as a wish whose set bounds meet the searched range (a bound of
// 0 is not set).
std::string YieldTerm(Draw& d) {
    static const std::vector<std::string> bounds = {"0", "3.5", "5", "8", "9", "12"};
    static const std::vector<std::string> spacing = {"", " "};
    const bool lower = d.Chance(50);
    const std::string& bound = d.Pick(bounds);
    const std::string name = lower ? "利回り" + d.Word("MIN") : "利回り" + d.Word("MAX");
    const std::string field = d.Chance(20) ? "[" + name + "]" : name;
    const std::string& before = d.Pick(spacing);
    const std::string& after = d.Pick(spacing);
    const std::string written = d.Chance(30) ? bound + before + (lower ? "<=" : ">=") + after + field
                                             : field + before + (lower ? ">=" : "<=") + after + bound;
    return d.Read(written, "((利回りmin>0 OR 利回りmax>0) AND " +
                               (lower ? "(利回りmax=0 OR 利回りmax>=" + bound + ")" : "(利回りmin=0 OR 利回りmin<=" + bound + ")") +
                               ")");
}

// A yield bound in a form the search screen never wrote: meant as written.
std::string OtherYieldTerm(Draw& d) {
    static const std::vector<std::string> bounds = {"0", "5", "8", "9"};
    static const std::vector<std::string> lowerOperators = {"=", "<>", "<", "<=", ">"};
    static const std::vector<std::string> upperOperators = {"=", "<>", "<", ">", ">="};
    const bool lower = d.Chance(50);
    const std::string field = lower ? "利回りmin" : "利回りmax";
    const std::string& bound = d.Pick(bounds);
    switch (d.Below(3)) {
    case 0:
        return field + d.Pick(lower ? lowerOperators : upperOperators) + bound;
    case 1:
        return bound + (lower ? ">=" : "<=") + field;
    default:
        return field + " " + d.Word("BETWEEN") + " 0 " + d.Word("AND") + " " + bound;
    }
}

// A search of customers by their wishes, in the two forms the search screens wrote, or of the
// wishes alone as a rule names them.
std::string CustomerSearch(Draw& d) {
    const Scope wishes{"B_顧客希望管理", &WishColumns};
    const Atom term = [&](Draw& e) {
        switch (e.Below(8)) {
        case 0:
        case 1:
            return YieldTerm(e);
        case 2: {
            const std::string first = YieldTerm(e);
            return first + " " + e.Word("AND") + " " + YieldTerm(e);
        }
        case 3:
            return OtherYieldTerm(e);
        default:
            return FieldTerms(wishes, false)(e);
        }
    };
    const std::string condition = Condition(d, 2, term);
    const std::string kind =
        d.Chance(30) ? Value(d, {"顧客種別", &CustomerColumns[2], ""}) + "=" + std::to_string(d.Below(3)) + " AND " : "";
    switch (d.Below(5)) {
    case 0:
    case 1:
        return d.Word("SELECT") + d.Selected(" * ", " 顧客番号 ") + d.Word("FROM") + " 顧客マスタ" +
               Where(d, kind + "顧客番号 IN (SELECT 顧客番号 FROM B_顧客希望管理" + Where(d, condition) + ")") +
               (d.Chance(50) ? " ORDER BY 顧客番号" : "");
    case 2:
    case 3:
        return d.Word("SELECT") + d.Selected(" 顧客マスタ.* ", " 顧客マスタ.顧客番号 ") + d.Word("FROM") +
               " 顧客マスタ INNER JOIN B_顧客希望管理 ON 顧客マスタ.顧客番号=B_顧客希望管理.顧客番号" + Where(d, kind + condition) +
               (d.Chance(50) ? " ORDER BY 顧客マスタ.顧客番号" : "");
    default:
        return d.Word("SELECT") + " 顧客番号 " + d.Word("FROM") + " B_顧客希望管理" + Where(d, condition);
    }
}

// A search of customers by their own fields.
std::string CustomerFieldSearch(Draw& d) {
    const Scope customers{d.Chance(20) ? "[顧客マスタ]" : "顧客マスタ", &CustomerColumns};
    const std::string condition = Condition(d, 2, FieldTerms(customers, false));
    return d.Word("SELECT") + d.Selected(" * ", " 顧客番号 ") + d.Word("FROM") + " 顧客マスタ" + Where(d, condition) +
           (d.Chance(30) ? " " + d.Word("ORDER BY") + " 顧客番号" : "");
}

// The buildings grouped, a group picked by an aggregate of its orders: an aggregate skips a Null.
std::string GroupSearch(Draw& d) {
    static const std::vector<std::string> aggregates = {"Count", "Count", "Max", "Min", "Sum"};
    static const std::vector<std::string> limits = {"0", "1", "2", "3"};
    const Scope building{"棟物件", &BuildingColumns};
    const std::string order = Definite(d, Ref(d, building, BuildingColumns[2]));
    const std::string aggregate = d.Chance(15) ? "Count(*)" : d.Pick(aggregates) + "(" + order + ")";
    const std::string where = d.Chance(40) ? Where(d, Condition(d, 1, FieldTerms(building, false))) : "";
    return d.Word("SELECT") + " 棟番号 " + d.Word("FROM") + " 棟物件" + where + " " + d.Word("GROUP BY") + " 棟番号 " +
           d.Word("HAVING") + " " + aggregate + d.Pick(Operators) + d.Pick(limits);
}

// Searches by road frontage: a property's roads in a sub-query, or its first road as the saved query
// joined by LEFT JOIN, whose fields are Null where a property has no first road (and stay so). Without
// `roadTerms`, the roads only sort the rows a search of the property's own fields finds.
std::string RoadSearch(Draw& d, const std::vector<Column>& columns, bool roadTerms) {
    const Scope roads{"B_物件接道", &RoadColumns};
    if (roadTerms && d.Chance(40)) {
        const Head head = PropertyHead(d, columns);
        const Scope scope = head.scope;
        const Atom atom = [scope, roads](Draw& e) {
            if (e.Chance(50)) return FieldTerms(scope, true)(e);
            const std::string notIn = e.Chance(30) ? e.Word("NOT") + " " : "";
            return scope.qualifier + ".物件番号 " + notIn + e.Word("IN") + " (" + e.Word("SELECT") + " 物件番号 " +
                   e.Word("FROM") + " B_物件接道" + Where(e, Condition(e, 1, FieldTerms(roads, false))) + ")";
        };
        return PropertySearch(d, head, atom, 1);
    }
    const std::string table = d.Chance(20) ? "b_物件" : "B_物件";
    const Scope property{table, &columns};
    const Scope road{"Q_接道1", &FirstRoadColumns, true, "Q_接道1.接道物件番号1 IS NOT NULL"};
    const Atom atom = [property, road, roadTerms](Draw& e) {
        return roadTerms && e.Chance(40) ? FieldTerms(road, false)(e) : FieldTerms(property, true)(e);
    };
    const Head head{d.Word("SELECT") + " " + table + d.Selected(".* ", ".物件番号 ") + d.Word("FROM") + " " + table + " " +
                        d.Word("LEFT JOIN") + " Q_接道1 " + d.Word("ON") + " " + table + ".物件番号=Q_接道1.接道物件番号1",
                    property};
    return PropertySearch(d, head, atom, 1, Value(d, Ref(d, road, FirstRoadColumns[3])));
}

// Ranges of one or two bounds on a field whose rule changes only a Null (into 0), as shops write them
// most: a Null is found or not as 0 is.
std::string RangeSearch(Draw& d) {
    static const std::vector<std::string> bounds = {"0", "100", "800", "1000", "3000", "5000"};
    const Head head = PropertyHead(d, NullAsZeroPropertyColumns);
    const Scope scope = head.scope;
    const Atom atom = [scope](Draw& e) {
        const std::string value = Value(e, Ref(e, scope, e.Pick(NullAsZeroPropertyColumns)));
        const std::size_t i = static_cast<std::size_t>(e.Below(static_cast<int>(bounds.size())));
        const std::size_t j = i + static_cast<std::size_t>(e.Below(static_cast<int>(bounds.size() - i)));
        const std::string &low = bounds[i], &high = bounds[j];
        switch (e.Below(5)) {
        case 0:
            return value + ">=" + low + " " + e.Word("AND") + " " + value + "<=" + high;
        case 1:
            return value + " " + e.Word("BETWEEN") + " " + low + " " + e.Word("AND") + " " + high;
        case 2:
            return value + "<=" + high + " " + e.Word("AND") + " " + value + ">" + low;
        case 3:
            return low + "<=" + value + " " + e.Word("AND") + " " + value + "<=" + high;
        default:
            return e.Word("NOT") + " " + value + ">" + high;
        }
    };
    return PropertySearch(d, head, atom, 1);
}

// What a search's rows are told apart by.
enum class Key { Property, Building, BuildingGroup, Customer };

struct Generator {
    const char* kind;
    int count;
    Key key;
    std::function<std::string(Draw&)> draw;
    // Every search of the kind must be converted, none kept: which properties it finds depends only
    // on fields whose values arrive unchanged (a LEFT JOIN to a saved query keeps every property row).
    bool converted = false;
};

const std::vector<Generator>& Generators() {
    static const std::vector<Generator> generators = {
        {"unchanged fields", 150, Key::Property,
         [](Draw& d) {
             const Head head = PropertyHead(d, UnchangedPropertyColumns);
             return PropertySearch(d, head, FieldTerms(head.scope, true), 2);
         },
         true},
        {"one comparison", 400, Key::Property,
         [](Draw& d) {
             const Head head = PropertyHead(d, PropertyColumns);
             return PropertySearch(d, head, FieldTerms(head.scope, false), 0);
         }},
        {"and-or-not", 300, Key::Property,
         [](Draw& d) {
             const Head head = PropertyHead(d, PropertyColumns);
             return PropertySearch(d, head, FieldTerms(head.scope, true), 3);
         }},
        {"sub-queries", 400, Key::Property,
         [](Draw& d) {
             const Head head = PropertyHead(d, PropertyColumns);
             const Scope scope = head.scope;
             const Atom atom = [scope](Draw& e) {
                 return e.Chance(50) ? PropertySubQuery(e, scope) : FieldTerms(scope, true)(e);
             };
             return PropertySearch(d, head, atom, 1);
         }},
        {"saved queries", 60, Key::Property,
         [](Draw& d) {
             const Head head = PropertyHead(d, PropertyColumns);
             const Scope scope = head.scope;
             const Atom atom = [scope](Draw& e) { return e.Chance(50) ? SavedQueryTerm(e) : FieldTerms(scope, true)(e); };
             return PropertySearch(d, head, atom, 1);
         }},
        {"pictures", 100, Key::Property,
         [](Draw& d) {
             const Head head = PropertyHead(d, PropertyColumns);
             const Scope scope = head.scope;
             const Atom atom = [scope](Draw& e) { return e.Chance(60) ? PictureTerm(e) : FieldTerms(scope, true)(e); };
             return PropertySearch(d, head, atom, 1);
         }},
        {"building age", 100, Key::Property, [](Draw& d) { return AgeSearch(d, PropertyColumns, true); }},
        {"building age on unchanged fields", 60, Key::Property,
         [](Draw& d) { return AgeSearch(d, UnchangedPropertyColumns, false); }, true},
        {"top", 150, Key::Property, [](Draw& d) { return TopSearch(d, PropertyColumns, PropertyColumns, true); }},
        {"top on unchanged fields", 60, Key::Property,
         [](Draw& d) { return TopSearch(d, UnchangedPropertyColumns, UnchangedPropertyColumns, false); }, true},
        {"top by a field whose Null is 0", 60, Key::Property,
         [](Draw& d) { return TopSearch(d, NullAsZeroPropertyColumns, UnchangedPropertyColumns, false); }, true},
        {"building table", 150, Key::Building,
         [](Draw& d) {
             const Scope building{"棟物件", &BuildingColumns};
             const Scope property{"B_物件", &PropertyColumns};
             const Atom atom = [building, property](Draw& e) {
                 if (!e.Chance(50)) return FieldTerms(building, false)(e);
                 const std::string where = Condition(e, 1, FieldTerms(property, true));
                 const std::string notIn = e.Chance(30) ? e.Word("NOT") + " " : "";
                 return "物件番号 " + notIn + e.Word("IN") + " (" + e.Word("SELECT") + " 物件番号 " + e.Word("FROM") +
                        " B_物件" + Where(e, where) + ")";
             };
             return d.Word("SELECT") + " 棟番号, 物件番号 " + d.Word("FROM") + " 棟物件" + Where(d, Condition(d, 2, atom));
         }},
        {"customer wishes", 250, Key::Customer, CustomerSearch},
        {"customer fields", 200, Key::Customer, CustomerFieldSearch},
        {"building groups", 80, Key::BuildingGroup, GroupSearch},
        {"roads", 200, Key::Property, [](Draw& d) { return RoadSearch(d, PropertyColumns, true); }},
        {"roads sorting a search of unchanged fields", 60, Key::Property,
         [](Draw& d) { return RoadSearch(d, UnchangedPropertyColumns, false); }, true},
        {"ranges of a field whose Null is 0", 150, Key::Property, RangeSearch, true},
    };
    return generators;
}

struct Drawn {
    const Generator* generator;
    std::string written, meant;  // meant: empty where the search means what it finds
    std::string substituted;
    std::set<std::string> found, foundAsMeant;
};

// The old installation: properties of every class with each field at the edges of its rule,
// numbers with gaps, buildings, map positions, price history and customers with wishes.
class GeneratedSearches : public SchemaFixture {
protected:
    void SetUp() override {
        SchemaFixture::SetUp();
        const std::string halfYear = "'" + MonthsAgo(6) + "'", year = "'" + MonthsAgo(12) + "'",
                          twoYears = "'" + MonthsAgo(24) + "'", elevenMonths = "'" + MonthsAgo(11) + "'",
                          future = "'" + MonthsAgo(-2) + "'";
        const std::vector<std::string> fields = {
            "物件番号", "物件分類", "種別", "価格", "利回り", "管理費", "公開オプション", "沿線番号", "駅番号", "沿線番号2",
            "元付業者No", "客付業者No", "バス", "徒歩", "車", "徒歩2", "バス3", "バス停時間", "物件名", "住所1",
            "特色", "地番", "特色コード", "特選コード", "HP公開", "西暦築年月", "土地面積"};
        const std::vector<std::vector<std::string>> properties = {
            {"3", "0", "1", "1500", "NULL", "10000", "2", "12", "5", "NULL", "5", "0", "-1", "5", "NULL", "0", "-1", "NULL",
             "'東京'", "'港区'", "' 駅近'", "'12-3'", "'1010'", "NULL", "-1", halfYear, "60"},
            {"7", "0", "2", "800", "5.5", "NULL", "NULL", "-1", "0", "12", "-1", "NULL", "0", "12", "3", "NULL", "5", "-1",
             "' 東京'", "'港区 '", "''", "' 12-3 '", "''", "'0001'", "0", year, "NULL"},
            {"8", "1", "1", "6000", "0", "0", "3", "NULL", "NULL", "-5", "NULL", "7", "5", "-1", "2", "10", "0", "0",
             "'東京 '", "NULL", "'駅近'", "NULL", "'1'", "NULL", "1", "NULL", "NULL"},
            {"12", "2", "3", "NULL", "8", "500", "0", "0", "-1", "0", "0", "-3", "NULL", "10", "-1", "-1", "NULL", "5",
             "''", "'　全角'", "NULL", "''", "NULL", "'1010'", "0", "'2001/00'", "55"},
            {"15", "3", "4", "150", "-1", "-1", "2", "3", "5", "3", "-2", "0", "3", "NULL", "NULL", "0", "10", "NULL",
             "NULL", "' 港区'", "'駅近 '", "'9'", "'0'", "''", "NULL", "''", "100"},
            {"21", "0", "3", "2500", "5", "0", "3", "-3", "NULL", "-1", "7", "7", "-2", "-1", "4", "-1", "-1", "4",
             "'旧家'", "''", "NULL", "' 12-3 '", "'0100'", "'1'", "-1", "NULL", "45"},
            {"22", "2", "2", "120", "NULL", "NULL", "2", "12", "0", "NULL", "5", "NULL", "2", "8", "NULL", "5", "0", "-1",
             "'東京'", "'港区'", "'駅近'", "'12-3'", "'1010'", "'0001'", "0", twoYears, "100.5"},
            {"40", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
             "''", "''", "''", "''", "''", "''", "0", "''", "0"},
            {"41", "0", "NULL", "5200", "5.5", "-1", "0", "3", "-1", "0", "-1", "-1", "4", "10", "-1", "NULL", "3", "NULL",
             "NULL", "'港区'", "'眺望'", "NULL", "NULL", "''", "1", "'1970/01'", "NULL"},
            {"56", "0", "1", "2500.5", "0", "10000", "NULL", "NULL", "5", "12", "0", "5", "10", "NULL", "0", "-1", "5", "0",
             "'東京 '", "NULL", "' 駅近 '", "'12-3'", "'1'", "NULL", "0", elevenMonths, "60.5"},
            {"103", "0", "0", "0", "-1", "0", "2", "0", "0", "-1", "NULL", "0", "-1", "0", "NULL", "5", "NULL", "-1",
             "''", "'港区'", "''", "''", "''", "'0001'", "-1", future, "-1"},
            {"1004", "3", "1", "-1", "5", "10000", "3", "-1", "5", "NULL", "0", "7", "0", "-1", "3", "NULL", "-1", "0",
             "' 東京 '", "'港区'", "'駅近'", "' 12-3'", "'1010'", "'0001'", "1", year, "100"},
            {"2001", "2", "0", "800", "NULL", "0", "0", "12", "NULL", "0", "-1", "-3", "NULL", "NULL", "NULL", "NULL",
             "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL"},
            // Current properties with Nulls where a rule writes 0 or '', and a price at a bound.
            {"9", "0", "1", "NULL", "NULL", "NULL", "NULL", "12", "NULL", "NULL", "NULL", "NULL", "NULL", "5", "NULL", "NULL",
             "NULL", "NULL", "'東京'", "NULL", "NULL", "'7-1'", "NULL", "NULL", "0", "NULL", "NULL"},
            {"1999", "0", "2", "3000", "0", "NULL", "0", "NULL", "0", "NULL", "0", "NULL", "0", "NULL", "0", "0", "0", "NULL",
             "' 港の家'", "'港区'", "''", "''", "'0'", "NULL", "-1", twoYears, "100"},
        };
        for (const auto& property : properties) {
            std::map<std::string, std::string> values;
            for (std::size_t i = 0; i < fields.size(); ++i) values[fields[i]] = property[i];
            Insert(*old6, "B_物件", values);
        }
        for (const char* sql : {"INSERT INTO 棟物件 (棟番号, 物件番号, 表示順位) VALUES (1, 3, 1)",
                                "INSERT INTO 棟物件 (棟番号, 物件番号, 表示順位) VALUES (1, 8, NULL)",
                                "INSERT INTO 棟物件 (棟番号, 物件番号, 表示順位) VALUES (2, 12, 0)",
                                "INSERT INTO 棟物件 (棟番号, 物件番号, 表示順位) VALUES (1, 41, 2)",
                                "INSERT INTO 棟物件 (棟番号, 物件番号, 表示順位) VALUES (1, 99, NULL)",
                                "INSERT INTO 棟物件 (棟番号, 物件番号, 表示順位) VALUES (2, 7, -1)",
                                "INSERT INTO 棟物件 (棟番号, 物件番号, 表示順位) VALUES (5, 21, 3)",
                                "INSERT INTO 棟物件 (棟番号, 物件番号, 表示順位) VALUES (5, 1004, NULL)",
                                "INSERT INTO 棟物件 (棟番号, 物件番号, 表示順位) VALUES (2, 22, 1)",
                                "INSERT INTO 棟物件 (棟番号, 物件番号, 表示順位) VALUES (9, 2001, 0)",
                                "INSERT INTO 緯度経度マスタ (物件ID, GoogleMap公開) VALUES (3, TRUE)",
                                "INSERT INTO 緯度経度マスタ (物件ID, GoogleMap公開) VALUES (8, FALSE)",
                                "INSERT INTO 緯度経度マスタ (物件ID, GoogleMap公開) VALUES (22, TRUE)",
                                "INSERT INTO 緯度経度マスタ (物件ID, GoogleMap公開) VALUES (40, FALSE)",
                                "INSERT INTO 緯度経度マスタ (物件ID, GoogleMap公開) VALUES (56, FALSE)",
                                "INSERT INTO 価格履歴マスタ (物件No, 旧価格, 新価格) VALUES (7, 800, 700)",
                                "INSERT INTO 価格履歴マスタ (物件No, 旧価格, 新価格) VALUES (8, 6000, 6500)",
                                "INSERT INTO 価格履歴マスタ (物件No, 旧価格, 新価格) VALUES (41, 5200, 5000)",
                                "INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 画像公開) VALUES (3, 2, 1, 1)",
                                "INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 画像公開) VALUES (7, 1, 2, 0)",
                                "INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 画像公開) VALUES (7, 3, 1, 0)",
                                "INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 画像公開) VALUES (8, 2, 3, 1)",
                                "INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 画像公開) VALUES (12, 4, 1, 0)",
                                "INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 画像公開) VALUES (15, 2, 5, 1)",
                                "INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 画像公開) VALUES (15, 1, 1, 0)",
                                "INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 画像公開) VALUES (21, 2, 1, 0)",
                                "INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 画像公開) VALUES (22, 3, 2, 1)",
                                "INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 画像公開) VALUES (41, 2, 1, 1)",
                                "INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 画像公開) VALUES (41, 1, 2, 0)",
                                "INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 画像公開) VALUES (56, 1, 1, 1)",
                                "INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 画像公開) VALUES (1004, 2, 3, 0)",
                                "INSERT INTO 業者マスタ (業者No, 業者名) VALUES (5, '元付一')",
                                "INSERT INTO 業者マスタ (業者No, 業者名) VALUES (7, '客付二')"})
            old6->Execute(sql);
        // Customers with gaps in their numbers, a kind, a person in charge, an age or a date of Null,
        // blank or padded.
        InsertRows("顧客マスタ", {"顧客番号", "顧客種別", "氏名", "担当者", "年齢", "登録日", "成約物件番号"},
                   {
                       {"41", "0", "'下限のみ '", "'山田'", "35", "'2020/01/05'", "NULL"},
                       {"57", "0", "NULL", "NULL", "NULL", "NULL", "3"},
                       {"77", "0", "'同じ値'", "' 山田'", "0", "' 2020/01/05'", "NULL"},
                       {"203", "0", "' 範囲'", "''", "-1", "''", "41"},
                       {"315", "0", "'上限のみ'", "'佐藤 '", "40", "NULL", "0"},
                       {"500", "0", "'希望なし'", "NULL", "35", "'2021/02/03'", "NULL"},
                       {"612", "NULL", "'種別なし'", "NULL", "NULL", "'2022/03/04'", "NULL"},
                       {"1004", "1", "'業者'", "'山田'", "NULL", "''", "NULL"},
                       {"99001", "2", "'法人'", "''", "0", "NULL", "8"},
                   });
        // Wishes with one yield bound, both, none, past the searched ones and on them; each holds
        // a property kind and a criterion, so that every one of them arrives.
        InsertRows("B_顧客希望管理",
                   {"顧客番号", "希望番号", "物件種別", "利回りmin", "利回りmax", "価格min", "徒歩max", "沿線番号", "物件種目",
                    "特色コード", "価格max"},
                   {
                       {"41", "1", "0", "8", "0", "2000", "-1", "-1", "''", "'0000'", "0"},
                       {"41", "3", "1", "0", "0", "-1", "-1", "-1", "' マンション '", "'1010'", "3000"},
                       {"57", "1", "2", "0", "5", "-1", "-1", "-1", "''", "''", "0"},
                       {"57", "2", "0", "0", "0", "-1", "10", "-1", "''", "'0'", "NULL"},
                       {"77", "1", "0", "5", "5", "-1", "-1", "12", "'マンション'", "''", "0"},
                       {"203", "1", "3", "3.5", "4.5", "-1", "-1", "-1", "''", "''", "0"},
                       {"203", "4", "2", "8", "9", "3000", "-1", "-1", "''", "NULL", "5000"},
                       {"315", "2", "0", "0", "10", "-1", "-1", "-1", "'マンション '", "''", "0"},
                       {"315", "5", "1", "0", "0", "2500", "-1", "-1", "NULL", "NULL", "3000"},
                       {"1004", "1", "4", "8.5", "12", "-1", "10", "-1", "''", "'1'", "0"},
                       {"99001", "1", "0", "9.5", "0", "-1", "-1", "12", "''", "''", "0"},
                   });
        // Roads of current and closed properties, a first road or only a second one, with Nulls in
        // every field but the order; each holds something, so that every one arrives.
        InsertRows("B_物件接道", {"物件番号", "表示順", "種別", "位置指定", "方向", "幅員", "接面"},
                   {
                       {"3", "1", "'公道'", "''", "'南'", "4", "NULL"},
                       {"3", "2", "'私道'", "NULL", "'東'", "NULL", "2.5"},
                       {"7", "1", "NULL", "'指定'", "'北'", "6", "10"},
                       {"9", "1", "'公道'", "NULL", "NULL", "NULL", "5"},
                       {"21", "1", "''", "''", "'西'", "0", "0"},
                       {"41", "2", "NULL", "NULL", "'南東'", "3.5", "4"},
                       {"8", "1", "'公道'", "''", "'南'", "NULL", "8"},
                       {"12", "1", "'私道'", "NULL", "NULL", "2", "NULL"},
                       {"2001", "1", "'公道'", "NULL", "NULL", "NULL", "NULL"},
                   });
        for (bool (cB13DbConvertCore::*convert)() : {&cB13DbConvertCore::Do物件, &cB13DbConvertCore::Do棟物件,
                                                      &cB13DbConvertCore::Do緯度経度, &cB13DbConvertCore::Do価格履歴,
                                                      &cB13DbConvertCore::Do顧客, &cB13DbConvertCore::Do顧客希望,
                                                      &cB13DbConvertCore::Do業者, &cB13DbConvertCore::Do画像マスタ,
                                                      &cB13DbConvertCore::Do物件接道})
            ASSERT_TRUE((core.*convert)()) << Report();
        // Every property, building, customer, wish and road arrives: what a search finds is all there is
        // to compare.
        for (const auto& [table, count] :
             {std::pair{"B_取扱物件", "8"}, std::pair{"B_不要物件", "7"}, std::pair{"棟物件", "10"}, std::pair{"顧客マスタ", "9"},
              std::pair{"B_顧客希望管理", "11"}, std::pair{"B_取扱物件接道", "6"}, std::pair{"B_不要物件接道", "3"}})
            ASSERT_EQ(Rows(*new7, std::string("SELECT COUNT(*) FROM ") + table), std::vector<std::string>{count}) << table;
    }

    // Rows of one table, each as the SQL literals of the fields.
    void InsertRows(const std::string& table, const std::vector<std::string>& fields,
                    const std::vector<std::vector<std::string>>& rows) {
        for (const auto& row : rows) {
            ASSERT_EQ(row.size(), fields.size()) << table;
            std::map<std::string, std::string> values;
            for (std::size_t i = 0; i < fields.size(); ++i) values[fields[i]] = row[i];
            Insert(*old6, table, values);
        }
    }

    // What the search finds where the rows its original left Unknown are found as the same search
    // finds them on the new data: the rows it found, and of the rows its condition found neither
    // true nor false those the substituted reading finds. Only for a search whose condition picks
    // rows one by one (no TOP, no groups); otherwise what it found.
    std::set<std::string> UnknownRowsAsSubstituted(const Drawn& search) {
        const cSQLReader reader(search.written);
        const cSQLReader::Statement s = reader.ReadStatement(reader.All());
        if (s.where.empty() || !s.top.empty() || !s.groupBy.empty()) return search.found;
        const Key key = search.generator->key;
        const std::string head = reader.Source({0, s.where.first});
        const std::string tail = s.where.last < reader.All().last ? " " + reader.Source({s.where.last, reader.All().last}) : "";
        const std::string where = reader.Source(s.where);
        const std::set<std::string> all = Keys(*old6, reader.Source({0, s.where.first - 1}) + tail, key);
        const std::set<std::string> refused = Keys(*old6, head + " NOT (" + where + ")" + tail, key);
        const std::set<std::string> substituted = Keys(*old6, search.substituted, key);
        std::set<std::string> expected = search.found;
        for (const std::string& row : all)
            if (!search.found.count(row) && !refused.count(row) && substituted.count(row)) expected.insert(row);
        return expected;
    }

    // The keys of the rows a query finds.
    static std::set<std::string> Keys(jet::Database& db, const std::string& sql, Key key) {
        std::set<std::string> keys;
        const auto rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
        jet::Field& first = rs->Fields(key == Key::Customer                                ? "顧客番号"
                                       : key == Key::Building || key == Key::BuildingGroup ? "棟番号"
                                                                                           : "物件番号");
        jet::Field* second = key == Key::Building ? &rs->Fields("物件番号") : nullptr;
        for (; !rs->Eof(); rs->MoveNext())
            keys.insert(first.Value().text() + (second ? "/" + second->Value().text() : std::string()));
        rs->Close();
        return keys;
    }
    static std::string Listed(const std::set<std::string>& keys) {
        std::string text;
        for (const std::string& k : keys) text += (text.empty() ? "" : ", ") + k;
        return "{" + text + "}";
    }
};

// The searches are drawn, the ones the old engine runs stored as the shop's saved searches, the
// whole table converted, and each stored result either run and compared or found kept and named.
TEST_F(GeneratedSearches, FindWhatTheOriginalsFoundOrAreKeptAndNamed) {
    std::mt19937 rng(20261216);
    std::vector<Drawn> searches;
    std::map<std::string, int> refused;
    for (const Generator& generator : Generators()) {
        for (int i = 0; i < generator.count; ++i) {
            std::mt19937 meantRng = rng, substitutedRng = rng;
            Draw written(rng, Reading::Written), meant(meantRng, Reading::Meant), substituted(substitutedRng, Reading::Substituted);
            Drawn search{&generator, generator.draw(written), generator.draw(meant), generator.draw(substituted), {}, {}};
            if (!meant.Changed()) search.meant.clear();
            try {
                search.found = Keys(*old6, search.written, generator.key);
            } catch (const vb::VbError&) {
                // Not a search the old engine ran: no shop could have saved it.
                ++refused[generator.kind];
                continue;
            }
            try {
                if (!search.meant.empty()) search.foundAsMeant = Keys(*old6, search.meant, generator.key);
            } catch (const vb::VbError& e) {
                ADD_FAILURE() << "the meaning of a search does not run: " << search.meant << "\n" << e.Description();
                continue;
            }
            searches.push_back(std::move(search));
        }
    }

    // Stored under numbers with gaps, customer searches with 物件モード 0.
    const auto number = [](std::size_t i) { return static_cast<std::int32_t>(3 * i + 7); };
    {
        const auto rs = old6->OpenRecordset("SELECT * FROM 検索条件マスタ");
        for (std::size_t i = 0; i < searches.size(); ++i) {
            rs->AddNew();
            rs->Fields("番号").SetValue(number(i));
            rs->Fields("タイトル").SetValue(std::string(searches[i].generator->kind));
            rs->Fields("物件モード").SetValue(static_cast<std::int16_t>(searches[i].generator->key == Key::Customer ? 0 : -1));
            rs->Fields("検索SQL").SetValue(searches[i].written);
            rs->Update();
        }
        rs->Close();
    }
    ASSERT_TRUE(core.Do検索条件()) << Report();
    const std::vector<std::string> named = KeptSearchNumbers(Report(), "検索条件マスタ");
    const std::set<std::string> kept(named.begin(), named.end());
    std::map<std::int32_t, std::string> stored;
    {
        const auto rs = new7->OpenRecordset("SELECT 番号, 検索SQL FROM 検索条件マスタ", jet::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) stored[rs->Fields(0).Value().toLong()] = rs->Fields(1).Value().text();
        rs->Close();
    }

    struct Tally {
        int searches = 0, kept = 0, failed = 0;
    };
    std::map<std::string, Tally> tallies;
    std::vector<std::pair<std::string, std::string>> failures;  // kind, what and which search
    std::vector<std::string> warnings;
    for (const std::string& line : LogLines())
        if (line.starts_with("【WARN】")) warnings.push_back(line);
    const auto warned = [&warnings](const std::string& search) {
        return std::any_of(warnings.begin(), warnings.end(),
                           [&search](const std::string& line) { return line.find(search) != std::string::npos; });
    };
    for (std::size_t i = 0; i < searches.size(); ++i) {
        const Drawn& search = searches[i];
        Tally& tally = tallies[search.generator->kind];
        ++tally.searches;
        const std::string& converted = stored[number(i)];
        const auto fail = [&](const std::string& what) {
            ++tally.failed;
            failures.emplace_back(search.generator->kind, "[" + std::string(search.generator->kind) + "] 番号 " + std::to_string(number(i)) + ": " +
                               what + "\n  original:  " + search.written + "\n  converted: " + converted +
                               (search.meant.empty() ? "" : "\n  meant:     " + search.meant));
        };
        if (kept.count(std::to_string(number(i)))) {
            ++tally.kept;
            if (!warned(search.written)) fail("kept, but the log does not name it");
            // Two different classes or kinds in one chain find nothing, and are kept rather than read
            // as either of them.
            if (search.generator->converted && !search.found.empty())
                fail("kept, although which properties it finds depends only on fields whose values arrive unchanged");
            if (converted != search.written) fail("named as kept, but stored changed");
            continue;
        }
        std::set<std::string> after;
        try {
            after = Keys(*new7, converted, search.generator->key);
        } catch (const vb::VbError& e) {
            fail("stored as converted, but the new database refuses it: " + e.Description());
            continue;
        }
        if (after == search.found || (!search.meant.empty() && after == search.foundAsMeant)) continue;
        if (after == UnknownRowsAsSubstituted(search)) continue;
        const std::set<std::string>& expected = search.meant.empty() ? search.found : search.foundAsMeant;
        std::set<std::string> missing, extra;
        std::set_difference(expected.begin(), expected.end(), after.begin(), after.end(), std::inserter(missing, missing.end()));
        std::set_difference(after.begin(), after.end(), expected.begin(), expected.end(), std::inserter(extra, extra.end()));
        fail("finds other rows: missing " + Listed(missing) + ", extra " + Listed(extra) +
             (search.meant.empty() ? "" : " (the original finds " + Listed(search.found) + ")"));
    }

    std::string summary;
    int failed = 0;
    for (const Generator& generator : Generators()) {
        const Tally& t = tallies[generator.kind];
        failed += t.failed;
        summary += "  " + std::string(generator.kind) + ": " + std::to_string(t.searches) + " searches, " +
                   std::to_string(t.kept) + " kept, " + std::to_string(t.failed) + " failed, " +
                   std::to_string(refused[generator.kind]) + " refused by the old engine\n";
    }
    // A few of each kind, so that every kind that fails shows its searches.
    std::string shown;
    std::map<std::string, int> showing;
    for (const auto& [kind, failure] : failures)
        if (++showing[kind] <= 3) shown += failure + "\n";
    EXPECT_EQ(failed, 0) << summary << shown;
    // A search that finds nothing proves little: most must find some rows, and not all of them.
    int finding = 0;
    for (const Drawn& search : searches) finding += !search.found.empty();
    EXPECT_GT(finding * 2, static_cast<int>(searches.size())) << summary;
}

// Searches shops use most and searches that went wrong, each with what must become of it: converted
// and finding the given rows on the new database, kept as stored and named (with the reason the log
// gives, where one is pinned), or either of the two where a search may be read whole or not at all.
// Customer searches are stored as rules as well.
enum class Outcome { Converted, Kept, ConvertedOrKept };

struct Pinned {
    const char* name;
    Key key;
    std::string search;
    Outcome outcome;
    std::set<std::string> finds = {};
    std::string reason = {};  // words of the reason the log gives for keeping it
};

const std::vector<Pinned>& PinnedSearches() {
    static const std::vector<Pinned> pinned = {
        // A Null's definite answer that the value the rule writes would change.
        {"PersonInChargeIsNull", Key::Customer, "SELECT 顧客番号 FROM 顧客マスタ WHERE 担当者 IS NULL", Outcome::Kept},
        {"WishesOfNoPropertyKindNamingTheWishTable", Key::Customer,
         "SELECT 顧客番号 FROM B_顧客希望管理 WHERE 物件種目 IS NULL AND 価格max > 0", Outcome::Kept},
        {"CountOfOrdersSkipsANull", Key::BuildingGroup, "SELECT 棟番号 FROM 棟物件 GROUP BY 棟番号 HAVING Count(表示順位) >= 3",
         Outcome::Kept},
        {"NullPriceInTheOnOfASubQuery", Key::Property,
         "SELECT * FROM B_物件 WHERE 物件番号 IN (SELECT 棟物件.物件番号 FROM 棟物件 INNER JOIN B_物件 AS z ON "
         "(棟物件.物件番号=z.物件番号 AND z.価格 IS NULL))",
         Outcome::Kept},
        {"NullClass", Key::Property, "SELECT * FROM B_物件 WHERE 物件分類 IS NULL", Outcome::Kept},
        {"FourDigitsOfAPaddedCode", Key::Property, "SELECT * FROM B_物件 WHERE 特色コード LIKE '####' AND 物件分類=0", Outcome::Kept},
        {"TopByAFieldNoRuleWrites", Key::Property, "SELECT TOP 2 * FROM B_物件 WHERE 物件分類=0 ORDER BY 成約物件番号 DESC, 物件番号",
         Outcome::Kept},
        {"BothTablesWithAPropertySubQueryTwoLevelsDown", Key::Property,
         "SELECT * FROM B_物件 WHERE 種別<>2 AND 物件番号 IN (SELECT 物件番号 FROM 棟物件 WHERE 棟番号 IN (SELECT 棟番号 FROM 棟物件 "
         "WHERE 物件番号 IN (SELECT 物件番号 FROM B_物件 WHERE 種別=1)))",
         Outcome::Kept},
        // A fix after the copy changes the pictures' publication: the sort keys that pick under TOP
        // count the published pictures by the old values, and no step rewrites them.
        {"TopByTheCountOfPublishedPictures", Key::Property,
         "SELECT TOP 3 * FROM B_物件 WHERE 物件分類 = 2 ORDER BY (SELECT Count(*) FROM 画像マスタ WHERE 画像マスタ.物件番号 = "
         "B_物件.物件番号 AND 画像公開 = 1) DESC, 物件番号",
         Outcome::Kept},
        // A table the old database lacks (see the test): the old search found nothing to run on.
        {"CustomersWhileAnOptionIsSet", Key::Customer, "SELECT 顧客番号 FROM 顧客マスタ WHERE EXISTS (SELECT * FROM オプション機能マスタ)",
         Outcome::Kept},
        {"PropertiesOfAKindThatIsAnOption", Key::Property,
         "SELECT * FROM B_物件 WHERE 物件分類=0 AND 種別 IN (SELECT 機能ID FROM オプション機能マスタ)", Outcome::Kept},
        // An old saved query is held only where the old database opens it (see the test).
        {"PropertiesWithAPriceChangeWhereTheQueryIsMissing", Key::Property,
         "SELECT * FROM B_物件 WHERE 物件分類=0 AND 物件番号 IN (SELECT 物件番号 FROM Q_価格履歴 WHERE 物件No IS NOT NULL)", Outcome::Kept,
         {}, "「Q_価格履歴」が元のデータベースになく"},
        // A saved query the shop made (see the test) is held by the old database, which runs the
        // search; the judge does not know how its rows arrive.
        {"PropertiesLeftJoinedToTheShopsOwnQuery", Key::Property,
         "SELECT B_物件.* FROM B_物件 LEFT JOIN Q_区分一覧 ON B_物件.物件番号 = Q_区分一覧.物件番号 WHERE 物件分類 = 0", Outcome::Kept, {},
         "「Q_区分一覧」の行が新しいデータベースにどう移るか分からない"},
        // A join that decides nothing is read all the same: a table of the mail database in its
        // condition is none of the main one's.
        {"LeftJoinedCustomersOfAMailAccount", Key::Property,
         "SELECT B_物件.* FROM B_物件 LEFT JOIN 顧客マスタ ON B_物件.物件番号 = 顧客マスタ.成約物件番号 AND 顧客マスタ.顧客番号 IN (SELECT "
         "アカウントID FROM メールアカウントマスタ) WHERE 物件分類 = 0",
         Outcome::Kept, {}, "「メールアカウントマスタ」が元のデータベースになく"},
        // A kind or none, the kinds whose Null becomes 0 found either way.
        {"KindZeroOrNone", Key::Customer, "SELECT 顧客番号 FROM 顧客マスタ WHERE 顧客種別=0 OR 顧客種別 IS NULL", Outcome::Converted,
         {"41", "57", "77", "203", "315", "500", "612"}},
        // The class list with a Null: the class 0 alone.
        {"ClassListWithANull", Key::Property, "SELECT * FROM B_物件 WHERE 物件分類 IN (0, Null) AND 種別<>3", Outcome::Converted,
         {"3", "7", "9", "56", "103", "1999"}},
        // Yield bounds turned round: read whole as the range they bound, or kept whole.
        {"YieldBoundsTurnedRound", Key::Customer,
         "SELECT 顧客番号 FROM 顧客マスタ WHERE 顧客番号 IN (SELECT 顧客番号 FROM B_顧客希望管理 WHERE 5<=利回りmin AND 利回りmax<=8)",
         Outcome::ConvertedOrKept, {"41", "57", "77", "203", "315"}},
        // Prices and areas: a Null one is found as 0 is.
        {"PriceRange", Key::Property, "SELECT * FROM B_物件 WHERE 価格>=1000 AND 価格<=3000 AND 物件分類=0", Outcome::Converted,
         {"3", "21", "56", "1999"}},
        {"PriceUpToAndAboveZero", Key::Property, "SELECT * FROM B_物件 WHERE 物件分類=0 AND 価格<=3000 AND 価格>0",
         Outcome::Converted, {"3", "7", "21", "56", "1999"}},
        {"LandAreaUpTo", Key::Property, "SELECT * FROM B_物件 WHERE 物件分類=0 AND 土地面積<=100", Outcome::Converted,
         {"3", "7", "9", "21", "41", "56", "103", "1999"}},
        {"PriceBetweenZeroAndAnother", Key::Property, "SELECT * FROM B_物件 WHERE 物件分類=0 AND 価格 BETWEEN 0 AND 3000",
         Outcome::Converted, {"3", "7", "9", "21", "56", "103", "1999"}},
        {"SortedByTheFirstRoad", Key::Property,
         "SELECT B_物件.* FROM B_物件 LEFT JOIN Q_接道1 ON B_物件.物件番号=Q_接道1.接道物件番号1 WHERE 種別=1 AND 物件分類=0 ORDER BY "
         "Q_接道1.幅員1",
         Outcome::Converted, {"3", "9", "56"}},
        {"TopByPrice", Key::Property, "SELECT TOP 5 * FROM B_物件 WHERE 物件分類=0 ORDER BY 価格 DESC", Outcome::Converted,
         {"3", "21", "41", "56", "1999"}},
        {"BuildingsOfClosedProperties", Key::Property,
         "SELECT 物件番号 FROM 棟物件 WHERE 物件番号 IN (SELECT 物件番号 FROM B_物件 WHERE 物件分類<>0)", Outcome::Converted,
         {"8", "12", "22", "1004", "2001"}},
        // Count(*) counts the rows, which arrive one for one; the building numbers hold no Null.
        {"BuildingsOfThreePropertiesOrMore", Key::BuildingGroup, "SELECT 棟番号 FROM 棟物件 GROUP BY 棟番号 HAVING Count(*) >= 3",
         Outcome::Converted, {"1", "2"}},
        {"PropertiesOfTwoRoadsOrMore", Key::Property,
         "SELECT * FROM B_物件 WHERE 物件番号 IN (SELECT 物件番号 FROM B_物件接道 GROUP BY 物件番号 HAVING Count(*) >= 2) AND 物件分類=0",
         Outcome::Converted, {"3"}},
        // A wished feature code arrives padded, as the property's does: its first places are the same.
        {"WishedFeatureCodeBeginning", Key::Customer,
         "SELECT 顧客マスタ.* FROM 顧客マスタ INNER JOIN B_顧客希望管理 ON 顧客マスタ.顧客番号=B_顧客希望管理.顧客番号 WHERE 特色コード "
         "LIKE '1*'",
         Outcome::Converted, {"41", "1004"}},
    };
    return pinned;
}

TEST_F(GeneratedSearches, PinnedSearchesAreConvertedOrKeptAsTheyMust) {
    const auto number = [](std::size_t i) { return static_cast<std::int32_t>(7 * i + 5003); };
    // An older installation lacks the option functions, which the new one holds, and here the saved
    // query of price history too; the shop made a saved query of its own.
    old6->Execute("DROP TABLE オプション機能マスタ");
    old6->Execute("DROP VIEW Q_価格履歴");
    old6->Execute("CREATE VIEW Q_区分一覧 AS SELECT 物件番号, 物件分類, 種別 FROM B_物件 WHERE 種別 IN (1, 2)");
    const std::vector<Pinned>& pinned = PinnedSearches();
    {
        const auto searches = old6->OpenRecordset("SELECT * FROM 検索条件マスタ");
        const auto rules = old6->OpenRecordset("SELECT * FROM ルールマスタ");
        for (std::size_t i = 0; i < pinned.size(); ++i) {
            const bool customer = pinned[i].key == Key::Customer;
            searches->AddNew();
            searches->Fields("番号").SetValue(number(i));
            searches->Fields("タイトル").SetValue(std::string(pinned[i].name));
            searches->Fields("物件モード").SetValue(static_cast<std::int16_t>(customer ? 0 : -1));
            searches->Fields("検索SQL").SetValue(pinned[i].search);
            searches->Update();
            if (!customer) continue;
            rules->AddNew();
            rules->Fields("ルールNo").SetValue(number(i));
            rules->Fields("対象SQL").SetValue(pinned[i].search);
            rules->Update();
        }
        searches->Close();
        rules->Close();
    }
    ASSERT_TRUE(core.Do検索条件()) << Report();
    ASSERT_TRUE(core.Doルール()) << Report();

    for (const auto& [table, field, column] : {std::tuple{"検索条件マスタ", "番号", "検索SQL"}, std::tuple{"ルールマスタ", "ルールNo", "対象SQL"}}) {
        const std::vector<std::string> named = KeptSearchNumbers(Report(), table);
        for (std::size_t i = 0; i < pinned.size(); ++i) {
            const Pinned& p = pinned[i];
            if (std::string(table) == "ルールマスタ" && p.key != Key::Customer) continue;
            const std::string n = std::to_string(number(i));
            const std::vector<std::string> stored =
                Rows(*new7, "SELECT " + std::string(column) + " FROM " + table + " WHERE " + field + "=" + n);
            ASSERT_EQ(stored.size(), 1u) << table << " " << p.name;
            const bool kept = std::find(named.begin(), named.end(), n) != named.end();
            if (kept) {
                EXPECT_EQ(stored[0], p.search) << table << " " << p.name << ": named as kept, but stored changed";
                if (!p.reason.empty()) {
                    const std::vector<std::string> lines = LogLines();
                    const auto warning = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
                        return line.starts_with("【WARN】") && line.ends_with("：" + p.search);
                    });
                    // The warning's lines: the search, the error's number, its description.
                    ASSERT_GE(std::distance(warning, lines.end()), 3) << p.name << ": no warning names it";
                    EXPECT_NE(warning[2].find(p.reason), std::string::npos) << p.name << ": " << warning[2];
                }
                if (p.outcome == Outcome::Converted) ADD_FAILURE() << table << " " << p.name << ": kept, not converted\n  " << p.search;
                continue;
            }
            if (p.outcome == Outcome::Kept) {
                ADD_FAILURE() << table << " " << p.name << ": converted into\n  " << stored[0] << "\ninstead of kept";
                continue;
            }
            try {
                EXPECT_EQ(Listed(Keys(*new7, stored[0], p.key)), Listed(p.finds)) << table << " " << p.name << "\n  " << stored[0];
            } catch (const vb::VbError& e) {
                ADD_FAILURE() << table << " " << p.name << ": the new database refuses " << stored[0] << "\n" << e.Description();
            }
        }
    }
}

}  // namespace
