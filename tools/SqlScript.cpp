#include "SqlScript.h"

#include <cctype>

namespace installgen {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The word that starts at pos (up to a blank or "("), and the position after it.
std::string_view WordAt(std::string_view s, std::size_t pos, std::size_t& end) {
    end = pos;
    while (end < s.size() && s[end] != ' ' && s[end] != '(' && s[end] != '\n') ++end;
    return s.substr(pos, end - pos);
}

// The name that follows `keyword` (e.g. "CREATE TABLE "), or "" when the statement does not
// begin with it. `at` receives the name's position.
std::string_view NameAfter(std::string_view statement, std::string_view keyword, std::size_t& at) {
    if (!statement.starts_with(keyword)) return {};
    at = keyword.size();
    std::size_t end;
    return WordAt(statement, at, end);
}

}  // namespace

SqlScript::SqlScript(std::string_view text) {
    std::string current;
    while (!text.empty()) {
        const auto eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (Trim(line).starts_with("--")) continue;
        if (!current.empty()) current += '\n';
        current += line;
        if (!Trim(line).ends_with(';')) continue;
        std::string_view statement = Trim(current);
        statement.remove_suffix(1);
        statement = Trim(statement);
        if (!statement.empty()) statements_.emplace_back(statement);
        current.clear();
    }
    if (!Trim(current).empty()) statements_.emplace_back(Trim(current));
}

std::vector<std::string> SqlScript::DefinitionOf(std::string_view table, std::string_view newName) const {
    std::vector<std::string> out;
    for (const auto& s : statements_) {
        std::string_view st = s;
        std::size_t at = 0;
        if (NameAfter(st, "CREATE TABLE ", at) == table || NameAfter(st, "ALTER TABLE ", at) == table) {
            out.push_back(s.substr(0, at) + std::string(newName) + s.substr(at + table.size()));
            continue;
        }
        std::string_view index = NameAfter(st, "CREATE INDEX ", at);
        if (index.empty()) index = NameAfter(st, "CREATE UNIQUE INDEX ", at);
        if (index.empty()) continue;
        const std::string on = " ON " + std::string(table) + " ";
        const auto onPos = s.find(on, at + index.size());
        if (onPos != at + index.size()) continue;
        const std::string prefix = std::string(table) + "_";
        const std::string renamed = std::string(newName) + "_" +
            std::string(index.starts_with(prefix) ? index.substr(prefix.size()) : index);
        out.push_back(s.substr(0, at) + renamed + " ON " + std::string(newName) + " " +
                      s.substr(onPos + on.size()));
    }
    return out;
}

}  // namespace installgen
