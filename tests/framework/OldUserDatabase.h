#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DatabaseBuilder.h"
#include "build_settings.h"
#include "common/TempFolder.h"
#include "platform/jet/DBEngine.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"

namespace testutil {

// A copy of the generated old main database (schemas and sample rows of the data files) for one
// test, with its users' tables as the old installation left them.
class OldUserDatabase {
public:
    explicit OldUserDatabase(const TempFolder& folder) : path_(folder / "B6VnDB.mdb") {
        std::filesystem::copy_file(Template(), path_);
    }

    const std::string& Path() const { return path_; }
    static std::string Password() { return build_settings::kPasswordV6; }

    std::shared_ptr<jet::Database> Open() const {
        return jet::DBEngine::Instance().OpenDatabase(path_, false, false, ";pwd=" + Password());
    }
    void Execute(const std::string& sql, const std::vector<vb::Variant>& parameters = {}) const {
        Open()->Execute(sql, parameters, jet::dbFailOnError);
    }
    // One column of a query's rows, Null as "<Null>".
    std::vector<std::string> Column(const std::string& sql, const std::string& field,
                                    const std::vector<vb::Variant>& parameters = {}) const {
        std::vector<std::string> out;
        auto db = Open();
        for (auto rs = db->OpenRecordset(sql, parameters); !rs->Eof(); rs->MoveNext()) {
            const vb::Variant& v = rs->Fields(field).Value();
            out.push_back(v.IsNull() ? "<Null>" : v.text());
        }
        return out;
    }

private:
    static const std::string& Template() {
        static TempFolder folder;
        static const std::string path = [] {
            const std::string p = folder / "B6VnDB.mdb";
            installgen::DatabaseBuilder main(p, Password());
            for (const char* file : {"schema/main_common.sql", "schema/stepmail.sql", "schema/v6/main.sql",
                                     "sample/v6/main.sql"})
                main.Run(file);
            main.Close();
            return p;
        }();
        return path;
    }

    std::string path_;
};

}  // namespace testutil
