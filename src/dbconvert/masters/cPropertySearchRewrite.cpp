#include "dbconvert/masters/cPropertySearchRewrite.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "dbconvert/masters/cB13DbConvertCore.h"
#include "dbconvert/masters/cFieldRule.h"
#include "dbconvert/masters/cImageObject.h"
#include "dbconvert/masters/cSQLEstBuilder.h"
#include "dbconvert/masters/cSQLUtilities.h"
#include "dbconvert/masters/cSearchPhrase.h"
#include "dbconvert/masters/cTableRules.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

using vb::vbTextCompare;

namespace {

// The building age in months as the old installation wrote it, before its comparison; the limit's
// new form includes its last month.
constexpr std::string_view AgeExpression =
    "DATEDIFF('m',FORMAT(IIF(西暦築年月 IS NULL OR 西暦築年月 = '' , '1900/01', IIF(LEN(西暦築年月) <> 7 ,'1900/01' "
    ",IIF(RIGHT(西暦築年月, 2) = '00', LEFT(西暦築年月, 4) & '/01' , 西暦築年月))),'YYYY/MM'),Now)";
// Below 12 months keeps "<": the old and the new screen both mean "less than a year".
constexpr double AgeBelowAYear = 12;

constexpr std::int32_t ImageSlots = 29;
constexpr std::string_view PictureTable = "画像マスタ";

// The old saved queries of map positions and price history, and the tables they read.
constexpr std::string_view MapQuery = "Q_物件緯度経度";
constexpr std::string_view MapTable = "緯度経度マスタ";
constexpr std::string_view PriceQuery = "Q_価格履歴";
constexpr std::string_view PriceTable = "価格履歴マスタ";
// The two map conditions the old search screen wrote, and their new forms; "%T%" stands for the
// property table of the class.
struct MapRewrite {
    std::string_view old;
    std::string_view replacement;
};
constexpr MapRewrite MapRewrites[] = {
    {"GoogleMap公開=True", "(EXISTS (SELECT * FROM 緯度経度マスタ WHERE 緯度経度マスタ.物件ID=%T%.物件番号 AND GoogleMap公開=TRUE))"},
    {"GoogleMap公開=False OR GoogleMap公開 IS NULL",
     "((EXISTS (SELECT * FROM 緯度経度マスタ WHERE 緯度経度マスタ.物件ID=%T%.物件番号 AND GoogleMap公開=FALSE)) OR "
     "(NOT EXISTS (SELECT * FROM 緯度経度マスタ WHERE 緯度経度マスタ.物件ID=%T%.物件番号)))"},
};

using Condition = cSQLReader::Condition;
using Operand = cSQLReader::Operand;
using Place = cSearchPhrase::Place;
using Range = cSQLReader::Range;
using Joined = cSearchPhrase::Joined;
using Token = cSQLReader::Token;

// A search that was read in full but whose new form would not find what it found.
[[noreturn]] void Unconvertible(std::string_view why) {
    vb::Raise(vb::err::InvalidProcedureCall, "cB13DbConvertCore", std::string(why) + "ため、検索を変換できません");
}

bool SameName(std::string_view a, std::string_view b) { return vb::StrComp(a, b, vbTextCompare) == 0; }

bool Whole(double n) { return n == std::floor(n) && std::abs(n) < 1e15; }

// The rule by which the conversion writes a field of an old table under the field's own name; none
// where no rule writes it so.
const cFieldRule* RuleOf(std::string_view table, std::string_view field) {
    const std::vector<cFieldRule>* rules = cB13DbConvertCore::FieldRulesOf(table);
    if (!rules) return nullptr;
    const auto rule = std::find_if(rules->begin(), rules->end(), [&](const cFieldRule& r) {
        return SameName(r.Target(), field) && SameName(r.Source(), field);
    });
    return rule == rules->end() ? nullptr : &*rule;
}

// A time of an access route: its rule makes a time below 0, "none", Null.
bool IsTime(const cFieldRule* rule) { return rule && rule->Convert(vb::Variant(-1.0)).IsNull(); }

// The old table and field behind a column: a saved query's column is the field of the old table
// behind it; any other is its table's own.
cTableRules::Origin OriginOf(std::string_view table, std::string_view field) {
    return cTableRules::OriginOf(table, field).value_or(cTableRules::Origin{std::string(table), std::string(field)});
}

// Whether the declaration of a table, or of the table behind a saved query, holds a field.
bool Holds(std::string_view table, std::string_view field) {
    const cTableRules::Origin o = OriginOf(table, field);
    const std::vector<cFieldRule>* rules = cB13DbConvertCore::FieldRulesOf(o.table);
    return rules && std::any_of(rules->begin(), rules->end(), [&](const cFieldRule& r) { return SameName(r.Source(), o.field); });
}

// The tables a field is read from: the one its table's name names; without one, each table of its
// level that holds it, as the old engine looks it up, or every table of the level where none does.
std::vector<std::string> TablesReading(const Operand& field, const Place& place) {
    const std::vector<std::string> tables = cSearchPhrase::TablesOf(field, place);
    if (tables.size() < 2) return tables;
    std::vector<std::string> holding;
    std::copy_if(tables.begin(), tables.end(), std::back_inserter(holding), [&](const std::string& t) { return Holds(t, field.name); });
    return holding.empty() ? tables : holding;
}

// Whether a field is read from one of the split tables alone.
bool OfThePropertyTable(const Operand& field, const Place& place) {
    const std::vector<std::string> tables = TablesReading(field, place);
    return tables.size() == 1 && cSearchPhrase::IsSplitTable(tables.front());
}

// The term as a test of one field's values against literals, the field in `field`; none for any
// other form. A literal written before its comparison turns the comparison round; the field may be
// read through Nz with a literal for its Null.
std::optional<cFieldRule::Comparison> ComparisonOf(const cSQLReader& reader, const cSQLReader::Term& t, Operand& field) {
    const auto literal = [&](const Operand& o) -> std::optional<vb::Variant> {
        const Token& first = reader.Tokens()[o.tokens.first];
        switch (o.kind) {
        case Operand::Kind::Number: return vb::Variant(o.number);
        case Operand::Kind::Text: return vb::Variant(first.text);
        case Operand::Kind::Constant: return first.is("NULL") ? vb::Variant(vb::Null) : vb::Variant(first.is("TRUE") ? -1.0 : 0.0);
        default: return std::nullopt;
        }
    };
    // A field, or Nz of a field and a literal.
    const auto tested = [&](const Operand& o, std::optional<vb::Variant>& nullAs) -> bool {
        if (o.kind == Operand::Kind::Field) {
            field = o;
            return true;
        }
        if (o.kind != Operand::Kind::Call || !SameName(o.name, "Nz") || o.tokens.last - o.tokens.first < 4) return false;
        const std::vector<Range> arguments = reader.Items({o.tokens.first + 2, o.tokens.last - 1});
        if (arguments.size() != 2) return false;
        const Operand inner = reader.ReadExpression(arguments[0]);
        nullAs = literal(reader.ReadExpression(arguments[1]));
        if (inner.kind != Operand::Kind::Field || !nullAs) return false;
        field = inner;
        return true;
    };
    static constexpr std::pair<std::string_view, std::string_view> Turned[] = {
        {"=", "="}, {"<>", "<>"}, {"<", ">"}, {"<=", ">="}, {">", "<"}, {">=", "<="}};
    if (t.op.empty() || t.op == "EXISTS") return std::nullopt;
    cFieldRule::Comparison c{t.op, t.negated, {}};
    std::vector<const Operand*> literals;
    if (tested(t.left, c.nullAs)) {
        for (const Operand& o : t.right) literals.push_back(&o);
    } else {
        const auto turned = std::find_if(std::begin(Turned), std::end(Turned), [&](const auto& p) { return p.first == t.op; });
        if (turned == std::end(Turned) || t.right.size() != 1 || !tested(t.right[0], c.nullAs)) return std::nullopt;
        c.op = turned->second;
        literals.push_back(&t.left);
    }
    if (c.op == "IS NULL" && c.nullAs) return std::nullopt;
    for (const Operand* o : literals) {
        const std::optional<vb::Variant> value = literal(*o);
        if (!value) return std::nullopt;
        c.literals.push_back(*value);
    }
    return c;
}

// The new table that every row the AND chain of a phrase ("WHERE ...") lets through lies on, by its
// tests of 物件分類: 0 the current properties (class 0), 1 the closed ones, -1 either.
int SideOf(const std::string& phrase) {
    if (vb::Trim(phrase).empty()) return -1;
    const cSQLReader reader(phrase);
    const Condition all = reader.ReadConditions({1, reader.Tokens().size()});
    int side = -1;
    const std::function<void(const Condition&, bool)> visit = [&](const Condition& c, bool negated) {
        if (c.kind == Condition::Kind::And && !negated) {
            for (const Condition& part : c.parts) visit(part, false);
        } else if (c.kind == Condition::Kind::Not && c.parts.front().kind == Condition::Kind::Term) {
            visit(c.parts.front(), !negated);
        } else if (c.kind == Condition::Kind::Term) {
            Operand field;
            const std::optional<cFieldRule::Comparison> test = ComparisonOf(reader, reader.ReadTerm(c.tokens), field);
            if (!test || !SameName(field.name, "物件分類") || !(field.qualifier.empty() || SameName(field.qualifier, "B_物件"))) return;
            bool atZero = false, elsewhere = false;
            for (const double value : {-1.0, 0.0, 1.0, 2.0, 3.0, 4.0, 9.0}) {
                const std::optional<cFieldRule::Truth> holds = cFieldRule::Holds(*test, vb::Variant(value));
                const bool found = holds && *holds == (negated ? cFieldRule::Truth::False : cFieldRule::Truth::True);
                (value == 0 ? atZero : elsewhere) |= found;
            }
            if (atZero != elsewhere) side = atZero ? 0 : 1;
            else if (!atZero) side = 1;
        }
    };
    visit(all, false);
    return side;
}

// A field of the given name (any name when empty), unqualified or qualified by one of the names.
bool IsField(const Operand& o, std::string_view name, std::initializer_list<std::string_view> qualifiers) {
    if (o.kind != Operand::Kind::Field || (!name.empty() && o.name != name)) return false;
    return o.qualifier.empty() ||
           std::any_of(qualifiers.begin(), qualifiers.end(), [&](std::string_view q) { return !q.empty() && SameName(o.qualifier, q); });
}

// Whether the words of a range are those of a text as the old installation wrote it, letter case
// and blank spacing aside; a qualifier naming one of `tables` before a field is passed over.
bool SameWords(const cSQLReader& reader, Range range, std::string_view text, std::initializer_list<std::string_view> tables) {
    const std::vector<Token> expected = jet::detail::JetLexer::Tokenize(text);
    std::size_t k = 0;
    for (std::size_t i = range.first; i < range.last; ++i) {
        const Token& t = reader.Tokens()[i];
        if (t.isName() && reader.IsSymbol(i + 1, ".") &&
            std::any_of(tables.begin(), tables.end(), [&](std::string_view table) { return SameName(t.text, table); })) {
            ++i;
            continue;
        }
        if (k == expected.size()) return false;
        const Token& e = expected[k++];
        const bool same = t.isName() || e.isName() ? t.isName() && e.isName() && SameName(t.text, e.text)
                          : t.kind == Token::Number ? e.kind == Token::Number && std::stod(t.text) == std::stod(e.text)
                                                    : t.kind == e.kind && SameName(t.text, e.text);
        if (!same) return false;
    }
    return k == expected.size();
}

// The words of a range with each qualifier `from` (a table's name or alias before a field) written
// as `to`.
std::string Requalified(const cSQLReader& reader, Range range, std::string_view from, std::string_view to) {
    std::vector<cSQLReader::Replacement> names;
    for (std::size_t i = range.first; i < range.last; ++i) {
        const Token& t = reader.Tokens()[i];
        if (!from.empty() && t.isName() && SameName(t.text, from) && (reader.IsSymbol(i + 1, ".") || reader.IsSymbol(i + 1, "!")))
            names.push_back({{i, i + 1}, std::string(to)});
    }
    return reader.Source(range, std::move(names));
}

// The text with the old tables that the new database splits by class named for one side: B_物件
// becomes B_取扱物件 or B_不要物件, B_物件接道 B_取扱物件接道 or B_不要物件接道.
std::string OnSide(const std::string& text, std::string_view side) {
    if (text.empty()) return text;
    const cSQLReader reader(text);
    std::vector<cSQLReader::Replacement> names;
    for (std::size_t i = 0; i < reader.Tokens().size(); ++i) {
        const Token& t = reader.Tokens()[i];
        if (!t.isName() || !cSearchPhrase::IsSplitTable(t.text)) continue;
        const std::string name = "B_" + std::string(side) + t.text.substr(std::string_view("B_物件").size());
        names.push_back({{i, i + 1}, t.kind == Token::Ident ? "[" + name + "]" : name});
    }
    return reader.Source(reader.All(), std::move(names));
}

constexpr std::string_view CurrentSide = "取扱物件";
constexpr std::string_view ClosedSide = "不要物件";

// The sub-query of a term that reads the table; none when no sub-query of the term names it.
const Range* SubQueryOn(const cSQLReader& reader, const cSQLReader::Term& read, std::string_view table) {
    for (const Range& sub : read.subQueries)
        if (reader.NamesTable(sub, table)) return &sub;
    return nullptr;
}

// "物件番号 IN (SELECT <column> FROM <table> ...)" or with NOT IN, the row's number unqualified or
// qualified by the property table, a sub-query on the table alone (with or without an alias) that
// gives one column and neither groups nor counts; the sub-query read and its alias in `alias`.
bool TestsTheRow(const cSQLReader& reader, const cSQLReader::Term& read, const Place& place, std::string_view table,
                 cSQLReader::Statement& sub, std::string& alias, Operand& column) {
    if (read.op != "IN" || read.right.size() != 1 || read.right[0].kind != Operand::Kind::SubQuery ||
        read.subQueries.size() != 1 || read.left.kind != Operand::Kind::Field || read.left.name != "物件番号" ||
        !OfThePropertyTable(read.left, place))
        return false;
    sub = reader.ReadStatement(read.right[0].subQuery);
    std::string name;
    if (!reader.SingleTable(sub.from, name, alias) || !SameName(name, table) || sub.unions || !sub.top.empty() ||
        !sub.groupBy.empty() || !sub.having.empty())
        return false;
    const std::vector<Range> columns = reader.Items(sub.columns);
    if (columns.size() != 1) return false;
    column = reader.ReadExpression(columns.front());
    return IsField(column, "", {table, alias});
}

// What a comparison of a time gives for the times below 0 (whole numbers), which the new table holds
// as Null: true for all, false for all, or not the same for all.
enum class ForNone { True, False, Mixed };

// The comparison is evaluated at each edge value that the time's rule makes Null.
ForNone WhatNoTimeGives(const cSQLReader& reader, const cSQLReader::Term& t, const cFieldRule& rule) {
    Operand field;
    const std::optional<cFieldRule::Comparison> test = ComparisonOf(reader, t, field);
    if (!test || test->op == "IS NULL" || test->literals.empty() ||
        std::any_of(test->literals.begin(), test->literals.end(), [](const vb::Variant& l) { return l.IsString(); }))
        return ForNone::Mixed;
    bool holds = false, fails = false;
    for (const vb::Variant& value : cFieldRule::EdgeValues(*test)) {
        if (value.IsNull() || !rule.Convert(value).IsNull()) continue;
        const std::optional<cFieldRule::Truth> answer = cFieldRule::Holds(*test, value);
        if (!answer || *answer == cFieldRule::Truth::Unknown) return ForNone::Mixed;
        (*answer == cFieldRule::Truth::True ? holds : fails) = true;
    }
    return holds && !fails ? ForNone::True : fails && !holds ? ForNone::False : ForNone::Mixed;
}

// The position (1 to 29) of the image code that a picture of the kind and order marks, as the
// property conversion writes the code: plans and photos by their order, the other kinds whatever it is.
std::int32_t ImagePosition(double kind, std::optional<double> order) {
    if (kind < 0 || kind > 5) Unconvertible("画像の種類が画像枠にない");
    const bool ordered = kind == 1 || kind == 2;
    if (ordered && !order) Unconvertible("間取・写真の条件に表示順がない");
    // An order no integer holds is a further plan or photo: the last position.
    if (ordered && std::abs(*order) > std::numeric_limits<std::int32_t>::max() / 2) return ImageSlots;
    const std::int32_t slot =
        std::stoi(cImageObject::PictureFolder(static_cast<std::int16_t>(kind), ordered ? static_cast<std::int32_t>(*order) : 1));
    if (slot < 0) Unconvertible("画像の表示順が画像枠にない");
    return std::min(slot + 1, ImageSlots);
}

// Whether a field is a time of the property, which the times step rewrites.
bool IsTimeOfTheProperty(const Operand& field, const Place& place) {
    return OfThePropertyTable(field, place) && IsTime(RuleOf("B_物件", field.name));
}

// The time fields of the property table that a term names.
std::vector<Operand> TimesOf(const cSQLReader::Term& read, const Place& place) {
    std::vector<Operand> times;
    for (const Operand& field : read.fields)
        if (IsTimeOfTheProperty(field, place)) times.push_back(field);
    return times;
}

// The building age in months as the old installation wrote it.
bool IsAge(const cSQLReader& reader, const Operand& o) {
    return o.kind == Operand::Kind::Call && SameWords(reader, o.tokens, AgeExpression, {"B_物件"});
}

// Which WHERE phrases the steps visit, term by term and on into each term's sub-queries: in a
// property search its own; in another table's search those of its sub-queries on the property
// table; none in a search the rewrite only judges, nor in any clause but WHERE.
enum class Steps { None, OnPropertyTable, Here };

// Where the steps of the rewrite and its judge meet. The pictures step and the saved-queries step
// each take whole the sub-query of a term "物件番号 IN (SELECT 物件番号 FROM <table> ...)" that tests
// the property's own number, in a WHERE phrase the steps visit, and raise error 5 for any other term
// there that reads their table. A sub-query on the pictures or the old saved queries of map positions
// and price history is left to its step only there, where the step rewrites that very sub-query; every
// other read of those tables, at any level and in any clause, is judged as any table's is. The times
// step rewrites each term on a time of the property (バス, 徒歩, 車, ..., whose rule makes a time below
// 0 Null) in the same phrases, and a time is left to it there alone (LeftToTheTimesStep); in any other
// clause or phrase (a sort key, a join's condition, HAVING, a value, and their sub-queries) a time is
// judged by its rule like any other field, and a test that the rule changes keeps the search.
// TakenByAStep: the table of the step that takes the term; "" where none does.
std::string_view TakenByAStep(const cSQLReader& reader, const cSQLReader::Term& read, const Place& place) {
    for (const std::string_view table : {PictureTable, MapQuery, PriceQuery}) {
        cSQLReader::Statement sub;
        std::string alias;
        Operand column;
        if (SubQueryOn(reader, read, table) && TestsTheRow(reader, read, place, table, sub, alias, column) && column.name == "物件番号")
            return table;
    }
    return {};
}

bool LeftToTheTimesStep(const Operand& field, const Place& place, Steps steps) {
    return steps == Steps::Here && IsTimeOfTheProperty(field, place);
}

// What the judge of a level is told by the level it stands in.
struct Judging {
    const cPropertySearchRewrite::OldTables& held;
    Steps steps = Steps::None;
    std::string_view takenBy = {};  // inside a sub-query that a step takes whole: the step's table
    // Whether what the level reads decides what the search finds; where it does not (the condition
    // of a join that decides nothing, at any depth), its tables and fields are only looked up.
    bool decides = true;
};

// The rule by which the conversion writes a field that a search names, with the field's name for
// messages; none where the field arrives as it is (a table not converted field by field) or is left
// to a step of its own (a field of the table of a sub-query a step takes, a time where the times
// step rewrites it).
struct Written {
    std::string name;
    const cFieldRule* rule = nullptr;
    bool leavesTheRow = false;  // a Null keeps the row out of the new tables: the property's class
};

std::optional<Written> WrittenBy(const Operand& field, const Place& place, const Judging& judging) {
    // A field without its table's name is read from each table of its level that holds it, a join
    // that decides nothing included; of two, the old engine could not tell which.
    const std::vector<std::string> tables = TablesReading(field, place);
    if (tables.size() > 1 && !Holds(tables.front(), field.name))
        Unconvertible("「" + field.name + "」はどの表の列として新しいデータベースに移るか分からない");
    if (tables.size() > 1) {
        std::string holders;
        for (const std::string& t : tables) holders += "「" + t + "」にも";
        Unconvertible("「" + field.name + "」は" + holders + "あってどの表の列か決まらず、元の検索は実行できなかった");
    }
    const std::string& named = tables.front();
    if (!judging.takenBy.empty() && SameName(named, judging.takenBy)) return std::nullopt;
    const cTableRules::Origin behind = OriginOf(named, field.name);
    if (!cB13DbConvertCore::FieldRulesOf(behind.table))
        Unconvertible("「" + named + "." + field.name + "」の値が新しいデータベースにどう移るか分からない");
    const bool property = SameName(behind.table, "B_物件");
    const std::string name = std::string(property ? "B_物件" : named) + "." + field.name;
    const cFieldRule* rule = RuleOf(behind.table, behind.field);
    // The customer search screens name the wishes' fields as the customer's own.
    if (!rule && cB13DbConvertCore::FieldRulesOf(behind.table) == cB13DbConvertCore::FieldRulesOf("顧客マスタ"))
        rule = RuleOf("B_顧客希望管理", behind.field);
    // A field its table's declaration lacks is one the judge knows nothing of.
    if (!rule && !Holds(behind.table, behind.field)) Unconvertible("「" + name + "」の値が新しいデータベースにどう移るか分からない");
    if (!rule) Unconvertible("「" + name + "」は新しいデータベースに同じ名前と値で移らない");
    // A field that holds no Null arrives as it is under a rule that changes nothing but a Null.
    if (cTableRules::HoldsNoNull(behind.table, behind.field) && rule->ChangesOnlyNull()) return std::nullopt;
    if (LeftToTheTimesStep(field, place, judging.steps)) return std::nullopt;
    return Written{name, rule, property && SameName(behind.field, "物件分類")};
}

// The tests of one field whose values the conversion changes, judged together where a condition
// joins them, with the words they were written in.
struct Unit {
    Written field;
    cFieldRule::Test test;
    std::string text;
};

void JudgeStatement(const cSQLReader& reader, Range range, const cSearchPhrase::Scope* outer, const Judging& judging, bool joins = true);

// What a condition asks of the fields whose values change: nothing, the tests of one field (not yet
// judged, as a larger group may join more tests of it), or more than one (each judged already).
struct Asked {
    enum class Kind { Nothing, OneField, Several };
    Kind kind = Kind::Nothing;
    Unit unit = {};
};

void Judge(const Unit& unit, bool negated) {
    if (!unit.field.rule->SameAnswer(unit.test, negated, unit.field.leavesTheRow))
        Unconvertible("「" + unit.field.name + "」の値は変換で変わり、条件「" + unit.text + "」は同じ行を見つけない");
}

// A term: its sub-queries judged as levels of their own, and what it asks of a field whose values
// change. A test of such a field against literals is judged with the others on the field. A
// comparison of plain fields is Unknown where one of them is Null, so it is carried where no value
// but Null changes; anything else that reads such a field is not carried.
Asked AskedByTerm(const cSQLReader& reader, const Condition& term, const Place& place, const Judging& judging) {
    const cSQLReader::Term read = reader.ReadTerm(term.tokens);
    const std::string_view taken = judging.steps == Steps::Here ? TakenByAStep(reader, read, place) : std::string_view();
    for (const Range& sub : read.subQueries)
        JudgeStatement(reader, sub, place.scope, {judging.held, judging.steps, taken.empty() ? judging.takenBy : taken, judging.decides});
    if (IsAge(reader, read.left) || (read.right.size() == 1 && IsAge(reader, read.right[0]))) return {};
    std::vector<Written> changed;
    for (const Operand& field : read.fields)
        if (std::optional<Written> w = WrittenBy(field, place, judging); w && !w->rule->KeepsEveryValue())
            changed.push_back(*w);
    if (changed.empty() || !judging.decides) return {};
    const std::string text = reader.Source(term.tokens);
    Operand compared;
    if (read.fields.size() == 1) {
        if (const std::optional<cFieldRule::Comparison> test = ComparisonOf(reader, read, compared))
            return {Asked::Kind::OneField, {changed.front(), {cFieldRule::Test::Kind::Comparison, *test, {}}, text}};
    }
    // A sub-query's values are judged at its own level.
    const auto plain = [](const Operand& o) {
        return o.kind == Operand::Kind::Field || o.kind == Operand::Kind::Number || o.kind == Operand::Kind::Text ||
               o.kind == Operand::Kind::Constant || o.kind == Operand::Kind::SubQuery;
    };
    const bool comparison = !read.op.empty() && read.op != "IS NULL" && read.op != "EXISTS" && plain(read.left) &&
                            std::all_of(read.right.begin(), read.right.end(), plain);
    for (const Written& w : changed)
        if (!comparison || !w.rule->ChangesOnlyNull())
            Unconvertible("「" + w.name + "」の値は変換で変わり、条件「" + text + "」は同じ行を見つけない");
    return {};
}

// What a condition asks, every group of tests of one field judged where the condition joins them
// with others; `negated` under an odd number of NOTs.
Asked AskedBy(const cSQLReader& reader, const Condition& node, const Place& place, bool negated, const Judging& judging) {
    using Kind = Condition::Kind;
    if (node.kind == Kind::Term) return AskedByTerm(reader, node, place, judging);
    if (node.kind == Kind::Not) {
        Asked asked = AskedBy(reader, node.parts.front(), place, !negated, judging);
        if (asked.kind == Asked::Kind::OneField) {
            asked.unit.test = {cFieldRule::Test::Kind::Not, {}, {std::move(asked.unit.test)}};
            asked.unit.text = "NOT (" + asked.unit.text + ")";
        }
        return asked;
    }
    std::vector<Asked> parts;
    for (const Condition& part : node.parts) parts.push_back(AskedBy(reader, part, place, negated, judging));
    // The tests of each field that this group joins, in the order first met.
    std::vector<Unit> fields;
    bool others = false;
    for (Asked& part : parts) {
        if (part.kind == Asked::Kind::Nothing) continue;
        if (part.kind == Asked::Kind::Several) {
            others = true;
            continue;
        }
        const auto same = std::find_if(fields.begin(), fields.end(), [&](const Unit& u) { return u.field.name == part.unit.field.name; });
        if (same == fields.end()) {
            fields.push_back(std::move(part.unit));
            continue;
        }
        const cFieldRule::Test::Kind joined = node.kind == Kind::Or ? cFieldRule::Test::Kind::Or : cFieldRule::Test::Kind::And;
        if (same->test.kind != joined) same->test = {joined, {}, {std::move(same->test)}};
        same->test.parts.push_back(std::move(part.unit.test));
        same->text += (node.kind == Kind::Or ? " OR " : " AND ") + part.unit.text;
    }
    const bool alone = std::all_of(parts.begin(), parts.end(), [](const Asked& a) { return a.kind == Asked::Kind::OneField; });
    if (fields.size() == 1 && !others && alone) {
        fields.front().text = "(" + fields.front().text + ")";
        return {Asked::Kind::OneField, std::move(fields.front())};
    }
    for (const Unit& unit : fields) Judge(unit, negated);
    return {fields.empty() && !others ? Asked::Kind::Nothing : Asked::Kind::Several, {}};
}

void JudgeConditions(const cSQLReader& reader, Range range, const Place& place, const Judging& judging) {
    const Asked asked = AskedBy(reader, reader.ReadConditions(range), place, false, judging);
    if (asked.kind == Asked::Kind::OneField) Judge(asked.unit, false);
}

// How a value that a statement reads other than in a condition counts: shown by the search, the
// values a sub-query gives, a group, a sort key that picks rows under TOP, or one that only orders.
enum class Use { Shown, Given, Grouped, Picked, Ordered };

// A plain field is shown as the new data holds it, and gives or sorts the same but for a Null, which
// then matches or sorts where the rule's value does; any other reading of a field whose values the
// conversion changes is not carried.
void JudgeValue(const cSQLReader& reader, Range item, const Place& place, Use use, const Judging& judging) {
    std::vector<Operand> fields;
    std::vector<Range> subQueries;
    const Operand value = reader.ReadExpression(item, &fields, &subQueries);
    for (const Range& sub : subQueries) JudgeStatement(reader, sub, place.scope, judging);
    if (use == Use::Ordered) return;
    const bool plain = value.kind == Operand::Kind::Field;
    for (const Operand& field : fields) {
        const std::optional<Written> w = WrittenBy(field, place, judging);
        if (!w || !judging.decides || w->rule->KeepsEveryValue() || (plain && use == Use::Shown)) continue;
        if (plain && use != Use::Grouped && w->rule->ChangesOnlyNull()) continue;
        if (use == Use::Picked) Unconvertible("TOP の並べ替えの「" + w->name + "」の値は変換で変わり、別の行を選ぶ");
        Unconvertible("「" + w->name + "」の値は変換で変わり、「" + reader.Source(item) + "」は同じ値にならない");
    }
}

// The rows a statement reads are those of its own table and, where they decide what it finds, of
// the tables joined to it; a saved query's are those of the tables behind it. A table whose new rows
// are the old ones one for one gives the same rows, those the copy leaves out because they hold
// nothing aside, which the same search made on the new data does not see either; one whose new table
// keeps rows of its own, or that the run does not convert, gives others to whatever reads it: the
// rows found, tested by IN, NOT IN or EXISTS, or counted, a count of a constant as Count(*). A table
// that is not declared is one whose rows are not known. A table or saved query that the old database
// lacks left the old search nothing to run on, whatever the declaration says: the new table holds rows
// the old installation never had. A level or join that decides nothing reads no rows that count, but
// its tables are looked up all the same.
void JudgeRowsRead(const cSearchPhrase::Scope& level, bool decides, bool joins, const cPropertySearchRewrite::OldTables& held) {
    std::vector<std::pair<std::string, bool>> read = {{level.table, decides}};  // each with whether its rows count
    for (const cSQLReader::Table& t : level.joined) read.emplace_back(t.name, decides && joins);
    for (const auto& [named, counts] : read) {
        if (!held(named)) Unconvertible("「" + named + "」が元のデータベースになく、元の検索は実行できなかった");
        std::vector<std::string> tables = cTableRules::TablesOfQuery(named);
        if (tables.empty()) tables.push_back(named);
        for (const std::string& table : tables) {
            const cTableRules::Table* declared = cTableRules::TableOf(table);
            if (!declared) Unconvertible("「" + table + "」の行が新しいデータベースにどう移るか分からない");
            if (counts && (declared->keepsItsOwnRows || !declared->Converted()))
                Unconvertible("「" + table + "」の新しいテーブルの行は元の行と一つずつ対応せず、それを読む検索は別の行を見つける");
        }
    }
}

// Every field that a statement names, at every depth and in every phrase, is judged by the rule that
// converts its values: carried as written where its values arrive unchanged, or where its tests find
// the same rows among the old values as among the new ones, a row left Unknown by a Null following
// the rule's value; and every level reads only tables whose new rows are the old ones. `joins`: the
// joins decide which rows it finds. A join that decides nothing is left out of the new form, but the
// old search read it all the same: its table, every table and field of its condition and of the
// condition's sub-queries, and a field without a table's name that it holds as well are looked up as
// any other read; only the values of its condition, which finds nothing that counts, are not judged.
// Anything else raises error 5 naming the field or the table.
void JudgeStatement(const cSQLReader& reader, Range range, const cSearchPhrase::Scope* outer, const Judging& judging, bool joins) {
    const cSQLReader::Statement s = reader.ReadStatement(range);
    if (s.unions) Unconvertible("UNION でつながれた検索は、条件の列を一つずつ確かめられない");
    cSearchPhrase::Scope level = cSearchPhrase::LevelOf(reader, s.from, outer);
    JudgeRowsRead(level, judging.decides, joins, judging.held);
    Place place;
    place.scope = &level;
    const bool visited = judging.steps == Steps::Here || (judging.steps == Steps::OnPropertyTable && SameName(level.table, "B_物件"));
    const Judging where{judging.held, visited ? Steps::Here : judging.steps, judging.takenBy, judging.decides};
    const Judging elsewhere{judging.held, Steps::None, judging.takenBy, judging.decides};
    const Judging joined{judging.held, Steps::None, judging.takenBy, judging.decides && joins};
    for (const Range& on : reader.JoinConditions(s.from)) JudgeConditions(reader, on, place, joined);
    if (!s.where.empty()) JudgeConditions(reader, s.where, place, where);
    if (!s.having.empty()) JudgeConditions(reader, s.having, place, elsewhere);
    for (Range item : reader.Items(s.columns)) {
        if (reader.IsSymbol(item.last - 1, "*")) continue;
        if (item.last - item.first >= 3 && reader.Is(item.last - 2, "AS")) item.last -= 2;
        JudgeValue(reader, item, place, outer ? Use::Given : Use::Shown, elsewhere);
    }
    for (const Range& item : reader.Items(s.groupBy)) JudgeValue(reader, item, place, Use::Grouped, elsewhere);
    for (Range item : reader.Items(s.orderBy)) {
        if (reader.Is(item.last - 1, "ASC") || reader.Is(item.last - 1, "DESC")) --item.last;
        JudgeValue(reader, item, place, s.top.empty() ? Use::Ordered : Use::Picked, elsewhere);
    }
}

// A sub-query on the property table inside another table's sub-query reads the new table of its
// own class, which must be the row's.
void RequireNestedSubQueriesOnTheRowsSide(const std::string& phrase, int rowSide) {
    cSearchPhrase::Rewrite(phrase, [rowSide](cSearchPhrase& p, Condition&, const cSQLReader::Term& read, const Place& place) {
        if (cSearchPhrase::IsSplitTable(place.scope->table)) return;
        for (const Range& sub : read.subQueries) {
            cSQLReader::Statement s;
            std::string table, alias;
            if (!cSearchPhrase::OnSplitTable(p.Reader(), sub, s, table, alias)) continue;
            const std::string where = s.where.empty() ? "" : "WHERE " + p.Reader().Source(s.where);
            if (rowSide < 0 || SideOf(where) != rowSide)
                Unconvertible("ほかの表の副問合せの中で物件テーブルを読む副問合せが、検索する物件と同じ新しいテーブルを読むと決まらない");
        }
    });
}

std::string_view TableOfClass(std::int32_t classPattern) { return classPattern == 0 ? "B_取扱物件" : "B_不要物件"; }

std::string OnCurrentSide(const std::string& text) { return OnSide(text, CurrentSide); }

// The tables are split by class: a sub-query on an old split table then reads the side of the row
// it is tested for, which keeps its answer only in the form it is tested here.
void RequireSubQueriesOnTheRowsSide(const std::string& phrase) {
    for (std::string_view split : cSearchPhrase::SplitTables)
        if (!cSQLUtilities::SubQueriesOnTableTestTheRow(phrase, split))
            Unconvertible("物件テーブルを読む副問合せが取扱物件と不要物件のどちらの行を読むか決められない");
}

// The conditions on the row's own fields in their new forms: the building age, the pictures, the times.
std::string RowConditions(const std::string& phrase, bool nested) {
    using R = cPropertySearchRewrite;
    return R::Times(R::Pictures(R::BuildingAge(phrase, nested), nested), nested);
}

}  // namespace

// The building age: "<age> < n" becomes "<age> <= n" but for a year; "<age> < 0", the negative
// age, is taken out of the search's own AND chain. Any other form of the age is not read.
std::string cPropertySearchRewrite::BuildingAge(const std::string& phrase, bool nested) {
    return cSearchPhrase::Rewrite(
        phrase,
        [](cSearchPhrase& p, Condition& term, const cSQLReader::Term& read, const Place& place) {
            const cSQLReader& reader = p.Reader();
            const bool age = IsAge(reader, read.left);
            const bool turned = !age && read.right.size() == 1 && IsAge(reader, read.right[0]);
            if (!age && !turned) {
                // The term's own words: a sub-query's are its own phrase's.
                bool datediff = false;
                for (std::size_t i = term.tokens.first; i < term.tokens.last; ++i) {
                    if (reader.SubQueryAt(i)) i = reader.Closing(i, term.tokens);
                    else datediff = datediff || reader.Is(i, "DATEDIFF");
                }
                const bool built = std::any_of(read.fields.begin(), read.fields.end(), [](const Operand& f) { return f.name == "西暦築年月"; });
                if (datediff && built) Unconvertible("築年数の条件が読み取れる形でない");
                return;
            }
            // The expression gives the same months on both databases: any comparison with a number
            // but the old screen's "below" finds the same properties as written.
            const Operand& limit = turned ? read.left : read.right[0];
            if (turned || read.op != "<") {
                const bool comparison = std::string_view(read.op) == "=" || read.op == "<>" || read.op == "<" || read.op == "<=" ||
                                        read.op == ">" || read.op == ">=";
                if (limit.kind != Operand::Kind::Number || read.right.size() != 1 || !comparison)
                    Unconvertible("築年数の条件が月数との比較でない");
                return;
            }
            if (read.op != "<" || read.right[0].kind != Operand::Kind::Number || !Whole(read.right[0].number) ||
                read.right[0].number < 0)
                Unconvertible("築年数の条件が「未満」の月数でない");
            const double months = read.right[0].number;
            if (months == 0) {
                if (!place.topChain) Unconvertible("築年数がマイナスの物件を除く条件が、検索の AND の並びの外にある");
                p.Remove(term, place);
            } else if (months != AgeBelowAYear) {
                p.Replace(term, place, std::string(AgeExpression) + " <= " + reader.Source(read.right[0].tokens));
            }
        },
        nested);
}

// The picture conditions: "物件番号 IN (SELECT 物件番号 FROM 画像マスタ WHERE 種類=k AND 表示順=n)" becomes a
// pattern of the image presence code with "1" at the picture's position, one of several pictures
// joined by OR a pattern each; NOT IN a pattern with "0" at each. 画像公開 becomes a test of the
// image publication mode. Any other use of 画像マスタ is not read.
std::string cPropertySearchRewrite::Pictures(const std::string& phrase, bool nested) {
    return cSearchPhrase::Rewrite(
        phrase,
        [](cSearchPhrase& p, Condition& term, const cSQLReader::Term& read, const Place& place) {
            const cSQLReader& reader = p.Reader();
            constexpr std::string_view table = PictureTable;
            if (!SubQueryOn(reader, read, table)) return;
            cSQLReader::Statement sub;
            std::string alias;
            Operand column;
            if (!TestsTheRow(reader, read, place, table, sub, alias, column) || column.name != "物件番号" || sub.where.empty())
                Unconvertible("画像の条件が読み取れる形でない");
            // The sub-query's conditions: pictures joined by OR, each a kind, an order and a
            // publication state joined by AND.
            struct Picture {
                std::optional<double> kind, order, publication;
            };
            std::vector<Picture> pictures;
            Condition any = reader.ReadConditions(sub.where);
            std::vector<Condition*> alternatives;
            if (any.kind == Condition::Kind::Or) {
                for (Condition& part : any.parts) alternatives.push_back(&part);
            } else {
                alternatives.push_back(&any);
            }
            for (Condition* alternative : alternatives) {
                if (alternative->kind != Condition::Kind::Term && alternative->kind != Condition::Kind::And)
                    Unconvertible("画像の条件が読み取れる形でない");
                Picture picture;
                cSQLReader::ForEachTerm(*alternative, [&](Condition& c) {
                    const cSQLReader::Term t = reader.ReadTerm(c.tokens);
                    if (t.op != "=" || t.right[0].kind != Operand::Kind::Number || !Whole(t.right[0].number))
                        Unconvertible("画像の条件が読み取れる形でない");
                    std::optional<double>* value = IsField(t.left, "種類", {table, alias})     ? &picture.kind
                                                   : IsField(t.left, "表示順", {table, alias}) ? &picture.order
                                                   : IsField(t.left, "画像公開", {table, alias}) ? &picture.publication
                                                                                               : nullptr;
                    if (!value || *value) Unconvertible("画像の条件が読み取れる形でない");
                    *value = t.right[0].number;
                });
                if (alternative->kind == Condition::Kind::And && !std::all_of(alternative->parts.begin(), alternative->parts.end(),
                                                                              [](const Condition& c) { return c.kind == Condition::Kind::Term; }))
                    Unconvertible("画像の条件が読み取れる形でない");
                pictures.push_back(picture);
            }
            const auto position = [](const Picture& picture) -> std::optional<std::int32_t> {
                if (picture.kind) return ImagePosition(*picture.kind, picture.order);
                if (picture.order) Unconvertible("画像の種類のない表示順がある");
                return std::nullopt;
            };
            // The image code with the mark at each of the positions, any state elsewhere.
            const auto code = [](const std::vector<std::int32_t>& positions, char mark) {
                std::string mask(ImageSlots, '#');
                for (const std::int32_t at : positions) mask[static_cast<std::size_t>(at - 1)] = mark;
                return "画像有無コード LIKE '" + mask + "'";
            };
            // Published: 画像公開 = 1, as the property conversion counts it.
            const auto publication = [](double value) {
                return value == 1 ? "(画像公開方式=2 OR 画像公開方式=3)" : "(画像公開方式=1 OR 画像公開方式=3)";
            };
            if (read.negated) {
                // No picture at any of the positions: one pattern with "0" at each.
                std::vector<std::int32_t> positions;
                for (const Picture& picture : pictures) {
                    const std::optional<std::int32_t> at = position(picture);
                    if (!at || picture.publication) Unconvertible("画像がない条件に公開の指定がある");
                    positions.push_back(*at);
                }
                p.Replace(term, place, code(positions, '0'));
                return;
            }
            std::vector<std::string> alternativesWritten;
            for (const Picture& picture : pictures) {
                std::vector<std::string> parts;
                if (const std::optional<std::int32_t> at = position(picture)) parts.push_back(code({*at}, '1'));
                if (picture.publication) parts.push_back(publication(*picture.publication));
                const std::string both = vb::Join(parts, " AND ");
                alternativesWritten.push_back(parts.size() > 1 && pictures.size() > 1 ? "(" + both + ")" : both);
            }
            if (alternativesWritten.size() > 1)
                p.Replace(term, place, vb::Join(alternativesWritten, " OR "), Joined::Or);
            else
                p.Replace(term, place, alternativesWritten.front(), pictures.front().publication && pictures.front().kind ? Joined::And : Joined::None);
        },
        nested);
}

// The bus, walking and car times: a comparison that held for "no time" (below 0) holds for Null as
// well, "(バス<=0 OR バス IS NULL)"; "徒歩>-1" becomes "徒歩 IS NOT NULL"; one that did not hold stays,
// and under NOT also leaves Null out. A term beside one that leaves Null out in the same group of
// AND stays as it is. Any other form of a time is not read.
std::string cPropertySearchRewrite::Times(const std::string& phrase, bool nested) {
    return cSearchPhrase::Rewrite(
        phrase,
        [](cSearchPhrase& p, Condition& term, const cSQLReader::Term& read, const Place& place) {
            const cSQLReader& reader = p.Reader();
            const std::vector<Operand> times = TimesOf(read, place);
            if (times.empty()) return;
            const cFieldRule& rule = *RuleOf("B_物件", times.front().name);
            const ForNone none = times.size() == 1 && read.left.kind == Operand::Kind::Field ? WhatNoTimeGives(reader, read, rule) : ForNone::Mixed;
            if (none == ForNone::Mixed) Unconvertible("バス・徒歩・車の時間の条件が、時間のない物件を見つけるかどうか決まる形でない");
            const std::string field = reader.Source(read.left.tokens);
            if (none == ForNone::False) {
                if (read.op == ">" && read.right[0].number == -1)
                    p.Replace(term, place, field + " IS NOT NULL");
                else if (place.negated)
                    p.Replace(term, place, p.Source(term) + " AND " + field + " IS NOT NULL", Joined::And);
                return;
            }
            // The group already leaves a missing time out when another of its terms on the same time does.
            if (place.andGroup) {
                for (const Condition& sibling : place.andGroup->parts) {
                    if (&sibling == &term || sibling.kind != Condition::Kind::Term) continue;
                    const cSQLReader::Term other = reader.ReadTerm(sibling.tokens);
                    if (other.left.kind == Operand::Kind::Field && other.left.name == read.left.name &&
                        other.left.qualifier == read.left.qualifier && TimesOf(other, place).size() == 1 &&
                        WhatNoTimeGives(reader, other, rule) == ForNone::False)
                        return;
                }
            }
            p.Replace(term, place, p.Source(term) + " OR " + field + " IS NULL", Joined::Or);
        },
        nested);
}

// Map publication and price history, read in the old saved queries of the property table, are
// tested on their own tables: "物件番号 IN (SELECT 物件番号 FROM Q_物件緯度経度 WHERE c)" becomes
// "EXISTS (SELECT * FROM 緯度経度マスタ WHERE 緯度経度マスタ.物件ID=<table>.物件番号 AND c)",
// "... FROM Q_価格履歴 WHERE 物件No IS NOT NULL AND c" an EXISTS on 価格履歴マスタ and "物件No IS NULL"
// a NOT EXISTS. Any other use of the two queries is not read.
std::string cPropertySearchRewrite::SavedQueries(const std::string& phrase, std::string_view table, bool nested) {
    return cSearchPhrase::Rewrite(
        phrase,
        [table](cSearchPhrase& p, Condition& term, const cSQLReader::Term& read, const Place& place) {
            const cSQLReader& reader = p.Reader();
            const bool map = SubQueryOn(reader, read, MapQuery) != nullptr;
            if (!map && !SubQueryOn(reader, read, PriceQuery)) return;
            const std::string_view query = map ? MapQuery : PriceQuery;
            cSQLReader::Statement sub;
            std::string alias;
            Operand column;
            if (!TestsTheRow(reader, read, place, query, sub, alias, column) || column.name != "物件番号")
                Unconvertible(map ? "地図公開の条件が読み取れる形でない" : "価格変更の条件が読み取れる形でない");
            const std::string correlation = std::string(map ? "緯度経度マスタ.物件ID=" : "価格履歴マスタ.物件No=") + std::string(table) + ".物件番号";
            const std::string exists = "EXISTS (SELECT * FROM " + std::string(map ? MapTable : PriceTable) + " WHERE " + correlation;
            std::string written;
            if (map) {
                const auto known = std::find_if(std::begin(MapRewrites), std::end(MapRewrites), [&](const MapRewrite& r) {
                    return SameWords(reader, sub.where, r.old, {query, alias});
                });
                if (known != std::end(MapRewrites)) {
                    written = vb::Replace(known->replacement, "%T%", table);
                } else {
                    // Any other condition on the map's own fields, on its table.
                    if (!sub.where.empty()) {
                        Condition conditions = reader.ReadConditions(sub.where);
                        cSQLReader::ForEachTerm(conditions, [&](Condition& c) {
                            const cSQLReader::Term t = reader.ReadTerm(c.tokens);
                            if (!t.subQueries.empty() || std::any_of(t.fields.begin(), t.fields.end(), [&](const Operand& f) {
                                    return !IsField(f, "GoogleMap公開", {query, alias});
                                }))
                                Unconvertible("地図公開の条件が読み取れる形でない");
                        });
                    }
                    written = "(" + exists +
                              (sub.where.empty() ? "" : " AND (" + Requalified(reader, sub.where, alias.empty() ? query : alias, MapTable) + ")") +
                              "))";
                }
            } else {
                // The price history's rows of the property: "物件No IS NOT NULL" and more conditions
                // joined by AND, or "物件No IS NULL" alone.
                if (sub.where.empty()) Unconvertible("価格変更の条件が読み取れる形でない");
                Condition conditions = reader.ReadConditions(sub.where);
                std::vector<Condition*> chain;
                if (conditions.kind == Condition::Kind::And) {
                    for (Condition& c : conditions.parts) chain.push_back(&c);
                } else {
                    chain.push_back(&conditions);
                }
                const auto isNull = [&](const Condition& c, bool negated) {
                    if (c.kind != Condition::Kind::Term) return false;
                    const cSQLReader::Term t = reader.ReadTerm(c.tokens);
                    return t.op == "IS NULL" && t.negated == negated && IsField(t.left, "物件No", {query, alias});
                };
                if (chain.size() == 1 && isNull(*chain.front(), false)) {
                    written = "(NOT " + exists + "))";
                } else {
                    const auto head = std::find_if(chain.begin(), chain.end(), [&](const Condition* c) { return isNull(*c, true); });
                    if (head == chain.end()) Unconvertible("価格変更の条件が読み取れる形でない");
                    // Each further condition as written, a group or a NOT included, on the history's own table.
                    std::string more;
                    for (Condition* c : chain) {
                        if (c == *head) continue;
                        cSQLReader::ForEachTerm(*c, [&](Condition& t) {
                            // The query's own 物件番号 is the property's, a field the history table lacks.
                            const std::vector<Operand> fields = reader.ReadTerm(t.tokens).fields;
                            if (std::any_of(fields.begin(), fields.end(), [&](const Operand& f) {
                                    return !f.qualifier.empty() && IsField(f, "物件番号", {query, alias});
                                }))
                                Unconvertible("価格変更の条件が読み取れる形でない");
                            t.written = Requalified(reader, t.tokens, alias.empty() ? query : alias, PriceTable);
                        });
                        more += " AND " + reader.Written(*c);
                    }
                    written = "(" + exists + more + "))";
                }
            }
            p.Replace(term, place, read.negated ? "NOT " + written : written);
        },
        nested);
}

// A sub-query on the property table that is tested against another table's rows reads both new
// tables: "x IN (SELECT c FROM B_物件 WHERE p)" becomes "(x IN (SELECT c FROM B_取扱物件 WHERE p) OR
// x IN (SELECT c FROM B_不要物件 WHERE p))", NOT IN the two NOT IN joined by AND; the phrase p has its
// own conditions rewritten for each side. The rest of the search stays as it is.
std::string cPropertySearchRewrite::OnAnotherTable(const cSQLReader& reader, const cSQLReader::Statement& s, const OldTables& held) {
    if (cSearchPhrase::NamesASplitTable(reader, s.from)) Unconvertible("FROM で物件テーブルがほかのテーブルと結ばれている");
    std::vector<cSQLReader::Replacement> halves;
    std::size_t handled = 0;
    JudgeStatement(reader, reader.All(), nullptr, {held, Steps::OnPropertyTable});
    if (!s.where.empty()) {
        Condition conditions = reader.ReadConditions(s.where);
        cSQLReader::ForEachTerm(conditions, [&](Condition& term) {
            const cSQLReader::Term read = reader.ReadTerm(term.tokens);
            if (!SubQueryOn(reader, read, "B_物件")) return;
            cSQLReader::Statement sub;
            std::string alias;
            Operand column;
            if (read.op != "IN" || read.right.size() != 1 || read.right[0].kind != Operand::Kind::SubQuery ||
                read.subQueries.size() != 1)
                Unconvertible("物件テーブルを読む副問合せが IN で調べられていない");
            // The row tested is the other table's: any of its columns may stand before IN.
            const cSQLReader::Term asRow = [&] {
                cSQLReader::Term t = read;
                t.left.kind = Operand::Kind::Field;
                t.left.name = "物件番号";
                t.left.qualifier.clear();
                return t;
            }();
            if (!TestsTheRow(reader, asRow, Place{}, "B_物件", sub, alias, column))
                Unconvertible("物件テーブルを読む副問合せが一つの列を選ぶ形でない");
            std::string inner = sub.where.empty() ? "" : "WHERE " + Requalified(reader, sub.where, alias, "B_物件");
            inner = RowConditions(inner, true);
            const std::string x = reader.Source(read.left.tokens);
            const std::string selected = Requalified(reader, column.tokens, alias, "B_物件");
            std::string sides[2];
            for (int side = 0; side < 2; ++side) {
                const std::string_view name = side == 0 ? CurrentSide : ClosedSide;
                std::string where = SavedQueries(inner, "B_" + std::string(name), true);
                RequireSubQueriesOnTheRowsSide(where);
                where = OnSide(where, name);
                sides[side] = x + (read.negated ? " NOT IN (" : " IN (") + "SELECT " + OnSide(selected, name) + " FROM B_" + std::string(name) +
                              (where.empty() ? "" : " " + where) + ")";
            }
            halves.push_back({term.tokens, "(" + sides[0] + (read.negated ? " AND " : " OR ") + sides[1] + ")"});
            ++handled;
        });
    }
    // Every place that reads a split table must be one of those rewritten.
    std::size_t reading = 0;
    const Range all = reader.All();
    for (std::size_t i = all.first; i < all.last; ++i) {
        if (!reader.SubQueryAt(i)) continue;
        const Range sub{i + 1, reader.Closing(i, all)};
        if (cSearchPhrase::NamesASplitTable(reader, sub)) ++reading;
    }
    if (reading != handled) Unconvertible("物件テーブルを読む副問合せが、ほかの副問合せの中や条件の外にある");
    if (halves.empty()) return reader.Text();
    return reader.Source(all, std::move(halves));
}

void cPropertySearchRewrite::RequireFieldsCarried(const std::string& sql, const OldTables& held) {
    const cSQLReader reader(sql);
    JudgeStatement(reader, reader.All(), nullptr, {held});
}

namespace {

// Whether a statement on the property table names, outside FROM, a field without its table's name
// that the old property table lacks: one a table joined to it gives. `sorted`: the sort keys count.
// A sub-query's own such fields are judged at its level.
bool NamesAFieldThePropertyTableLacks(const cSQLReader& reader, const cSQLReader::Statement& s, bool sorted) {
    const std::vector<cFieldRule>& property = *cB13DbConvertCore::FieldRulesOf("B_物件");
    std::vector<Operand> fields;
    for (const Range& phrase : {s.where, s.having}) {
        if (phrase.empty()) continue;
        Condition conditions = reader.ReadConditions(phrase);
        cSQLReader::ForEachTerm(conditions, [&](Condition& term) {
            const std::vector<Operand> named = reader.ReadTerm(term.tokens).fields;
            fields.insert(fields.end(), named.begin(), named.end());
        });
    }
    std::vector<Range> values = reader.Items(s.groupBy);
    for (Range item : reader.Items(s.columns)) {
        if (reader.IsSymbol(item.last - 1, "*")) continue;
        if (item.last - item.first >= 3 && reader.Is(item.last - 2, "AS")) item.last -= 2;
        values.push_back(item);
    }
    for (Range item : reader.Items(sorted ? s.orderBy : Range{})) {
        if (reader.Is(item.last - 1, "ASC") || reader.Is(item.last - 1, "DESC")) --item.last;
        values.push_back(item);
    }
    for (const Range& item : values) reader.ReadExpression(item, &fields);
    return std::any_of(fields.begin(), fields.end(), [&](const Operand& field) {
        // The engine's Now needs no parentheses, and is no field.
        const bool now = reader.Tokens()[field.tokens.first].kind == Token::Word && SameName(field.name, "Now");
        return field.qualifier.empty() && !now &&
               std::none_of(property.begin(), property.end(), [&](const cFieldRule& r) { return SameName(r.Source(), field.name); });
    });
}

// Whether the FROM phrase is the property table with tables joined to it by LEFT JOIN only, none of
// which the rest of the search can read but to sort a list that no TOP cuts (by its name, its alias,
// or a field without a table's name that the property table lacks): such joins leave every property
// in and add no condition, so the search finds the properties it would find on the property table
// alone. The table and its alias in `table` and `alias`.
bool JoinsNothingItUses(const cSQLReader& reader, const cSQLReader::Statement& s, std::string& table, std::string& alias) {
    const std::vector<cSQLReader::Table> tables = reader.Tables(s.from);
    if (tables.size() < 2 || !SameName(tables.front().name, "B_物件")) return false;
    for (std::size_t i = s.from.first; i < s.from.last; ++i) {
        if (reader.IsSymbol(i, ",")) return false;
        if (reader.Is(i, "JOIN") && !reader.Is(i - 1, "LEFT") && !(reader.Is(i - 1, "OUTER") && reader.Is(i - 2, "LEFT"))) return false;
    }
    // A joined table's name or alias anywhere outside FROM, a qualifier of a field included.
    const auto within = [&](std::size_t i, Range r) { return i >= r.first && i < r.last; };
    for (std::size_t i = 0; i < reader.Tokens().size(); ++i) {
        if (within(i, s.from) || (s.top.empty() && within(i, s.orderBy))) continue;
        const Token& t = reader.Tokens()[i];
        for (std::size_t k = 1; k < tables.size(); ++k)
            if (t.isName() && (SameName(t.text, tables[k].name) || SameName(t.text, tables[k].alias))) return false;
    }
    if (NamesAFieldThePropertyTableLacks(reader, s, !s.top.empty())) return false;
    table = tables.front().name;
    alias = tables.front().alias;
    return true;
}

}  // namespace

// A property search read in full, in its new form; error 5 for one the rewrite cannot carry over.
std::string cPropertySearchRewrite::Converted(const std::string& sql, const OldTables& held) {
    const cSQLReader reader(sql);
    const Range all = reader.All();
    const cSQLReader::Statement s = reader.ReadStatement(all);
    if (s.unions) Unconvertible("UNION でつながれた検索は、物件テーブルが二つに分かれると同じ物件を見つけられない");
    reader.ReadInFull(all);
    std::string table, alias;
    const bool joined = !reader.SingleTable(s.from, table, alias);
    if (joined && !JoinsNothingItUses(reader, s, table, alias)) return OnAnotherTable(reader, s, held);
    if (!SameName(table, "B_物件")) return OnAnotherTable(reader, s, held);
    if (!s.groupBy.empty() || !s.having.empty())
        Unconvertible("GROUP BY や HAVING で行をまとめる検索は、物件テーブルが二つに分かれると同じ結果にならない");
    // The alias names the property table wherever it qualifies a field, and nothing else.
    for (std::size_t i = s.from.last; !alias.empty() && i < all.last; ++i) {
        const Token& t = reader.Tokens()[i];
        if (t.isName() && SameName(t.text, alias) && !reader.IsSymbol(i + 1, ".") && !reader.IsSymbol(i + 1, "!"))
            Unconvertible("物件テーブルの別名がほかの表にも付いている");
    }
    // The select list: the property's own fields, or all of them.
    bool star = false, number = false;
    for (const Range& item : reader.Items(s.columns)) {
        const bool everything = item.last - item.first == 1 && reader.IsSymbol(item.first, "*");
        const bool allOfTable = item.last - item.first == 3 && reader.IsSymbol(item.first + 2, "*") && reader.IsSymbol(item.first + 1, ".") &&
                                (SameName(reader.Tokens()[item.first].text, table) || SameName(reader.Tokens()[item.first].text, alias));
        if (everything || allOfTable) {
            star = true;
            continue;
        }
        const Operand field = reader.ReadExpression(item);
        if (!IsField(field, "", {table, alias})) Unconvertible("選択する列に計算や集計、ほかの表の列があり、物件の一覧でない");
        number = number || field.name == "物件番号";
    }
    if (s.distinct && !star && !number) Unconvertible("DISTINCT で物件番号のない列をまとめる検索は、物件の一覧でない");
    // The sort keys of TOP: the property's own fields. Without TOP the list is not kept in order.
    bool keyByPosition = false;
    for (Range item : reader.Items(s.top.empty() ? Range{} : s.orderBy)) {
        if (reader.Is(item.last - 1, "ASC") || reader.Is(item.last - 1, "DESC")) --item.last;
        std::vector<Operand> fields;
        keyByPosition = keyByPosition || reader.ReadExpression(item, &fields).kind == Operand::Kind::Number;
        for (const Operand& field : fields)
            if (!IsField(field, "", {table, alias})) Unconvertible("並べ替えにほかの表の列がある");
    }
    if (!s.top.empty()) {
        if (reader.Is(s.top.last - 1, "PERCENT")) Unconvertible("TOP ... PERCENT の件数は新しいデータベースで数えられない");
        if (s.orderBy.empty()) Unconvertible("並べ替えのない TOP は、どの物件を選ぶか決まらない");
        if (keyByPosition) Unconvertible("列の番号で並べ替える TOP は、選ぶ列が変わると別の物件を選ぶ");
    }

    // The joins that nothing else reads decide no row, though the old search read them.
    JudgeStatement(reader, all, nullptr, {held, Steps::Here}, !joined);
    std::string p = s.where.empty() ? "" : "WHERE " + Requalified(reader, s.where, alias, "B_物件");
    p = RowConditions(p, false);
    // The builder takes out and sets again only the kind and class it is handed; every other kind or
    // class condition stays in the phrase and filters rows of every kind on both tables.
    const cSQLUtilities::ClassTerms terms = cSQLUtilities::ReadClassTerms(p);
    cSQLEstBuilder builder;
    builder.Syubetu(terms.kind);
    builder.ClassPattern(terms.classPattern);
    // Class tests of other forms can still hold every row to one table.
    if (builder.IsClassAll()) {
        const int side = SideOf(p);
        if (side >= 0) builder.ClassPattern(side == 0 ? 0 : 4);
    }
    p = SavedQueries(p, TableOfClass(builder.ClassPattern()));
    RequireSubQueriesOnTheRowsSide(p);
    RequireNestedSubQueriesOnTheRowsSide(p, builder.IsClassAll() ? -1 : builder.ClassGroup());
    builder.WhereParts(OnCurrentSide(p));
    builder.SelectParts("物件番号,物件分類");
    std::string query = builder.Build(false, false, "");
    if (!s.top.empty()) {
        if (builder.IsClassAll()) Unconvertible("TOP の付いた検索は、物件テーブルが二つに分かれると同じ物件を選べない");
        const std::string order = builder.Utilities().ChangeTableFromClass(OnCurrentSide(Requalified(reader, s.orderBy, alias, "B_物件")), false);
        query = "SELECT TOP " + reader.Source(s.top) + " " + query.substr(std::string_view("SELECT ").size()) + " ORDER BY " + order;
    }
    return query;
}
