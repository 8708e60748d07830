#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/jet/Fields.h"
#include "platform/jet/RecordsetImpl.h"

namespace jet {

class RecordsetImpl;

// A dynaset over a table or a query. A query on one table (with WHERE, ORDER BY and a column list
// or *) can be changed through AddNew/Edit/Update/Delete; a query over joins or views and the
// snapshot types are read-only (3027). Rows are read as the cursor moves, so memory does not grow
// with the size of the result.
//
// After AddNew the fields hold their defaults and a counter its new number at once; values set
// read back before Update. Update checks Required (3314), AllowZeroLength (3315), Null in a
// primary key (3058) and unique indexes (3022). After Update or CancelUpdate of a new row the
// current row is the one before AddNew. Closing with a pending AddNew or Edit discards it.
class Recordset {
public:
    explicit Recordset(std::unique_ptr<RecordsetImpl> impl);
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    bool Eof() const;
    bool Bof() const;
    void MoveFirst();
    void MoveNext();
    void MoveLast();
    // Runs the query again with new values for its parameters, from its first row. The statement
    // stays prepared, so a look-up repeated for every row of a copy pays neither the parse nor a
    // new recordset.
    void Requery(std::vector<vb::Variant> parameters);
    // Rows reached so far, plus rows added (all rows after MoveLast).
    long RecordCount() const;

    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();
    void Close();
    int EditMode() const;
    bool Updatable() const;
    // The query text as given.
    const std::string& Name() const;

    jet::Fields& Fields();
    // Inline, as a copy looks up every field of every row; only a miss makes a call.
    Field& Fields(int index) {
        if (impl_->hasField(index)) return impl_->fieldAt(index);
        return missingField(index);
    }
    Field& Fields(std::string_view name) {
        if (Field* f = impl_->guessField(name)) return *f;
        return fieldByName(name);
    }

private:
    Field& missingField(int index);
    Field& fieldByName(std::string_view name);

    std::unique_ptr<RecordsetImpl> impl_;
};

}  // namespace jet
