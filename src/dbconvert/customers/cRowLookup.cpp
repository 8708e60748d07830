/*
 * Fills each new row from a one-parameter query. Fill binds the target row's key, opens the
 * snapshot on first use and requeries it on later rows, then writes each field's converted value
 * into the target. The conversion of Null is written when no row is found. After a failure, close
 * drops the query, so the next row opens it again.
 */
#include "dbconvert/customers/cRowLookup.h"

#include "dbconvert/customers/cLookupTally.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/VbError.h"

cRowLookup::cRowLookup(jet::Database& db, const Query& query, cLookupTally& failures)
    : db_(db), query_(query), failures_(failures) {}

cRowLookup::~cRowLookup() { close(); }

void cRowLookup::close() noexcept {
    if (!found_) return;
    try {
        found_->Close();
    } catch (...) {
        // Nothing is pending on a read-only query; a failed close leaves nothing to undo.
    }
    found_.reset();
}

void cRowLookup::Fill(jet::Recordset& target) {
    // The key and target field pointers belong to one recordset; a different target resets them.
    // found_ and from_ stay with the query. The key is read outside the try block, so a target
    // without the key field raises to the caller instead of reaching the tally.
    if (target_ != &target) {
        key_ = &target.Fields(query_.key);
        to_.clear();
        target_ = &target;
    }
    const vb::Variant key = key_->Value();
    try {
        // The key is bound as a value, never written into the query's text.
        if (found_) {
            // Reuses the open query with the new key; from_ still points into its fields.
            found_->Requery({key});
        } else {
            found_ = db_.OpenRecordset(query_.sql, {key}, jet::dbOpenSnapshot);
            from_.clear();
            for (const Field& field : query_.fields) from_.push_back(&found_->Fields(field.name));
        }
        // to_ is assigned only after all target fields were found. A failure partway therefore
        // leaves it empty, and the next row looks them up again.
        if (to_.empty()) {
            std::vector<jet::Field*> to;
            for (const Field& field : query_.fields) to.push_back(&target.Fields(field.name));
            to_ = std::move(to);
        }
        // Only the first found row is used; on Eof every field gets the conversion of Null.
        const bool any = !found_->Eof();
        for (std::size_t k = 0; k < to_.size(); ++k)
            to_[k]->SetValue(query_.fields[k].convert(any ? from_[k]->Value() : vb::Variant(vb::Null)));
    } catch (const vb::VbError& e) {
        // The next row reopens the query from scratch. Fields already set on this row keep their
        // values.
        close();
        failures_.Failed(e, key.text());
    }
}
