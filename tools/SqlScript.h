#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace installgen {

// The statements of a data/ SQL file: blocks that end with ";" at the end of a line; lines
// beginning with "--" are comments.
class SqlScript {
public:
    explicit SqlScript(std::string_view text);

    const std::vector<std::string>& Statements() const { return statements_; }

    // The statements that define `table` (its CREATE TABLE, CREATE INDEX and ALTER TABLE ... ADD),
    // rewritten for a table of the same layout named `newName`; index names are renamed with it.
    std::vector<std::string> DefinitionOf(std::string_view table, std::string_view newName) const;

private:
    std::vector<std::string> statements_;
};

}  // namespace installgen
