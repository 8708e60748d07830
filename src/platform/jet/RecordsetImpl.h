#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/jet/Fields.h"
#include "platform/jet/SqlTranslator.h"
#include "platform/jet/Statement.h"
#include "platform/jet/TableMeta.h"
#include "platform/jet/ValueCodec.h"
#include "platform/vb/Variant.h"

struct sqlite3_stmt;

namespace jet {

namespace detail {
class Connection;
}

// The workings of a Recordset.
//
// The query runs as a cursor: rows are read as it moves, so memory stays flat. When the table of
// an updatable cursor is written on its connection while the cursor is inside the result, the
// rest of the result is fixed as a list of row ids first (as a dynaset's key set), so rows that a
// change moves within the sort order are neither lost nor met twice.
class RecordsetImpl {
public:
    RecordsetImpl(std::shared_ptr<detail::Connection> conn, std::string name, std::vector<vb::Variant> parameters,
                  int type);
    ~RecordsetImpl();

    void open(const detail::SqlTranslator::Result& query);

    bool eof() const;
    bool bof() const;
    void moveFirst();
    void moveNext();
    void moveLast();
    // Runs the query again with new values for its parameters.
    void requery(std::vector<vb::Variant> parameters);
    long recordCount() const;
    void addNew();
    void edit();
    void update();
    void cancelUpdate();
    void remove();
    void close();
    int editMode() const { return editMode_; }
    bool updatable() const { return updatable_; }
    const std::string& name() const { return name_; }
    Fields& fields();
    // The field of that name on an open recordset; nullptr otherwise (no error raised).
    Field* findField(std::string_view name) const { return closed_ ? nullptr : fields_.Find(name); }
    // As findField when the field is the one after the last found (a call-free test), else nullptr.
    Field* guessField(std::string_view name) const { return closed_ ? nullptr : fields_.guess(name); }
    // Whether fieldAt may be asked for that index: the recordset is open and has such a field.
    bool hasField(int index) const { return !closed_ && static_cast<size_t>(index) < fields_.items_.size(); }
    Field& fieldAt(int index) const { return *fields_.items_[static_cast<size_t>(index)]; }

    // Read for every field of every row: the checks that can fail are left to noValue.
    const vb::Variant& value(int slot) const {
        // Without a pending new row (and so on a closed recordset) no slot holds back its default.
        if (editMode_ == dbEditNone) {
            if (closed_ || eof_ || deleted_) return noValue();
            return values_[static_cast<size_t>(slot)];
        }
        return current(static_cast<size_t>(slot));
    }
    // Set for every field of every row copied, by the field's own description (its column's): the
    // checks that can fail are left to refuseValue.
    void setValue(const Field& f, const vb::Variant& value) {
        const int slot = f.slot_;
        // A pending new row or edit implies an open, updatable recordset.
        if (editMode_ == dbEditNone) refuseValue(slot);
        if (editMode_ == dbEditInProgress && (f.attributes_ & dbAutoIncrField)) refuseValue(slot);
        vb::Variant& held = values_[static_cast<size_t>(slot)];
        if (!detail::ValueCodec::AssignInPlace(held, value, f.type_, f.size_)) {
            const detail::ColumnMeta& c = column(slot);
            detail::ValueCodec::AssignOther(held, value, c, c.name);
        }
        dirty_[static_cast<size_t>(slot)] = true;
        unset_[static_cast<size_t>(slot)] = false;
    }

    // An error is on its way to the caller: commit the batched writes so that they stay.
    void onError() noexcept;
    // The connection tells of a change to a table (empty: any table).
    void tableWritten(std::string_view table);

private:
    enum class Mode { Stream, Keyset, Done };

    static void describe(Field& f, const detail::ColumnMeta& c, const std::string& table);
    void checkOpen() const;
    // Raises why there is no value. It never returns, yet is not declared so: a caller jumps to it
    // instead of keeping a frame for a call, and the reads of every field of every row save that.
    const vb::Variant& noValue() const;
    [[noreturn]] void refuseValue(int slot) const;
    void bindParameters(sqlite3_stmt* st);
    void readRow(sqlite3_stmt* st);
    void stepStream();
    // From the first row again, with new parameter values when given.
    void rerun(std::vector<vb::Variant>* parameters);
    void nextFromKeys();
    void materialize();
    void discardPending();
    // Back to the row that was current before AddNew.
    void restoreCurrentRow();
    const detail::ColumnMeta& column(int slot) const { return table_->columns[static_cast<size_t>(slot)]; }
    std::string qualified(int slot) const;
    void insertRow();
    void updateRow();

    std::shared_ptr<detail::Connection> conn_;
    std::string name_;
    std::vector<vb::Variant> parameters_;
    int type_;
    bool closed_ = false;

    std::string sql_;
    detail::Statement stmt_;
    Mode mode_ = Mode::Done;
    int firstColumn_ = 0;  // 1 when the row id leads the result
    bool updatable_ = false;
    std::shared_ptr<const detail::TableMeta> table_;

    Fields fields_;
    std::vector<detail::ValueCodec::ColumnTarget> fieldTarget_;  // per result column: its slot and the type it is read as
    std::vector<vb::Variant> values_;
    std::vector<vb::Variant> saved_;  // the current row while a new row or an edit is pending
    std::vector<char> dirty_;
    std::vector<char> unset_;  // a new row's slot that still holds its default
    const vb::Variant& current(size_t slot) const { return unset_[slot] ? defaults_[slot] : values_[slot]; }
    std::vector<vb::Variant> defaults_;
    std::vector<size_t> dynamicDefaults_;  // columns whose default is evaluated for each new row
    std::vector<char> keyColumn_;  // part of a primary or required index
    std::vector<size_t> ruled_;     // columns Update checks: required, indexed or no empty text
    std::vector<size_t> counters_;  // the counter columns
    std::string insertSql_, fetchSql_;
    detail::Statement insert_;  // this recordset's own: BindRow leaves parameters bound from row to row
    std::vector<detail::ValueCodec::BoundParameter> bound_;  // per slot: what insert_ holds

    std::int64_t rowid_ = 0;
    std::int64_t savedRowid_ = 0;
    bool eof_ = true, bof_ = true, deleted_ = false;
    bool savedEof_ = true, savedBof_ = true, savedDeleted_ = false;
    int editMode_ = dbEditNone;
    long visited_ = 0, position_ = 0, added_ = 0, removed_ = 0;
    std::vector<std::int64_t> keys_;
    size_t nextKey_ = 0;
};

}  // namespace jet
