/*
 * Rewrites a WHERE phrase by walking its condition tree and handing each term, with the place it
 * stands in, to a caller's Step callback. The callback edits terms through Replace or marks them
 * through Remove, and Rewrite then writes the tree back as text. Before a term is handed over, the
 * WHERE phrase of each sub-query inside it is rewritten first, at its own level. Each level is a
 * Scope that records its first table, that table's alias, the tables joined to it and the
 * enclosing level, and TablesOf resolves field qualifiers through these levels.
 */
#include "dbconvert/masters/cSearchPhrase.h"

#include <algorithm>
#include <set>

#include "platform/vb/Strings.h"

namespace {

using Condition = cSQLReader::Condition;

bool SameName(std::string_view a, std::string_view b) { return vb::StrComp(a, b, vb::vbTextCompare) == 0; }

}  // namespace

const cSearchPhrase::Scope cSearchPhrase::PropertyScope{"B_物件", "", {}, nullptr};

// Any failure inside the walk propagates out of Rewrite. A nested call starts with topChain false,
// so Remove cannot succeed anywhere inside a sub-query.
std::string cSearchPhrase::Rewrite(const std::string& phrase, const Step& step, bool nested, const Scope* scope) {
    if (vb::Trim(phrase).empty()) return phrase;
    cSearchPhrase p(phrase);
    const cSQLReader& reader = p.reader_;
    if (!reader.Is(0, "WHERE")) cSQLReader::Fail("条件が WHERE で始まっていません");
    Condition root = reader.ReadConditions({1, reader.Tokens().size()});
    Place top;
    top.scope = scope ? scope : &PropertyScope;
    top.topChain = !nested;
    top.nested = nested;
    p.Visit(root, top, step, nested);
    // When no step changed anything, the caller gets back its own text unchanged, not a rewritten
    // copy.
    if (!p.changed_) return phrase;
    // Prune returns false when every condition was removed, and the phrase then becomes empty,
    // with no WHERE keyword left.
    if (!cSQLReader::Prune(root, [&](const Condition& term) { return p.removed_.count(&term) > 0; })) return "";
    return "WHERE " + reader.Written(root);
}

void cSearchPhrase::Visit(Condition& node, const Place& place, const Step& step, bool nested) {
    using Kind = Condition::Kind;
    if (node.kind == Kind::Term) {
        const cSQLReader::Term read = reader_.ReadTerm(node.tokens);
        // A sub-query's phrase is a level of its own, inside the term's.
        std::vector<cSQLReader::Replacement> inner;
        for (const cSQLReader::Range& sub : read.subQueries) {
            cSQLReader::Statement s;
            std::string table, alias;
            OnSplitTable(reader_, sub, s, table, alias);
            const Scope level = LevelOf(reader_, s.from, place.scope);
            if (s.where.empty()) continue;
            // The range starts one token earlier so that it includes WHERE, which the nested
            // Rewrite requires as its first token.
            const std::string phrase = reader_.Source({s.where.first - 1, s.where.last});
            const std::string rewritten = Rewrite(phrase, step, true, &level);
            if (rewritten != phrase) inner.push_back({{s.where.first - 1, s.where.last}, rewritten});
        }
        if (!inner.empty()) {
            node.written = reader_.Source(node.tokens, std::move(inner));
            changed_ = true;
        }
        // The step runs after the sub-queries are rewritten, so node.written already carries their
        // new text.
        step(*this, node, read, place);
        return;
    }
    for (Condition& part : node.parts) {
        Place at = place;
        at.parent = node.kind;
        at.nested = nested;
        at.andGroup = node.kind == Kind::And ? &node : nullptr;
        // topChain survives only through AND nodes, so a term under OR or NOT is never on the top
        // chain and cannot be removed.
        if (node.kind != Kind::And) at.topChain = false;
        if (node.kind == Kind::Not) at.negated = !place.negated;
        Visit(part, at, step, nested);
    }
}

void cSearchPhrase::Replace(Condition& term, const Place& place, std::string text, Joined joined) {
    using Kind = Condition::Kind;
    // The parentheses the old form was written in are kept only where the new one needs them.
    term.parenthesised = (joined == Joined::Or && place.parent != Kind::Or) ||
                         (joined == Joined::And && place.parent != Kind::And && place.parent != Kind::Term);
    term.written = std::move(text);
    changed_ = true;
}

void cSearchPhrase::Remove(Condition& term, const Place& place) {
    if (!place.topChain) cSQLReader::Fail("取り除く条件が検索の AND の並びの外にあります");
    // Terms are matched by address, so root must stay in place, neither copied nor reallocated,
    // until Prune runs.
    removed_.insert(&term);
    changed_ = true;
}

bool cSearchPhrase::IsSplitTable(std::string_view name) {
    return std::any_of(std::begin(SplitTables), std::end(SplitTables), [&](std::string_view split) { return SameName(name, split); });
}

bool cSearchPhrase::NamesASplitTable(const cSQLReader& reader, cSQLReader::Range range) {
    return std::any_of(std::begin(SplitTables), std::end(SplitTables),
                       [&](std::string_view split) { return reader.NamesTable(range, split); });
}

cSearchPhrase::Scope cSearchPhrase::LevelOf(const cSQLReader& reader, cSQLReader::Range from, const Scope* outer) {
    const std::vector<cSQLReader::Table> tables = reader.Tables(from);
    return {tables.front().name, tables.front().alias, {tables.begin() + 1, tables.end()}, outer};
}

// An unqualified field could belong to any table of its own level, so every one of them is
// returned.
std::vector<std::string> cSearchPhrase::TablesOf(const cSQLReader::Operand& field, const Place& place) {
    const Scope* own = place.scope ? place.scope : &PropertyScope;
    std::vector<std::string> tables;
    if (field.qualifier.empty()) {
        tables.push_back(own->table);
        for (const cSQLReader::Table& joined : own->joined) tables.push_back(joined.name);
        return tables;
    }
    // A qualifier is matched by alias or name, searching from the innermost level outward, and the
    // first match wins.
    for (const Scope* level = own; level; level = level->outer) {
        if (SameName(field.qualifier, level->alias) || SameName(field.qualifier, level->table)) return {level->table};
        for (const cSQLReader::Table& joined : level->joined)
            if (SameName(field.qualifier, joined.alias) || SameName(field.qualifier, joined.name)) return {joined.name};
    }
    cSQLReader::Fail("「" + field.qualifier + "." + field.name + "」の表が検索の中にありません");
}

// The return value is true only for a single-table FROM that names a split table. A split table
// joined with other tables raises an error.
bool cSearchPhrase::OnSplitTable(const cSQLReader& reader, cSQLReader::Range sub, cSQLReader::Statement& read,
                                 std::string& table, std::string& alias) {
    read = reader.ReadStatement(sub);
    if (reader.SingleTable(read.from, table, alias)) return IsSplitTable(table);
    if (NamesASplitTable(reader, read.from)) cSQLReader::Fail("副問合せで物件テーブルがほかのテーブルと結ばれています");
    return false;
}
