// Saved searches drawn from a fixed seed over the old property, building and wish tables, stored in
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
#include <string>
#include <vector>

#include "BuildingAge.h"
#include "KeptSearchReport.h"
#include "SchemaFixture.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

namespace {

// A search is drawn twice from the same state of the generator: as the shop wrote it, and as what
// it was meant to find on the old rows where the conversion changes that on purpose.
enum class Reading { Written, Meant };

// What a search on a field's values means after the conversion: a time below 0 is "no time" and
// a Null time counts as 0; a text's blanks at both ends were never meant; the rest as written.
enum class Meaning { AsWritten, Time, Trimmed };

struct Column {
    const char* name;
    Meaning meaning;
    bool text;
    std::vector<std::string> literals;  // the values at the edges of the field's rule, and beyond
};

// The old property table's fields: the ones whose values arrive as they are, and those whose rule
// changes some of them (Null to 0, below 0 to -1 or Null, at most 0 to 0, texts trimmed, codes padded).
const std::vector<Column> PropertyColumns = {
    {"物件番号", Meaning::AsWritten, false, {"0", "3", "7", "12", "56", "1004", "-1"}},
    {"種別", Meaning::AsWritten, false, {"0", "1", "2", "3", "-1"}},
    {"HP公開", Meaning::AsWritten, false, {"0", "-1", "1"}},
    {"地番", Meaning::AsWritten, true, {"'12-3'", "' 12-3 '", "''"}},
    {"価格", Meaning::AsWritten, false, {"0", "800", "1500", "2500.5", "-1"}},
    {"利回り", Meaning::AsWritten, false, {"0", "5", "5.5", "-1"}},
    {"管理費", Meaning::AsWritten, false, {"0", "10000", "-1"}},
    {"公開オプション", Meaning::AsWritten, false, {"0", "2", "3"}},
    {"沿線番号", Meaning::AsWritten, false, {"-1", "0", "3", "12"}},
    {"駅番号", Meaning::AsWritten, false, {"-1", "0", "5"}},
    {"沿線番号2", Meaning::AsWritten, false, {"-1", "0", "12"}},
    {"元付業者No", Meaning::AsWritten, false, {"-1", "0", "5"}},
    {"客付業者No", Meaning::AsWritten, false, {"-3", "0", "7"}},
    {"バス", Meaning::Time, false, {"-2", "-1", "0", "5", "10"}},
    {"徒歩", Meaning::Time, false, {"-1", "0", "5", "10"}},
    {"車", Meaning::Time, false, {"-1", "0", "3"}},
    {"徒歩2", Meaning::Time, false, {"-1", "0", "5"}},
    {"バス3", Meaning::Time, false, {"-1", "0", "5"}},
    {"バス停時間", Meaning::Time, false, {"-1", "0", "4"}},
    {"物件名", Meaning::Trimmed, true, {"'東京'", "' 東京'", "'東京 '", "''"}},
    {"住所1", Meaning::Trimmed, true, {"'港区'", "'港区 '", "''"}},
    {"特色", Meaning::Trimmed, true, {"'駅近'", "' 駅近'", "''"}},
    {"特色コード", Meaning::AsWritten, true, {"'1010'", "''", "'0'"}},
    {"特選コード", Meaning::AsWritten, true, {"'0001'", "''"}},
};

// The fields whose rule keeps every value as it is.
const std::vector<Column> UnchangedPropertyColumns(PropertyColumns.begin(), PropertyColumns.begin() + 4);

const std::vector<Column> BuildingColumns = {
    {"棟番号", Meaning::AsWritten, false, {"1", "2", "5"}},
    {"物件番号", Meaning::AsWritten, false, {"3", "8", "99"}},
    {"表示順位", Meaning::AsWritten, false, {"-1", "0", "1", "2"}},
};

const std::vector<Column> WishColumns = {
    {"物件種別", Meaning::AsWritten, false, {"0", "1", "2", "-1"}},
    {"価格min", Meaning::AsWritten, false, {"-1", "2000", "3000"}},
    {"徒歩max", Meaning::AsWritten, false, {"-1", "10"}},
    {"沿線番号", Meaning::AsWritten, false, {"-1", "12"}},
    {"物件種目", Meaning::Trimmed, true, {"'マンション'", "''"}},
    {"特色コード", Meaning::AsWritten, true, {"'1010'", "''"}},
};

// The generator's draws, the same in both readings.
class Draw {
public:
    Draw(std::mt19937& rng, Reading reading) : rng_(rng), reading_(reading) {}
    bool Meant() const { return reading_ == Reading::Meant; }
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
// case it was written), whether its fields may go without it, and its fields.
struct Scope {
    std::string qualifier;
    const std::vector<Column>* columns;
    bool bare = true;
};

// A field reference, bare, bracketed or qualified; in the meant reading, the value it was meant as.
std::string Ref(Draw& d, const Scope& scope, const Column& column) {
    const std::string name = d.Name(column.name);
    const int style = d.Below(scope.bare ? 4 : 2);
    const std::string ref = style == 0   ? scope.qualifier + "." + name
                            : style == 1 ? "[" + scope.qualifier + "].[" + name + "]"
                            : style == 2 ? name
                                         : "[" + name + "]";
    if (column.meaning == Meaning::Time) return d.Read(ref, "IIf(" + ref + " IS NULL, 0, IIf(" + ref + "<0, -1, " + ref + "))");
    if (column.meaning == Meaning::Trimmed) return d.Read(ref, "Trim(" + ref + ")");
    return ref;
}

const std::vector<std::string> Operators = {"=", "<>", "<", "<=", ">", ">=", " = ", " <= ", " > "};
const std::vector<std::string> Patterns = {"'*東京*'", "'東京*'", "'* '", "'1*'", "'??1*'", "'*'"};

// One comparison of a field with literals at its edges, in any of the forms a search writes.
std::string Comparison(Draw& d, const std::string& ref, const Column& column) {
    const std::string& a = d.Pick(column.literals);
    const std::string& b = d.Pick(column.literals);
    const std::string& op = d.Pick(Operators);
    switch (d.Below(column.text ? 11 : 10)) {
    case 0:
    case 1:
        return ref + op + a;
    case 2:
        return a + op + ref;
    case 3:
        return ref + " " + d.Word("BETWEEN") + " " + std::min(a, b) + " " + d.Word("AND") + " " + std::max(a, b);
    case 4:
        return ref + " " + d.Word("IN") + " (" + a + ", " + b + ")";
    case 5:
        return ref + " " + d.Word("IS") + " " + d.Word("NULL");
    case 6:
        return ref + " " + d.Word("IS NOT NULL");
    case 7:
        return d.Word("NOT") + " " + ref + op + a;
    case 8:
        return ref + " " + d.Word("NOT IN") + " (" + a + ")";
    case 9: {
        if (!column.text) return ref + op + b;
        const std::string position = std::to_string(1 + d.Below(4));
        return "Mid(" + ref + ", " + position + ", 1) = '" + (d.Chance(50) ? "1" : "0") + "'";
    }
    default:
        return ref + " " + d.Word("LIKE") + " " + d.Pick(Patterns);
    }
}

// The class condition, in the forms that pick one new table, both or a part of one.
std::string ClassTerm(Draw& d, const Scope& scope) {
    static const Column classColumn{"物件分類", Meaning::AsWritten, false, {"0", "1", "2"}};
    const std::string ref = Ref(d, scope, classColumn);
    switch (d.Below(8)) {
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
        const std::string ref = Ref(d, scope, column);
        return Comparison(d, ref, column);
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
std::string PropertySearch(Draw& d, const Head& head, const Atom& atom, int depth) {
    std::string condition = Condition(d, depth, atom);
    if (d.Chance(50)) condition = d.Chance(50) ? ClassTerm(d, head.scope) + " " + d.Word("AND") + " " + condition
                                               : condition + " " + d.Word("AND") + " " + ClassTerm(d, head.scope);
    const std::string order = d.Chance(20) ? " " + d.Word("ORDER BY") + " 価格" : "";
    return head.text + Where(d, condition) + order;
}

// Sub-queries on the property and building tables, each seen from a row of the property table.
std::string PropertySubQuery(Draw& d, const Scope& outer) {
    static const Column number{"物件番号", Meaning::AsWritten, false, {}};
    const Scope inner{"x", &PropertyColumns};
    const Scope building{"棟物件", &BuildingColumns};
    const Scope outerOnly{outer.qualifier, outer.columns, false};
    const std::string own = Ref(d, outer, number);
    const std::string notIn = d.Chance(30) ? " " + d.Word("NOT") : "";
    const std::string alias = d.Chance(50) ? " " + d.Word("AS") + " x" : " x";
    switch (d.Below(7)) {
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
        const std::string mine = Ref(d, outerOnly, column);
        const std::string theirs = Ref(d, Scope{"y", &PropertyColumns, false}, column);
        const std::string where = Condition(d, 1, FieldTerms(Scope{"y", &PropertyColumns, false}, true));
        return (notIn.empty() ? "" : d.Word("NOT") + " ") + d.Word("EXISTS") + " (" + d.Word("SELECT") + " * " +
               d.Word("FROM") + " B_物件 " + d.Word("AS") + " y" +
               Where(d, "y.物件番号<>" + outer.qualifier + ".物件番号 AND " + theirs + "=" + mine + " AND " + where) + ")";
    }
    case 4: {  // a scalar sub-query on the property table
        static const std::vector<std::string> aggregates = {"Avg", "Max", "Min", "Count"};
        const Column& column = d.Pick(PropertyColumns);
        const std::string mine = Ref(d, outer, column);
        const std::string theirs = Ref(d, inner, column);
        const std::string& aggregate = d.Pick(aggregates);
        const std::string where = Condition(d, 0, FieldTerms(inner, true));
        return mine + d.Pick(Operators) + "(" + d.Word("SELECT") + " " + aggregate + "(" + theirs + ") " + d.Word("FROM") +
               " B_物件" + alias + Where(d, where) + ")";
    }
    case 5: {  // a scalar sub-query on the buildings of the row
        const Column& column = d.Pick(BuildingColumns);
        const std::string theirs = Ref(d, building, column);
        const std::string& limit = d.Pick(column.literals);
        return "(" + d.Word("SELECT") + " Max(" + theirs + ") " + d.Word("FROM") + " 棟物件" +
               Where(d, "棟物件.物件番号=" + outer.qualifier + ".物件番号") + ")" + d.Pick(Operators) + limit;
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

// TOP with ORDER BY on the rows of one new table, in each form of its class condition.
std::string TopSearch(Draw& d, const std::vector<Column>& columns, bool anyClass) {
    static const std::vector<std::pair<std::string, std::string>> oneTable = {
        {"", "=0"}, {"", " IN (0)"}, {"NOT ", "<>0"}, {"", "<>0"}};
    static const Column classColumn{"物件分類", Meaning::AsWritten, false, {}};
    const std::string table = d.Chance(20) ? "b_物件" : "B_物件";
    const Scope scope{table, &columns};
    const std::string count = std::to_string(1 + d.Below(8));
    const auto& [before, after] = d.Pick(oneTable);
    std::string where = anyClass ? ClassTerm(d, scope) : before + Ref(d, scope, classColumn) + after;
    // Further conditions in parentheses leave the class condition in the top chain of AND.
    if (d.Chance(50)) where += " " + d.Word("AND") + " (" + Condition(d, 1, FieldTerms(scope, false)) + ")";
    const Column& column = d.Pick(columns);
    const std::string order = Ref(d, scope, column) + (d.Chance(50) ? " " + d.Word("DESC") : "");
    return d.Word("SELECT") + " " + d.Word("TOP") + " " + count + d.Selected(" * ", " 物件番号 ") + d.Word("FROM") + " " +
           table + Where(d, where) + " " + d.Word("ORDER BY") + " " + order + ", 物件番号";
}

// A wish's yield bound as the customer search screen wrote it, in any blank spacing, bracket or
// letter case; meant as a wish whose set bounds meet the searched range (a bound of 0 is not set).
std::string YieldTerm(Draw& d) {
    static const std::vector<std::string> bounds = {"0", "3.5", "5", "8", "9", "12"};
    static const std::vector<std::string> spacing = {"", " "};
    const bool lower = d.Chance(50);
    const std::string& bound = d.Pick(bounds);
    const std::string field = lower ? "利回り" + d.Word("MIN") : "利回り" + d.Word("MAX");
    const std::string written = (d.Chance(20) ? "[" + field + "]" : field) + d.Pick(spacing) + (lower ? ">=" : "<=") +
                                d.Pick(spacing) + bound;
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
        return bound + (lower ? "<=" : ">=") + field;
    default:
        return field + " " + d.Word("BETWEEN") + " 0 " + d.Word("AND") + " " + bound;
    }
}

// A search of customers by their wishes, in the two forms the search screens wrote.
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
    const std::string kind = d.Chance(30) ? "顧客種別=" + std::to_string(d.Below(3)) + " AND " : "";
    if (d.Chance(50))
        return d.Word("SELECT") + d.Selected(" * ", " 顧客番号 ") + d.Word("FROM") + " 顧客マスタ" +
               Where(d, kind + "顧客番号 IN (SELECT 顧客番号 FROM B_顧客希望管理" + Where(d, condition) + ")") +
               (d.Chance(50) ? " ORDER BY 顧客番号" : "");
    return d.Word("SELECT") + d.Selected(" 顧客マスタ.* ", " 顧客マスタ.顧客番号 ") + d.Word("FROM") +
           " 顧客マスタ INNER JOIN B_顧客希望管理 ON 顧客マスタ.顧客番号=B_顧客希望管理.顧客番号" + Where(d, kind + condition) +
           (d.Chance(50) ? " ORDER BY 顧客マスタ.顧客番号" : "");
}

// What a search's rows are told apart by.
enum class Key { Property, Building, Customer };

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
        {"top", 150, Key::Property, [](Draw& d) { return TopSearch(d, PropertyColumns, true); }},
        {"top on unchanged fields", 60, Key::Property, [](Draw& d) { return TopSearch(d, UnchangedPropertyColumns, false); },
         true},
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
    };
    return generators;
}

struct Drawn {
    const Generator* generator;
    std::string written, meant;  // meant: empty where the search means what it finds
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
            "特色", "地番", "特色コード", "特選コード", "HP公開", "西暦築年月"};
        const std::vector<std::vector<std::string>> properties = {
            {"3", "0", "1", "1500", "NULL", "10000", "2", "12", "5", "NULL", "5", "0", "-1", "5", "NULL", "0", "-1", "NULL",
             "'東京'", "'港区'", "' 駅近'", "'12-3'", "'1010'", "NULL", "-1", halfYear},
            {"7", "0", "2", "800", "5.5", "NULL", "NULL", "-1", "0", "12", "-1", "NULL", "0", "12", "3", "NULL", "5", "-1",
             "' 東京'", "'港区 '", "''", "' 12-3 '", "''", "'0001'", "0", year},
            {"8", "1", "1", "6000", "0", "0", "3", "NULL", "NULL", "-5", "NULL", "7", "5", "-1", "2", "10", "0", "0",
             "'東京 '", "NULL", "'駅近'", "NULL", "'1'", "NULL", "1", "NULL"},
            {"12", "2", "3", "NULL", "8", "500", "0", "0", "-1", "0", "0", "-3", "NULL", "10", "-1", "-1", "NULL", "5",
             "''", "'　全角'", "NULL", "''", "NULL", "'1010'", "0", "'2001/00'"},
            {"15", "3", "4", "150", "-1", "-1", "2", "3", "5", "3", "-2", "0", "3", "NULL", "NULL", "0", "10", "NULL",
             "NULL", "' 港区'", "'駅近 '", "'9'", "'0'", "''", "NULL", "''"},
            {"21", "0", "3", "2500", "5", "0", "3", "-3", "NULL", "-1", "7", "7", "-2", "-1", "4", "-1", "-1", "4",
             "'旧家'", "''", "NULL", "' 12-3 '", "'0100'", "'1'", "-1", "NULL"},
            {"22", "2", "2", "120", "NULL", "NULL", "2", "12", "0", "NULL", "5", "NULL", "2", "8", "NULL", "5", "0", "-1",
             "'東京'", "'港区'", "'駅近'", "'12-3'", "'1010'", "'0001'", "0", twoYears},
            {"40", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
             "''", "''", "''", "''", "''", "''", "0", "''"},
            {"41", "0", "NULL", "5200", "5.5", "-1", "0", "3", "-1", "0", "-1", "-1", "4", "10", "-1", "NULL", "3", "NULL",
             "NULL", "'港区'", "'眺望'", "NULL", "NULL", "''", "1", "'1970/01'"},
            {"56", "0", "1", "2500.5", "0", "10000", "NULL", "NULL", "5", "12", "0", "5", "10", "NULL", "0", "-1", "5", "0",
             "'東京 '", "NULL", "' 駅近 '", "'12-3'", "'1'", "NULL", "0", elevenMonths},
            {"103", "0", "0", "0", "-1", "0", "2", "0", "0", "-1", "NULL", "0", "-1", "0", "NULL", "5", "NULL", "-1",
             "''", "'港区'", "''", "''", "''", "'0001'", "-1", future},
            {"1004", "3", "1", "-1", "5", "10000", "3", "-1", "5", "NULL", "0", "7", "0", "-1", "3", "NULL", "-1", "0",
             "' 東京 '", "'港区'", "'駅近'", "' 12-3'", "'1010'", "'0001'", "1", year},
            {"2001", "2", "0", "800", "NULL", "0", "0", "12", "NULL", "0", "-1", "-3", "NULL", "NULL", "NULL", "NULL",
             "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL"},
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
                                "INSERT INTO 顧客マスタ (顧客番号, 顧客種別, 氏名) VALUES (41, 0, '下限のみ ')",
                                "INSERT INTO 顧客マスタ (顧客番号, 顧客種別, 氏名) VALUES (57, 0, NULL)",
                                "INSERT INTO 顧客マスタ (顧客番号, 顧客種別, 氏名) VALUES (77, 0, '同じ値')",
                                "INSERT INTO 顧客マスタ (顧客番号, 顧客種別, 氏名) VALUES (203, 0, ' 範囲')",
                                "INSERT INTO 顧客マスタ (顧客番号, 顧客種別, 氏名) VALUES (315, 0, '上限のみ')",
                                "INSERT INTO 顧客マスタ (顧客番号, 顧客種別, 氏名) VALUES (500, 0, '希望なし')",
                                "INSERT INTO 顧客マスタ (顧客番号, 顧客種別, 氏名) VALUES (1004, 1, '業者')",
                                "INSERT INTO 顧客マスタ (顧客番号, 顧客種別, 氏名) VALUES (99001, 2, '法人')",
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
        // Wishes with one yield bound, both, none, past the searched ones and on them; each holds
        // a property kind and a criterion, so that every one of them arrives.
        const std::vector<std::string> wishFields = {"顧客番号", "希望番号", "物件種別", "利回りmin", "利回りmax",
                                                     "価格min",  "徒歩max",  "沿線番号", "物件種目",  "特色コード"};
        const std::vector<std::vector<std::string>> wishes = {
            {"41", "1", "0", "8", "0", "2000", "-1", "-1", "''", "'0000'"},
            {"41", "3", "1", "0", "0", "-1", "-1", "-1", "' マンション '", "'1010'"},
            {"57", "1", "2", "0", "5", "-1", "-1", "-1", "''", "''"},
            {"57", "2", "0", "0", "0", "-1", "10", "-1", "''", "'0'"},
            {"77", "1", "0", "5", "5", "-1", "-1", "12", "'マンション'", "''"},
            {"203", "1", "3", "3.5", "4.5", "-1", "-1", "-1", "''", "''"},
            {"203", "4", "2", "8", "9", "3000", "-1", "-1", "''", "NULL"},
            {"315", "2", "0", "0", "10", "-1", "-1", "-1", "'マンション '", "''"},
            {"1004", "1", "4", "8.5", "12", "-1", "10", "-1", "''", "'1'"},
            {"99001", "1", "0", "9.5", "0", "-1", "-1", "12", "''", "''"},
        };
        for (const auto& wish : wishes) {
            std::map<std::string, std::string> values;
            for (std::size_t i = 0; i < wishFields.size(); ++i) values[wishFields[i]] = wish[i];
            Insert(*old6, "B_顧客希望管理", values);
        }
        for (bool (cB13DbConvertCore::*convert)() : {&cB13DbConvertCore::Do物件, &cB13DbConvertCore::Do棟物件,
                                                      &cB13DbConvertCore::Do緯度経度, &cB13DbConvertCore::Do価格履歴,
                                                      &cB13DbConvertCore::Do顧客, &cB13DbConvertCore::Do顧客希望,
                                                      &cB13DbConvertCore::Do業者, &cB13DbConvertCore::Do画像マスタ})
            ASSERT_TRUE((core.*convert)()) << Report();
        // Every property, building and wish arrives: what a search finds is all there is to compare.
        for (const auto& [table, count] : {std::pair{"B_取扱物件", "6"}, std::pair{"B_不要物件", "7"},
                                           std::pair{"棟物件", "10"}, std::pair{"B_顧客希望管理", "10"}})
            ASSERT_EQ(Rows(*new7, std::string("SELECT COUNT(*) FROM ") + table), std::vector<std::string>{count}) << table;
    }

    // The keys of the rows a query finds.
    static std::set<std::string> Keys(jet::Database& db, const std::string& sql, Key key) {
        std::set<std::string> keys;
        const auto rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
        jet::Field& first = rs->Fields(key == Key::Customer ? "顧客番号" : key == Key::Building ? "棟番号" : "物件番号");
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
            std::mt19937 meantRng = rng;
            Draw written(rng, Reading::Written), meant(meantRng, Reading::Meant);
            Drawn search{&generator, generator.draw(written), generator.draw(meant), {}, {}};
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
            if (search.generator->converted)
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

}  // namespace
