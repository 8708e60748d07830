// Converts a sent-property list with the sent-list converter (progress attached, as a run does):
// field by field, each row completed by two look-ups in the old customer and property tables. The
// reference fills the same target with one SQLite INSERT INTO ... SELECT whose two LEFT JOINs
// compute the same four fields, across attached files.
//
// Usage: bench_sent_list [rows]   (100000 when omitted)

#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "CopyBenchTable.h"
#include "CoreConversionRun.h"
#include "DataFiles.h"
#include "SqlScript.h"
#include "dbconvert/masters/cB13DbConvertCore.h"
#include "platform/jet/DBEngine.h"
#include "platform/jet/TextCollation.h"

namespace {

const char* const kSentColumns =
    "顧客番号, 顧客コード, 氏名, 物件番号, 希望番号, 物件種別, 種目, 物件名, 住所, 面積, 建物面積, 価格, 業者名, 業者Tel, "
    "特色, ランク, 案内, 帯送信, 図面送信, 間取送信, 写真送信, 原紙送信, 地図送信, FAX送信, 物件コード, 成約済送信, "
    "売止め送信, 商談中送信, 価格変更送信回数, 価格変更Flg, 小学校区, 中学校区, 和暦築年月, 西暦築年月, オーナー名, "
    "オーナーTel, 評価点";

// The list with five properties per customer (the fill of the customers takes its size from the
// row count too); the last customers and properties of the list are no longer in the old tables.
const char* const kFill[] = {
    "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x + 1 < ?) "
    "INSERT INTO 送信済みリスト (%s) SELECT 1 + x / 5, printf(' C%05d', 1 + x / 5), '山田 太郎 ', "
    "1000 + (x % 5) * 1000 + (x / 5) % 1000, x % 3, x % 5, '中古マンション', 'グリーンヒル' || x, "
    "'東京都渋谷区神宮前' || (x % 9), '80.5', '', ' ' || (1480 + x % 900) || '万円 ', '丸山不動産', '03-1111-2222', "
    "'南向き', 'A', CASE WHEN x % 4 = 0 THEN NULL ELSE 1 END, '済', '', '', '済', '', '', '', 'K' || x, 0, "
    "-(x % 2), 0, CASE WHEN x % 5 = 0 THEN NULL ELSE x % 3 END, 0, "
    "CASE WHEN x % 7 = 0 THEN NULL ELSE ' 神宮前小 ' END, '原宿中', '平成17年4月', '2005/04', 'オーナー', "
    "'03-3333-4444', x % 100 FROM n",
    "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ? / 5 * 19 / 20) "
    "INSERT INTO 顧客マスタ (顧客番号, 氏名, 勤務先, 部署名) SELECT x, '顧客' || x, "
    "CASE WHEN x % 4 = 1 THEN ' 渋谷商事 ' ELSE '新宿電機' END, CASE WHEN x % 3 = 0 THEN NULL ELSE '営業部' END FROM n",
    "WITH RECURSIVE n(x) AS (SELECT 1000 UNION ALL SELECT x + 1 FROM n WHERE x < 5800) "
    "INSERT INTO B_物件 (物件番号, \"現状・予想\", 利回り) SELECT x, CASE WHEN x % 3 = 0 THEN '賃貸中' ELSE '' END, "
    "CASE WHEN x % 6 = 0 THEN NULL ELSE (x % 80) / 10.0 END FROM n",
};

void Create(const std::string& path, std::initializer_list<const char*> files, std::initializer_list<const char*> tables) {
    jet::Workspace ws;
    auto db = ws.CreateDatabase(path);
    for (const char* file : files) {
        const installgen::SqlScript script(installgen::DataFiles::Text(file));
        for (const char* table : tables)
            for (const std::string& sql : script.DefinitionOf(table, table)) db->Execute(sql);
    }
    db->Close();
}

void CreateSource(const std::string& path, long rows) {
    Create(path, {"schema/main_common.sql", "schema/v6/main.sql"}, {"送信済みリスト", "顧客マスタ", "B_物件"});
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    bench::Exec(db, "BEGIN");
    for (const char* fill : kFill) {
        std::string sql = fill;
        if (const auto at = sql.find("%s"); at != std::string::npos) sql.replace(at, 2, kSentColumns);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        if (sqlite3_bind_parameter_count(st) > 0) sqlite3_bind_int64(st, 1, rows);
        const bool filled = sqlite3_step(st) == SQLITE_DONE;
        const std::string error = sqlite3_errmsg(db);
        sqlite3_finalize(st);
        if (!filled) {
            sqlite3_close(db);
            throw std::runtime_error("fill: " + error);
        }
    }
    bench::Exec(db, "COMMIT");
    sqlite3_close(db);
}

void CreateTarget(const std::string& path) {
    Create(path, {"schema/main_common.sql", "schema/v7/main.sql"}, {"送信済みリスト"});
}

void ConvertWithSqlite(const std::string& source, const std::string& target) {
    sqlite3* db = nullptr;
    sqlite3_open(target.c_str(), &db);
    jet::detail::RegisterTextCollation(db);
    bench::Exec(db, "ATTACH '" + source + "' AS src");
    bench::Exec(db, "BEGIN");
    std::string columns = kSentColumns, selected;
    for (std::size_t start = 0; start < columns.size();) {
        const std::size_t end = std::min(columns.find(", ", start), columns.size());
        selected += (selected.empty() ? "s." : ", s.") + columns.substr(start, end - start);
        start = end + 2;
    }
    bench::Exec(db, "INSERT INTO main.送信済みリスト (" + columns + ", 勤務先, 部署名, \"現状・予想\", 利回り) SELECT " + selected +
                        ", COALESCE(c.勤務先, ''), COALESCE(c.部署名, ''), COALESCE(p.\"現状・予想\", ''), "
                        "COALESCE(p.利回り, 0) FROM src.送信済みリスト s LEFT JOIN src.顧客マスタ c ON c.顧客番号 = s.顧客番号 "
                        "LEFT JOIN src.B_物件 p ON p.物件番号 = s.物件番号");
    bench::Exec(db, "COMMIT");
    sqlite3_close(db);
}

long ConvertWithCore(const std::string& source, const std::string& target) {
    return bench::RunCoreConverter(source, target, [](cB13DbConvertCore& core) { return core.Do送信済み(); },
                                   {"送信済みリスト"});
}

}  // namespace

int main(int argc, char** argv) {
    return bench::Main(argc, argv, "Do送信済み", 100000, {CreateSource, CreateTarget, ConvertWithSqlite}, ConvertWithCore);
}
