#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/vb/Variant.h"

namespace jet {
class Database;
class Field;
class Recordset;
}  // namespace jet
class cLookupTally;

// A look-up that completes every row added to one table: the first row that a query with one
// parameter finds for a key field of the new row sets some of the new row's fields. The query
// stays prepared and open for the table and runs again for each row with that row's key, and the
// fields of both sides are found once. A failure goes to the tally, leaves the fields not set yet
// at their defaults, and the next row starts afresh.
class cRowLookup {
public:
    struct Field {
        std::string_view name;
        vb::Variant (*convert)(const vb::Variant&);  // of the found value; of Null when no row is found
    };
    struct Query {
        std::string_view sql;  // one ? for the key
        std::string_view key;  // the field of the row being added that is looked up
        std::vector<Field> fields;
    };

    cRowLookup(jet::Database& db, const Query& query, cLookupTally& failures);
    ~cRowLookup();
    cRowLookup(const cRowLookup&) = delete;
    cRowLookup& operator=(const cRowLookup&) = delete;

    // Sets the fields of the target's new row. A target without the key field raises; every other
    // error is the tally's.
    void Fill(jet::Recordset& target);

private:
    void close() noexcept;

    jet::Database& db_;
    const Query& query_;
    cLookupTally& failures_;
    std::shared_ptr<jet::Recordset> found_;  // open after a look-up that did not fail
    std::vector<jet::Field*> from_;          // per field: in the query
    jet::Recordset* target_ = nullptr;       // the target the fields below belong to
    jet::Field* key_ = nullptr;
    std::vector<jet::Field*> to_;  // per field: in the target, once all were found
};
