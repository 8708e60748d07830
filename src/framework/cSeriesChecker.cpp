#include "framework/cSeriesChecker.h"

#include "framework/cDbUtilities.h"
#include "platform/jet/Database.h"
#include "platform/vb/VbError.h"

std::shared_ptr<jet::Database> cSeriesChecker::OpenSeriesDatabase() const {
    vb::Raise(vb::err::CantPerformOperation, "cSeriesChecker.OpenSeriesDatabase");
}

void cSeriesChecker::CloseDatabase(const std::shared_ptr<jet::Database>& db) {
    if (db) db->Close();
}

std::shared_ptr<jet::Recordset> cSeriesChecker::OpenTable(jet::Database& db, std::string_view table) {
    if (!TableExists(db, table)) return nullptr;
    return db.OpenRecordset("SELECT * FROM " + std::string(table));
}

bool cSeriesChecker::TableExists(jet::Database& db, std::string_view name) { return cDbUtilities::TableExists(db, name); }
