#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/Collection.h"

// Text tools for the property queries of the main database, without a parser: phrases (SELECT,
// FROM, WHERE, GROUP BY, ORDER BY, UNION) are found by keyword, skipping sub-queries written as
// "((SELECT" ... "))" where a member says so. Current properties (class 0) live in B_取扱物件 and
// every other class in B_不要物件, two tables of one layout whose side tables and saved queries are
// named alike; a query is moved between them, or onto both joined by UNION, by swapping the name
// parts "_取扱物件" and "_不要物件". The object also keeps the named query templates of the new
// application's property and company lists.
//
// Positions count characters from 1. Keywords and table names are found without regard to case,
// field names with it; every replacement is case-sensitive. No member traps errors.
class cSQLUtilities {
public:
    cSQLUtilities();

    // The templates, by name (looked up without regard to case). Adding a present name raises 457;
    // getting or removing a missing one raises 5.
    void AddQueryCollection(std::string_view name, std::string_view text);
    void RemoveQueryCollection(std::string_view name);
    void EditQueryCollection(std::string_view name, std::string_view text);
    std::string GetQueryCollection(std::string_view name) const;

    // Property kind for RebuildClass: 0 to 4 select that kind, any other value adds no condition.
    std::int32_t Syubetu() const { return syubetu_; }
    void Syubetu(std::int32_t kind) { syubetu_ = kind; }
    // 0 current properties; 1 to 3 closed ones of that class; 5 all, both tables joined by UNION;
    // any other value all closed properties.
    std::int32_t ClassPattern() const { return classPattern_; }
    void ClassPattern(std::int32_t pattern) { classPattern_ = pattern; }
    // 0 current side, 1 closed side, 2 both.
    std::int32_t ClassGroup() const;
    bool IsClassAll() const { return ClassGroup() == 2; }

    // The kind a condition names after " 種別=" or " 種別 =" (its first digit); 5 when it names
    // none, -1 for an empty text.
    static std::int32_t GetSyubetuValueQuery(std::string_view text);
    // The class a condition names after " 物件分類=" or " 物件分類 ="; failing that 5 for a UNION,
    // 0 for B_取扱物件, 4 for B_不要物件, else -1; -1 for an empty text.
    static std::int32_t GetClassValueQuery(std::string_view text);
    // The first decimal digit at or after the first occurrence of a pattern, trying the patterns
    // in order; -1 when none yields one.
    static std::int32_t DigitAfter(std::string_view text, const std::vector<std::string>& patterns);

    // The kind and the class pattern that a WHERE phrase's own conditions name where RebuildClass
    // takes them out and sets them again without changing what the query finds: terms of the AND
    // chain at the top level, written "種別=n" (0 to 4), "物件分類=n" (0 to 3) or "物件分類<>0" (4).
    // A value not named so is 5: every kind, both tables, the conditions as written doing the
    // filtering. Two different values for one field raise error 5.
    struct ClassTerms {
        std::int32_t kind = 5;
        std::int32_t classPattern = 5;
    };
    static ClassTerms ReadClassTerms(std::string_view phrase);

    // Whether every sub-query that reads the table itself (in its FROM, not only through a field
    // name "table.field") is tested as "物件番号 IN (...)" or "物件番号 NOT IN (...)" and selects
    // its own 物件番号: only then does it give the same answer when it reads the table side of the
    // row it is tested for. The table name is compared without regard to case.
    static bool SubQueriesOnTableTestTheRow(std::string_view text, std::string_view table);

    // The query with its ORDER BY dropped, its class and kind conditions replaced by those of
    // Syubetu and ClassPattern (kind first, both after every other condition, a GROUP BY tail
    // last), moved to the class's table side. distinct chooses " UNION " over " UNION ALL ".
    std::string RebuildClass(std::string_view query, bool distinct) const;
    // The query moved to the class's table side, conditions untouched.
    std::string ChangeTableFromClass(std::string_view query, bool distinct) const;

    // Position of the first occurrence of the token outside every sub-query and quoted text; 0 when
    // none.
    static std::int32_t HasToken(std::string_view text, std::string_view token);
    // Whether the target position lies inside a sub-query, "(SELECT" up to its closing
    // parenthesis, that opens at or after start.
    static bool HasSubQuery(std::string_view text, std::int32_t target, std::int32_t start);

    // The query with " ORDER BY " and the sort fields, the defaults added where the fields lack
    // them, each followed by the direction.
    static std::string MergeSortOrder(std::string_view query, std::string_view fields, std::string_view direction,
                                      std::string_view defaults);
    // "a ASC,b ASC"; the defaults with the direction when there are no fields.
    static std::string JoinSortOrder(std::string_view fields, std::string_view direction, std::string_view defaults);
    static void SplitSortOrder(std::string_view text, std::string& fields, std::string& direction);
    static std::string RemoveSortOrder(std::string_view text);
    static std::string RemoveWhereSortOrder(std::string_view text);
    // select from [where] [UNION [ALL] select2 from2 [where]] [sort]; each phrase carries its keyword.
    static std::string MergeQuery(std::string_view select, std::string_view from, std::string_view where,
                                  std::string_view sort, std::string_view select2, std::string_view from2,
                                  bool distinct);

    static std::vector<std::string> GetUnionPhrase(std::string_view text);
    static std::string GetSelectPhrase(std::string_view text);
    static std::string GetFromPhrase(std::string_view text);
    // From WHERE (or a GROUP BY when there is no WHERE) up to ORDER BY, keyword included.
    static std::string GetWherePhrase(std::string_view text);
    static std::string GetSortOrderPhrase(std::string_view text);
    // Position of the first listed token that occurs at all outside quoted texts (list order wins
    // over text order).
    static std::int32_t SearchToken(std::string_view text, const std::vector<std::string_view>& tokens);

    // The text on one line: every CR LF pair becomes a blank, so that the words on either side of
    // a line break stay apart.
    static std::string WithoutLineBreaks(std::string_view text);

private:
    // Removes the conditions on the listed fields ("種別=", "物件分類<") that ReadClassTerms reads,
    // with their joining word and, where a group is left empty, its parentheses. A WHERE phrase it
    // cannot take apart raises error 5.
    static std::string RemoveConditions(std::string_view text, std::string_view fields, char separator);
    // The query with conditions joined by OR at the outermost level in parentheses.
    static std::string GroupedConditions(std::string_view query);

    vb::Collection<std::string> templates_;
    std::int32_t syubetu_ = 0;
    std::int32_t classPattern_ = 0;
};
