#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "SqlScript.h"
#include "platform/jet/Database.h"

namespace installgen {

// Creates one Jet database and runs data/ SQL files on it.
class DatabaseBuilder {
public:
    // Creates the file (replacing nothing: the folder must not hold it yet); an empty password
    // leaves the database without one.
    DatabaseBuilder(const std::string& path, std::string_view password);

    // Executes every statement of a data/ SQL file. A failing statement is reported with the file
    // and the statement's beginning (std::runtime_error).
    void Run(std::string_view dataFile);
    // Creates `newName` with the layout that the files run so far give `table`.
    void CreateLike(std::string_view table, std::string_view newName);

    jet::Database& Db() { return *db_; }
    void Close();

private:
    void Execute(const std::string& statement, std::string_view origin);

    std::shared_ptr<jet::Database> db_;
    std::vector<SqlScript> scripts_;
};

}  // namespace installgen
