#include "platform/jet/JetDdl.h"

#include <charconv>
#include <cstdint>

#include "platform/jet/Catalog.h"
#include "platform/jet/Connection.h"
#include "platform/jet/JetError.h"
#include "platform/jet/JetLexer.h"
#include "platform/jet/SqlTranslator.h"
#include "platform/jet/TextCollation.h"

namespace jet::detail {
namespace {

using Tokens = std::vector<Token>;

struct TypeInfo {
    int type;
    bool counter;
    long size;
};

bool typeOf(const Token& word, TypeInfo& out) {
    if (word.kind != Token::Word) return false;
    const std::string w = FoldCase(word.text);
    static const struct {
        const char* name;
        TypeInfo info;
    } types[] = {
        {"text", {dbText, false, 255}},        {"char", {dbText, false, 255}},
        {"varchar", {dbText, false, 255}},     {"character", {dbText, false, 255}},
        {"string", {dbText, false, 255}},      {"memo", {dbMemo, false, 0}},
        {"longtext", {dbMemo, false, 0}},      {"longchar", {dbMemo, false, 0}},
        {"note", {dbMemo, false, 0}},          {"byte", {dbByte, false, 0}},
        {"tinyint", {dbByte, false, 0}},       {"integer1", {dbByte, false, 0}},
        {"short", {dbInteger, false, 0}},      {"smallint", {dbInteger, false, 0}},
        {"integer2", {dbInteger, false, 0}},   {"long", {dbLong, false, 0}},
        {"int", {dbLong, false, 0}},           {"integer", {dbLong, false, 0}},
        {"integer4", {dbLong, false, 0}},      {"single", {dbSingle, false, 0}},
        {"real", {dbSingle, false, 0}},        {"float4", {dbSingle, false, 0}},
        {"ieeesingle", {dbSingle, false, 0}},  {"double", {dbDouble, false, 0}},
        {"float", {dbDouble, false, 0}},       {"float8", {dbDouble, false, 0}},
        {"number", {dbDouble, false, 0}},      {"numeric", {dbDouble, false, 0}},
        {"ieeedouble", {dbDouble, false, 0}},  {"currency", {dbCurrency, false, 0}},
        {"money", {dbCurrency, false, 0}},     {"datetime", {dbDate, false, 0}},
        {"date", {dbDate, false, 0}},          {"time", {dbDate, false, 0}},
        {"timestamp", {dbDate, false, 0}},     {"yesno", {dbBoolean, false, 0}},
        {"bit", {dbBoolean, false, 0}},        {"logical", {dbBoolean, false, 0}},
        {"logical1", {dbBoolean, false, 0}},   {"counter", {dbLong, true, 0}},
        {"autoincrement", {dbLong, true, 0}},  {"identity", {dbLong, true, 0}},
        {"binary", {dbBinary, false, 255}},    {"varbinary", {dbBinary, false, 255}},
        {"longbinary", {dbLongBinary, false, 0}}, {"oleobject", {dbLongBinary, false, 0}},
        {"general", {dbLongBinary, false, 0}}, {"image", {dbLongBinary, false, 0}},
        {"guid", {dbGUID, false, 0}},          {"uniqueidentifier", {dbGUID, false, 0}},
    };
    for (const auto& t : types)
        if (w == t.name) {
            out = t.info;
            return true;
        }
    return false;
}

// The default expression as Jet keeps it: texts in double quotes.
std::string expressionText(const Tokens& t, size_t b, size_t e) {
    std::string out;
    for (size_t i = b; i < e; ++i) {
        if (i > b && t[i].spaceBefore) out += ' ';
        switch (t[i].kind) {
        case Token::String: {
            out += '"';
            for (char c : t[i].text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
            out += '"';
            break;
        }
        case Token::Ident: out += "[" + t[i].text + "]"; break;
        case Token::Date: out += "#" + t[i].text + "#"; break;
        default: out += t[i].text;
        }
    }
    return out;
}

class Parser {
public:
    Parser(Connection& conn, std::string_view sql) : conn_(conn), sql_(sql), t_(JetLexer::Tokenize(sql)) {
        while (!t_.empty() && t_.back().isSymbol(";")) t_.pop_back();
        e_ = t_.size();
    }

    void run() {
        if (at(0, "CREATE")) {
            if (at(1, "TABLE")) return createTable();
            if (at(1, "INDEX") || (at(1, "UNIQUE") && at(2, "INDEX"))) return createIndex();
            if (at(1, "VIEW")) return createView();
            fail(errors::DdlSyntax);
        }
        if (at(0, "DROP")) {
            if (at(1, "TABLE") && name(2) && e_ == 3) return conn_.catalog().dropTable(t_[2].text);
            if (at(1, "VIEW") && name(2) && e_ == 3) return conn_.catalog().dropView(t_[2].text);
            if (at(1, "INDEX") && name(2) && at(3, "ON") && name(4) && e_ == 5)
                return conn_.catalog().dropIndex(t_[4].text, t_[2].text);
            fail(errors::DropSyntax);
        }
        if (at(0, "ALTER") && at(1, "TABLE") && name(2)) return alterTable();
        fail(errors::AlterTableSyntax);
    }

private:
    bool at(size_t i, std::string_view kw) const { return i < e_ && t_[i].is(kw); }
    bool name(size_t i) const { return i < e_ && t_[i].isName(); }
    bool sym(size_t i, std::string_view s) const { return i < e_ && t_[i].isSymbol(s); }
    [[noreturn]] void fail(long number) const { conn_.raise(number, "DAO.Database", sql_); }

    size_t closing(size_t open) const {
        const size_t close = ClosingParen(t_, open, e_);
        if (close >= e_) fail(errors::DdlSyntax);
        return close;
    }

    // A whole number in the range of a Long; "1.9", "1e3" or one too large for the engine is a
    // syntax error, not a size read in part.
    long number(size_t i) const {
        if (i >= e_ || t_[i].kind != Token::Number) fail(errors::FieldDefinitionSyntax);
        const std::string& text = t_[i].text;
        std::int32_t value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size()) fail(errors::FieldDefinitionSyntax);
        return value;
    }

    // Column names in parentheses at `open`, with ASC/DESC.
    size_t columnList(size_t open, IndexMeta& ix) const {
        if (!sym(open, "(")) fail(errors::ConstraintSyntax);
        const size_t close = closing(open);
        for (auto [b, x] : SplitTopLevel(t_, open + 1, close)) {
            if (!name(b) || x > b + 2) fail(errors::ConstraintSyntax);
            ix.columns.push_back(t_[b].text);
            ix.descending.push_back(x == b + 2 && at(b + 1, "DESC"));
        }
        if (ix.columns.empty()) fail(errors::ConstraintSyntax);
        return close + 1;
    }

    // A column definition in [b, e); index constraints on it are added to `indexes`.
    ColumnMeta column(size_t b, size_t e, std::vector<IndexMeta>& indexes) const {
        ColumnMeta c;
        TypeInfo info{};
        if (!name(b) || b + 1 >= e || !typeOf(t_[b + 1], info)) fail(errors::FieldDefinitionSyntax);
        c.name = t_[b].text;
        c.type = info.type;
        c.size = info.size;
        c.allowZeroLength = info.type == dbText || info.type == dbMemo;
        size_t i = b + 2;
        if (info.counter) {
            c.attributes = dbAutoIncrField;
            auto state = std::make_shared<CounterState>();
            if (i < e && sym(i, "(")) {
                state->next = number(i + 1);
                if (sym(i + 2, ",")) {
                    state->step = number(i + 3);
                    i += 5;
                } else {
                    i += 3;
                }
            }
            c.counter = state;
        } else if (i < e && sym(i, "(")) {
            c.size = number(i + 1);
            if (sym(i + 2, ",")) i += 2;  // precision and scale: the scale is not kept
            if (!sym(i + 2, ")")) fail(errors::FieldDefinitionSyntax);
            i += 3;
            if (c.type == dbText && (c.size < 1 || c.size > 255)) fail(errors::FieldDefinitionSyntax);
        }
        std::string constraintName;
        while (i < e) {
            if (at(i, "NOT") && at(i + 1, "NULL")) {
                c.required = true;
                i += 2;
            } else if (at(i, "NULL")) {
                ++i;
            } else if (at(i, "WITH") && (at(i + 1, "COMPRESSION") || at(i + 1, "COMP"))) {
                i += 2;
            } else if (at(i, "DEFAULT")) {
                size_t j = i + 1;
                int depth = 0;
                while (j < e && (depth > 0 || j == i + 1 ||
                                 !(at(j, "NOT") || at(j, "NULL") || at(j, "CONSTRAINT") || at(j, "PRIMARY") ||
                                   at(j, "UNIQUE") || at(j, "REFERENCES") || at(j, "WITH")))) {
                    if (sym(j, "(")) ++depth;
                    if (sym(j, ")")) --depth;
                    ++j;
                }
                c.defaultValue = expressionText(t_, i + 1, j);
                i = j;
            } else if (at(i, "CONSTRAINT") && name(i + 1)) {
                constraintName = t_[i + 1].text;
                i += 2;
            } else if (at(i, "PRIMARY") && at(i + 1, "KEY")) {
                IndexMeta ix;
                ix.name = constraintName.empty() ? "PrimaryKey" : constraintName;
                ix.primary = ix.unique = ix.required = true;
                ix.columns = {c.name};
                ix.descending = {false};
                indexes.push_back(ix);
                constraintName.clear();
                i += 2;
            } else if (at(i, "UNIQUE")) {
                IndexMeta ix;
                ix.name = constraintName.empty() ? c.name : constraintName;
                ix.unique = true;
                ix.columns = {c.name};
                ix.descending = {false};
                indexes.push_back(ix);
                constraintName.clear();
                ++i;
            } else if (at(i, "REFERENCES") && name(i + 1)) {
                // Relationships are not kept: skip the referenced table and columns.
                i += 2;
                if (sym(i, "(")) i = closing(i) + 1;
            } else {
                fail(errors::FieldDefinitionSyntax);
            }
        }
        return c;
    }

    // [CONSTRAINT name] PRIMARY KEY (...) | UNIQUE (...) | FOREIGN KEY (...) REFERENCES t (...)
    bool tableConstraint(size_t b, size_t e, std::vector<IndexMeta>& indexes) const {
        size_t i = b;
        IndexMeta ix;
        if (at(i, "CONSTRAINT")) {
            if (!name(i + 1)) fail(errors::ConstraintSyntax);
            ix.name = t_[i + 1].text;
            i += 2;
        }
        if (at(i, "PRIMARY") && at(i + 1, "KEY")) {
            ix.primary = ix.unique = ix.required = true;
            if (ix.name.empty()) ix.name = "PrimaryKey";
            i = columnList(i + 2, ix);
        } else if (at(i, "UNIQUE")) {
            ix.unique = true;
            i = columnList(i + 1, ix);
            if (ix.name.empty()) ix.name = ix.columns.front();
        } else if (at(i, "FOREIGN")) {
            return true;  // relationships are not kept
        } else if (i == b) {
            return false;
        } else {
            fail(errors::ConstraintSyntax);
        }
        if (i != e) fail(errors::ConstraintSyntax);
        indexes.push_back(ix);
        return true;
    }

    void createTable() {
        if (!name(2) || !sym(3, "(")) fail(errors::DdlSyntax);
        const size_t close = closing(3);
        if (close + 1 != e_) fail(errors::DdlSyntax);
        TableMeta definition;
        definition.name = t_[2].text;
        for (auto [b, x] : SplitTopLevel(t_, 4, close))
            if (!tableConstraint(b, x, definition.indexes)) definition.columns.push_back(column(b, x, definition.indexes));
        conn_.catalog().createTable(definition);
    }

    void createIndex() {
        const bool unique = at(1, "UNIQUE");
        const size_t n = unique ? 3 : 2;
        if (!name(n) || !at(n + 1, "ON") || !name(n + 2)) fail(errors::DdlSyntax);
        IndexMeta ix;
        ix.name = t_[n].text;
        ix.unique = unique;
        size_t i = columnList(n + 3, ix);
        if (at(i, "WITH")) {
            ++i;
            while (i < e_) {
                if (at(i, "PRIMARY")) {
                    ix.primary = ix.unique = ix.required = true;
                    ++i;
                } else if (at(i, "DISALLOW") && at(i + 1, "NULL")) {
                    ix.required = true;
                    i += 2;
                } else if (at(i, "IGNORE") && at(i + 1, "NULL")) {
                    ix.ignoreNulls = true;
                    i += 2;
                } else {
                    fail(errors::DdlSyntax);
                }
            }
        }
        if (i != e_) fail(errors::DdlSyntax);
        conn_.catalog().createIndex(t_[n + 2].text, ix);
    }

    void createView() {
        if (!name(2) || !at(3, "AS") || e_ < 5) fail(errors::DdlSyntax);
        // The body is translated like any query, from its own tokens.
        std::string body = SqlTranslator::Emit(t_, 4, e_, sql_);
        conn_.catalog().createView(t_[2].text, body);
    }

    void alterTable() {
        const std::string table = t_[2].text;
        Catalog& cat = conn_.catalog();
        size_t i = 3;
        if (at(i, "ADD")) {
            ++i;
            std::vector<IndexMeta> indexes;
            if (at(i, "CONSTRAINT") || at(i, "PRIMARY") || at(i, "UNIQUE")) {
                if (!tableConstraint(i, e_, indexes)) fail(errors::AlterTableSyntax);
            } else {
                if (at(i, "COLUMN")) ++i;
                cat.addColumn(table, column(i, e_, indexes));
            }
            for (const IndexMeta& ix : indexes) cat.createIndex(table, ix);
            return;
        }
        if (at(i, "DROP")) {
            ++i;
            if (at(i, "CONSTRAINT") && name(i + 1) && i + 2 == e_) return cat.dropIndex(table, t_[i + 1].text);
            if (at(i, "COLUMN")) ++i;
            if (name(i) && i + 1 == e_) return cat.dropColumn(table, t_[i].text);
            fail(errors::AlterTableSyntax);
        }
        if (at(i, "ALTER")) {
            ++i;
            if (at(i, "COLUMN")) ++i;
            if (!name(i) || !at(i + 1, "COUNTER")) fail(errors::AlterTableSyntax);
            const std::string column = t_[i].text;
            long next = 1, step = 1;
            i += 2;
            if (sym(i, "(")) {
                next = number(i + 1);
                if (sym(i + 2, ",")) {
                    step = number(i + 3);
                    i += 5;
                } else {
                    i += 3;
                }
            }
            if (i != e_) fail(errors::AlterTableSyntax);
            return cat.setCounter(table, column, next, step);
        }
        fail(errors::AlterTableSyntax);
    }

    Connection& conn_;
    std::string_view sql_;
    Tokens t_;
    size_t e_ = 0;
};

}  // namespace

bool JetDdl::IsDdl(std::string_view sql) {
    size_t i = 0;
    while (i < sql.size() && (sql[i] == ' ' || sql[i] == '\t' || sql[i] == '\r' || sql[i] == '\n')) ++i;
    auto word = [&](std::string_view kw) {
        if (sql.size() - i < kw.size()) return false;
        for (size_t k = 0; k < kw.size(); ++k)
            if ((sql[i + k] & ~0x20) != kw[k]) return false;
        return sql.size() - i == kw.size() || sql[i + kw.size()] == ' ' || sql[i + kw.size()] == '\t' ||
               sql[i + kw.size()] == '\r' || sql[i + kw.size()] == '\n';
    };
    return word("CREATE") || word("DROP") || word("ALTER");
}

void JetDdl::Execute(Connection& conn, std::string_view sql) { Parser(conn, sql).run(); }

}  // namespace jet::detail
