#include "platform/vb/VbError.h"
#include "platform/jet/RecordsetImpl.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/jet/Catalog.h"
#include "platform/jet/Connection.h"
#include "platform/jet/DefaultExpression.h"
#include "platform/jet/JetError.h"
#include "platform/jet/JetLexer.h"
#include "platform/jet/TextCollation.h"
#include "platform/jet/ValueCodec.h"

namespace jet {
namespace {

constexpr const char* kSource = "DAO.Recordset";

int typeOfValue(const vb::Variant& v) {
    switch (v.Type()) {
    case vb::VarType::Boolean: return dbBoolean;
    case vb::VarType::Byte: return dbByte;
    case vb::VarType::Integer: return dbInteger;
    case vb::VarType::Long: return dbLong;
    case vb::VarType::Single: return dbSingle;
    case vb::VarType::Double: return dbDouble;
    case vb::VarType::Currency: return dbCurrency;
    case vb::VarType::Date: return dbDate;
    case vb::VarType::ByteArray: return dbLongBinary;
    default: return dbText;
    }
}

}  // namespace

using detail::ColumnMeta;

void RecordsetImpl::describe(Field& f, const ColumnMeta& c, const std::string& table) {
    const std::string name = f.name_;  // the result column's name (an alias, maybe)
    f.assign(c, f.ordinal_);
    f.name_ = name;
    f.sourceTable_ = table;
    f.sourceField_ = c.name;
}
using detail::RaiseJet;
using detail::ValueCodec;

RecordsetImpl::RecordsetImpl(std::shared_ptr<detail::Connection> conn, std::string name,
                             std::vector<vb::Variant> parameters, int type)
    : conn_(std::move(conn)), name_(std::move(name)), parameters_(std::move(parameters)), type_(type) {}

RecordsetImpl::~RecordsetImpl() {
    if (!closed_) close();
}

void RecordsetImpl::bindParameters(sqlite3_stmt* st) {
    const int wanted = sqlite3_bind_parameter_count(st);
    if (static_cast<int>(parameters_.size()) < wanted)
        RaiseJet(errors::TooFewParameters, kSource, std::to_string(wanted - static_cast<int>(parameters_.size())));
    for (int i = 0; i < wanted; ++i) ValueCodec::Bind(st, i + 1, parameters_[static_cast<size_t>(i)]);
}

void RecordsetImpl::open(const detail::SqlTranslator::Result& query) {
    const bool snapshot = type_ == dbOpenSnapshot || type_ == dbOpenForwardOnly;
    if (!snapshot && query.simple && !query.table.empty()) {
        table_ = conn_->catalog().find(query.table);
        if (table_ && table_->isView) table_.reset();
    }
    sql_ = query.sql;
    if (table_) {
        const std::string qualifier = detail::QuoteIdent(query.alias.empty() ? query.table : query.alias);
        sql_ = detail::SqlTranslator::WithLeadingColumn(query, qualifier + ".rowid");
        firstColumn_ = 1;
    }
    stmt_ = conn_->lease(sql_, name_);
    sqlite3_stmt* st = stmt_.get();
    bindParameters(st);

    const int count = sqlite3_column_count(st) - firstColumn_;
    updatable_ = table_ != nullptr;
    std::vector<int> tableColumn(static_cast<size_t>(count), -1);
    for (int i = 0; i < count; ++i) {
        const char* originTable = sqlite3_column_table_name(st, i + firstColumn_);
        const char* origin = sqlite3_column_origin_name(st, i + firstColumn_);
        if (table_ && originTable && origin && detail::EqualsNoCase(originTable, table_->name))
            tableColumn[static_cast<size_t>(i)] = table_->findColumn(origin);
        // A computed column makes the projection read-only, each column its own slot.
        if (tableColumn[static_cast<size_t>(i)] < 0) updatable_ = false;
    }

    const size_t slots = updatable_ ? table_->columns.size() : static_cast<size_t>(count);
    values_.assign(slots, vb::Variant(vb::Null));
    dirty_.assign(slots, false);
    unset_.assign(slots, false);
    fieldTarget_.resize(static_cast<size_t>(count));
    std::shared_ptr<const detail::TableMeta> base;  // of the read-only columns, looked up once per table
    for (int i = 0; i < count; ++i) {
        auto f = std::make_shared<Field>(sqlite3_column_name(st, i + firstColumn_), 0, 0);
        const int slot = updatable_ ? tableColumn[static_cast<size_t>(i)] : i;
        const ColumnMeta* meta = updatable_ ? &table_->columns[static_cast<size_t>(slot)] : nullptr;
        if (!meta) {
            // Read-only: the base column of a view or join still gives the type.
            const char* originTable = sqlite3_column_table_name(st, i + firstColumn_);
            const char* origin = sqlite3_column_origin_name(st, i + firstColumn_);
            if (originTable && origin) {
                if (!base || !detail::EqualsNoCase(base->name, originTable)) base = conn_->catalog().find(originTable);
                if (base) {
                    const int at = base->findColumn(origin);
                    if (at >= 0) describe(*f, base->columns[static_cast<size_t>(at)], base->name);
                }
            }
        } else {
            describe(*f, *meta, table_->name);
        }
        f->ordinal_ = i;
        f->inRecordset_ = true;
        f->rs_ = this;
        f->slot_ = slot;
        fieldTarget_[static_cast<size_t>(i)] = {slot, f->type_};
        fields_.add(std::move(f));
    }
    fields_.reindex();

    if (updatable_) {
        const auto& cols = table_->columns;
        defaults_.assign(cols.size(), vb::Variant(vb::Null));
        keyColumn_.assign(cols.size(), false);
        std::string names, marks, fetch;
        for (size_t c = 0; c < cols.size(); ++c) {
            try {
                defaults_[c] = ValueCodec::ToColumn(detail::DefaultExpression::Evaluate(cols[c].defaultValue), cols[c],
                                                    cols[c].name);
            } catch (const vb::VbError&) {
                defaults_[c] = vb::Null;  // a default that does not fit its column gives no value
            }
            names += (c ? ", " : "") + detail::QuoteIdent(cols[c].name);
            marks += c ? ", ?" : "?";
        }
        for (const auto& ix : table_->indexes)
            if (ix.primary || ix.required)
                for (const auto& name : ix.columns)
                    if (const int at = table_->findColumn(name); at >= 0) keyColumn_[static_cast<size_t>(at)] = true;
        ruled_.clear();
        counters_.clear();
        dynamicDefaults_.clear();
        for (size_t c = 0; c < cols.size(); ++c) {
            const bool noEmptyText = !cols[c].allowZeroLength && (cols[c].type == dbText || cols[c].type == dbMemo);
            if (cols[c].required || keyColumn_[c] || noEmptyText) ruled_.push_back(c);
            if (cols[c].counter) counters_.push_back(c);
            else if (cols[c].defaultValue.find('(') != std::string::npos) dynamicDefaults_.push_back(c);
        }
        insertSql_ = "INSERT INTO " + detail::QuoteIdent(table_->name) + " (" + names + ") VALUES (" + marks + ")";
        for (int i = 0; i < count; ++i)
            fetch += ", " + detail::QuoteIdent(cols[static_cast<size_t>(fieldTarget_[static_cast<size_t>(i)].slot)].name);
        fetchSql_ = "SELECT rowid" + fetch + " FROM " + detail::QuoteIdent(table_->name) + " WHERE rowid=?";
    }

    conn_->addCursor(this);
    mode_ = Mode::Stream;
    eof_ = bof_ = false;
    stepStream();
    if (eof_) bof_ = true;
    else if (count > 0)
        // A computed column takes the type of its first value.
        for (int i = 0; i < count; ++i)
            if (fields_.items_[static_cast<size_t>(i)]->type_ == 0)
                fields_.items_[static_cast<size_t>(i)]->type_ = typeOfValue(values_[static_cast<size_t>(fieldTarget_[static_cast<size_t>(i)].slot)]);
}

void RecordsetImpl::checkOpen() const {
    if (closed_) RaiseJet(errors::ObjectClosed, kSource);
}

void RecordsetImpl::readRow(sqlite3_stmt* st) {
    if (firstColumn_) rowid_ = sqlite3_column_int64(st, 0);
    ValueCodec::ReadRow(st, firstColumn_, fieldTarget_, values_);
    deleted_ = false;
    ++position_;
    if (position_ > visited_) visited_ = position_;
}

void RecordsetImpl::stepStream() {
    sqlite3_stmt* st = stmt_.get();
    if (conn_->step(st, name_, kSource) == SQLITE_ROW) {
        readRow(st);
    } else {
        sqlite3_reset(st);  // releases the read lock
        mode_ = Mode::Done;
        eof_ = true;
    }
}

void RecordsetImpl::nextFromKeys() {
    while (nextKey_ < keys_.size()) {
        sqlite3_stmt* st = conn_->cached(fetchSql_);
        sqlite3_bind_int64(st, 1, keys_[nextKey_++]);
        if (conn_->step(st, name_, kSource) == SQLITE_ROW) {
            readRow(st);
            sqlite3_reset(st);
            return;
        }
        sqlite3_reset(st);  // deleted since: passed over
    }
    keys_.clear();
    keys_.shrink_to_fit();
    mode_ = Mode::Done;
    eof_ = true;
}

void RecordsetImpl::materialize() {
    sqlite3_stmt* st = stmt_.get();
    keys_.clear();
    nextKey_ = 0;
    while (conn_->step(st, name_, kSource) == SQLITE_ROW) keys_.push_back(sqlite3_column_int64(st, 0));
    sqlite3_reset(st);
    mode_ = Mode::Keyset;
}

void RecordsetImpl::onError() noexcept {
    if (conn_) conn_->commitAfterError();
}

void RecordsetImpl::tableWritten(std::string_view table) {
    if (closed_ || mode_ != Mode::Stream || !firstColumn_) return;
    if (table.empty() || detail::EqualsNoCase(table, table_->name)) materialize();
}

bool RecordsetImpl::eof() const {
    checkOpen();
    return eof_;
}

bool RecordsetImpl::bof() const {
    checkOpen();
    return bof_;
}

void RecordsetImpl::restoreCurrentRow() {
    unset_.assign(unset_.size(), false);
    values_.swap(saved_);
    rowid_ = savedRowid_;
    eof_ = savedEof_;
    bof_ = savedBof_;
    deleted_ = savedDeleted_;
}

void RecordsetImpl::discardPending() {
    if (editMode_ == dbEditAdd) {
        restoreCurrentRow();
    } else if (editMode_ == dbEditInProgress) {
        values_.swap(saved_);
    }
    editMode_ = dbEditNone;
}

void RecordsetImpl::moveFirst() { rerun(nullptr); }

void RecordsetImpl::requery(std::vector<vb::Variant> parameters) { rerun(&parameters); }

void RecordsetImpl::rerun(std::vector<vb::Variant>* parameters) {
    checkOpen();
    discardPending();
    sqlite3_stmt* st = stmt_.get();
    sqlite3_reset(st);
    keys_.clear();
    position_ = 0;
    // No current row until the first one is read, should the binding or the read fail.
    mode_ = Mode::Done;
    eof_ = bof_ = true;
    if (parameters) {
        nextKey_ = 0;
        visited_ = added_ = removed_ = 0;
        deleted_ = false;
        parameters_ = std::move(*parameters);
        bindParameters(st);
    }
    conn_->beforeRead();
    mode_ = Mode::Stream;
    stepStream();
    eof_ = bof_ = mode_ == Mode::Done;
}

void RecordsetImpl::moveNext() {
    checkOpen();
    if (eof_ && editMode_ != dbEditAdd) RaiseJet(errors::NoCurrentRecord, kSource);
    discardPending();
    if (eof_) RaiseJet(errors::NoCurrentRecord, kSource);
    bof_ = false;
    switch (mode_) {
    case Mode::Stream:
        conn_->beforeRead();
        stepStream();
        break;
    case Mode::Keyset: nextFromKeys(); break;
    case Mode::Done: eof_ = true; break;
    }
}

void RecordsetImpl::moveLast() {
    checkOpen();
    discardPending();
    if (eof_ && bof_) RaiseJet(errors::NoCurrentRecord, kSource);
    if (eof_) moveFirst();
    // Walk to the end keeping the last row read.
    while (mode_ != Mode::Done) {
        std::vector<vb::Variant> last = values_;
        const std::int64_t lastRowid = rowid_;
        const long lastPosition = position_;
        if (mode_ == Mode::Stream) stepStream();
        else nextFromKeys();
        if (eof_) {
            values_ = std::move(last);
            rowid_ = lastRowid;
            position_ = lastPosition;
            eof_ = false;
        }
    }
}

long RecordsetImpl::recordCount() const {
    checkOpen();
    return visited_ + added_ - removed_;
}

Fields& RecordsetImpl::fields() {
    checkOpen();
    return fields_;
}

const vb::Variant& RecordsetImpl::noValue() const {
    checkOpen();
    if (eof_) RaiseJet(errors::NoCurrentRecord, kSource);
    RaiseJet(errors::RecordDeleted, kSource);
}

std::string RecordsetImpl::qualified(int slot) const { return table_->name + "." + column(slot).name; }

void RecordsetImpl::refuseValue(int slot) const {
    checkOpen();
    if (!updatable_) RaiseJet(errors::ReadOnly, kSource);
    if (editMode_ == dbEditNone) RaiseJet(errors::UpdateWithoutAddNewOrEdit, kSource);
    RaiseJet(errors::FieldNotUpdatable, "DAO.Field", column(slot).name);
}

void RecordsetImpl::addNew() {
    checkOpen();
    if (!updatable_) RaiseJet(errors::ReadOnly, kSource);
    discardPending();
    saved_.swap(values_);
    savedRowid_ = rowid_;
    savedEof_ = eof_;
    savedBof_ = bof_;
    savedDeleted_ = deleted_;
    const auto& cols = table_->columns;
    values_.resize(cols.size());
    std::fill(dirty_.begin(), dirty_.end(), false);
    // A slot keeps its old text buffer for the value the caller will likely set.
    std::fill(unset_.begin(), unset_.end(), true);
    for (const size_t c : counters_) {
        detail::CounterState& counter = *cols[c].counter;
        values_[c] = static_cast<std::int32_t>(counter.next);
        counter.next += counter.step;
        counter.dirty = true;
        unset_[c] = false;
    }
    for (const size_t c : dynamicDefaults_) {
        try {
            values_[c] = ValueCodec::ToColumn(detail::DefaultExpression::Evaluate(cols[c].defaultValue), cols[c],
                                              cols[c].name);
        } catch (const vb::VbError&) {
            values_[c] = vb::Null;
        }
        unset_[c] = false;
    }
    editMode_ = dbEditAdd;
}

void RecordsetImpl::edit() {
    checkOpen();
    if (!updatable_) RaiseJet(errors::ReadOnly, kSource);
    discardPending();
    if (eof_) RaiseJet(errors::NoCurrentRecord, kSource);
    if (deleted_) RaiseJet(errors::RecordDeleted, kSource);
    saved_ = values_;
    dirty_.assign(dirty_.size(), false);
    editMode_ = dbEditInProgress;
}

void RecordsetImpl::insertRow() {
    if (!insert_) {
        insert_ = conn_->lease(insertSql_, name_);
        bound_.assign(values_.size(), {});
    }
    sqlite3_stmt* st = insert_.get();
    ValueCodec::BindRow(st, values_, defaults_, unset_, bound_, conn_->utf8());
    conn_->step(st, name_, kSource);
    sqlite3_reset(st);
    // An explicit counter value moves the counter past it.
    for (const size_t c : counters_) {
        const ColumnMeta& col = table_->columns[c];
        if (!dirty_[c] || !values_[c].holds<std::int32_t>()) continue;
        detail::CounterState& counter = *col.counter;
        const std::int64_t v = values_[c].get<std::int32_t>();
        if (v >= counter.next) {
            counter.next = v + (counter.step > 0 ? counter.step : 1);
            counter.dirty = true;
        }
    }
}

void RecordsetImpl::updateRow() {
    std::string sql = "UPDATE " + detail::QuoteIdent(table_->name) + " SET ";
    bool any = false;
    for (size_t c = 0; c < values_.size(); ++c) {
        if (!dirty_[c]) continue;
        sql += (any ? ", " : "") + detail::QuoteIdent(table_->columns[c].name) + "=?";
        any = true;
    }
    if (!any) return;
    sql += " WHERE rowid=?";
    sqlite3_stmt* st = conn_->cached(sql);
    int k = 0;
    for (size_t c = 0; c < values_.size(); ++c)
        if (dirty_[c]) ValueCodec::Bind(st, ++k, values_[c]);
    sqlite3_bind_int64(st, k + 1, rowid_);
    conn_->step(st, name_, kSource);
    sqlite3_reset(st);
}

void RecordsetImpl::update() {
    checkOpen();
    if (editMode_ == dbEditNone) RaiseJet(errors::UpdateWithoutAddNewOrEdit, kSource);
    const bool adding = editMode_ == dbEditAdd;
    for (const size_t c : ruled_) {
        if (!adding && !dirty_[c]) continue;
        const ColumnMeta& col = table_->columns[c];
        const vb::Variant& v = current(c);
        if (v.IsNull()) {
            if (col.required) conn_->raise(errors::RequiredNull, kSource, qualified(static_cast<int>(c)));
            if (keyColumn_[c]) conn_->raise(errors::NullInIndex, kSource);
        } else if (!col.allowZeroLength && (col.type == dbText || col.type == dbMemo) && v.IsString() &&
                   v.get<std::string>().empty()) {
            conn_->raise(errors::ZeroLength, kSource, qualified(static_cast<int>(c)));
        }
    }
    conn_->beforeWrite();
    conn_->tableWritten(table_->name);
    if (adding) {
        insertRow();
        restoreCurrentRow();
        ++added_;
    } else {
        updateRow();
    }
    editMode_ = dbEditNone;
}

void RecordsetImpl::cancelUpdate() {
    checkOpen();
    if (editMode_ == dbEditNone) RaiseJet(errors::UpdateWithoutAddNewOrEdit, kSource);
    discardPending();
}

void RecordsetImpl::remove() {
    checkOpen();
    if (!updatable_) RaiseJet(errors::ReadOnly, kSource);
    discardPending();
    if (eof_) RaiseJet(errors::NoCurrentRecord, kSource);
    if (deleted_) RaiseJet(errors::RecordDeleted, kSource);
    conn_->beforeWrite();
    conn_->tableWritten(table_->name);
    sqlite3_stmt* st = conn_->cached("DELETE FROM " + detail::QuoteIdent(table_->name) + " WHERE rowid=?");
    sqlite3_bind_int64(st, 1, rowid_);
    conn_->step(st, name_, kSource);
    sqlite3_reset(st);
    deleted_ = true;
    ++removed_;
}

void RecordsetImpl::close() {
    if (closed_) return;
    editMode_ = dbEditNone;  // a pending new row or edit is discarded
    conn_->removeCursor(this);
    conn_->giveBack(sql_, std::move(stmt_));
    stmt_ = detail::Statement();
    if (insert_) conn_->giveBack(insertSql_, std::move(insert_));
    insert_ = detail::Statement();
    keys_.clear();
    closed_ = true;
    conn_.reset();
}

}  // namespace jet
