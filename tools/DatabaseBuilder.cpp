#include "DatabaseBuilder.h"

#include <stdexcept>

#include "DataFiles.h"
#include "platform/jet/DBEngine.h"
#include "platform/vb/VbError.h"

namespace installgen {

DatabaseBuilder::DatabaseBuilder(const std::string& path, std::string_view password) {
    const std::string locale = password.empty() ? std::string() : ";pwd=" + std::string(password);
    db_ = jet::DBEngine::Instance().CreateDatabase(path, locale);
}

void DatabaseBuilder::Run(std::string_view dataFile) {
    scripts_.emplace_back(DataFiles::Text(dataFile));
    for (const auto& statement : scripts_.back().Statements()) Execute(statement, dataFile);
}

void DatabaseBuilder::CreateLike(std::string_view table, std::string_view newName) {
    bool found = false;
    for (const auto& script : scripts_) {
        for (const auto& statement : script.DefinitionOf(table, newName)) {
            Execute(statement, table);
            found = true;
        }
    }
    if (!found) throw std::runtime_error("no definition of table " + std::string(table));
}

void DatabaseBuilder::Close() {
    if (db_) db_->Close();
    db_.reset();
}

void DatabaseBuilder::Execute(const std::string& statement, std::string_view origin) {
    try {
        db_->Execute(statement, jet::dbFailOnError);
    } catch (const vb::VbError& e) {
        throw std::runtime_error(std::string(origin) + ": " + std::to_string(e.Number()) + " " + e.Description() +
                                 " in: " + statement.substr(0, 160));
    }
}

}  // namespace installgen
