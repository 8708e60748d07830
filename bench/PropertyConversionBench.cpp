// Converts a generated old property table (with pictures for every second property) into the
// tables of current and closed properties with the property converter, progress attached, and
// compares the time with SQLite's own INSERT INTO ... SELECT per target table across attached
// files, which moves the same rows without any field rule or image code.
//
// Usage: bench_property_conversion [rows]   (100000 when omitted)

#include <sqlite3.h>

#include <set>
#include <string>
#include <vector>

#include "CopyBenchTable.h"
#include "CoreConversionRun.h"
#include "DatabaseBuilder.h"
#include "dbconvert/masters/cB13DbConvertCore.h"
#include "platform/jet/TextCollation.h"

namespace {

// Untidy as real tables are: padded texts, Nulls, negative lines and buses, properties without
// classification, short flag codes, missing edit dates.
const char* const kFillProperties =
    "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ?) "
    "INSERT INTO B_物件 (物件分類, 物件番号, 物件コード, 種別, 種目, 沿線番号, 沿線表示番号, 沿線, 駅番号, 駅表示番号, 駅名, "
    "バス, 徒歩, 価格, 管理費, 物件名, 物件名フリガナ, 間取番号, 間取, 地番, 郵便番号, 住所1, 住所2, 西暦築年月, 元付業者No, "
    "客付業者No, 土地面積, 建物面積, HP公開, 登録日, 特色コード, 特選コード, 備考, Webコメント, 公開オプション, 編集日, 地勢, "
    "最寄施設距離, 間取予備, 確認予定日) "
    "SELECT CASE WHEN x % 50 = 0 THEN NULL ELSE x % 4 END, x, printf(' K%06d ', x), x % 5, '中古マンション', "
    "CASE WHEN x % 17 = 0 THEN -5 ELSE 1 + x % 12 END, 1 + x % 12, '山手線', 1 + x % 30, 1 + x % 30, ' 浜松町 ', "
    "CASE WHEN x % 7 = 3 THEN -1 WHEN x % 11 = 5 THEN NULL ELSE x % 15 END, x % 20, 1480 + x % 6000, "
    "CASE WHEN x % 5 = 1 THEN 12000 ELSE 0 END, ' 物件名称' || x || ' ', 'ブッケン' || x, 1 + x % 10, '3LDK', "
    "CASE WHEN x % 5 = 4 THEN NULL ELSE (100 + x) || '-1' END, '105-0011', ' 東京都港区芝公園' || (x % 97) || '丁目 ', '', "
    "(1970 + x % 50) || '/04', CASE WHEN x % 23 = 1 THEN -3 ELSE 1 + x % 40 END, x % 4, 80.5 + x % 90, 60.25 + x % 40, "
    "-(x % 2), '2013/04/01', printf('%04d', x % 10000), CASE WHEN x % 9 = 8 THEN NULL ELSE '101' END, "
    "' 南向き角部屋、日当たり良好。' || x || ' ', '駅近の物件です。', x % 4, "
    "CASE WHEN x % 8 = 3 THEN NULL ELSE strftime('%Y-%m-%d %H:%M:%S', '2014-01-01', '+' || (x % 300) || ' days') END, "
    "' 平坦 ', 100 + x % 900, CASE WHEN x % 6 = 0 THEN '' ELSE 'S付' END, "
    "CASE WHEN x % 3 = 0 THEN '2014-04-01 00:00:00' ELSE NULL END FROM n";

const char* const kFillPictures =
    "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ?), "
    "k(kind, ord) AS (VALUES (1, 1), (2, 1), (2, 2)) "
    "INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, コメント, 簡易コメント) "
    "SELECT x, kind, ord, 1, (x + ord) % 2, '外観', '' FROM n, k WHERE x % 2 = 0";

void Build(const std::string& path, const char* version) {
    installgen::DatabaseBuilder db(path, "");
    for (const char* script : {"schema/main_common.sql", "schema/stepmail.sql"}) db.Run(script);
    db.Run(std::string("schema/") + version + "/main.sql");
    db.Close();
}

void Fill(sqlite3* db, const char* statement, long rows) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, statement, -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("fill: ") + sqlite3_errmsg(db));
    sqlite3_bind_int64(st, 1, rows);
    const bool filled = sqlite3_step(st) == SQLITE_DONE;
    const std::string error = sqlite3_errmsg(db);
    sqlite3_finalize(st);
    if (!filled) throw std::runtime_error("fill: " + error);
}

void CreateOld(const std::string& path, long rows) {
    Build(path, "v6");
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    bench::Exec(db, "BEGIN");
    Fill(db, kFillProperties, rows);
    Fill(db, kFillPictures, rows);
    bench::Exec(db, "COMMIT");
    sqlite3_close(db);
}

// The fields both layouts share, each table moved by one statement.
void MoveWithSqlite(const std::string& source, const std::string& target) {
    sqlite3* db = nullptr;
    sqlite3_open(target.c_str(), &db);
    jet::detail::RegisterTextCollation(db);
    bench::Exec(db, "ATTACH '" + source + "' AS src");
    const std::vector<std::string> old = bench::Columns(db, "src", "B_物件");
    const std::set<std::string> wanted(old.begin(), old.end());
    std::string columns;
    for (const std::string& name : bench::Columns(db, "main", "B_取扱物件"))
        if (wanted.count(name)) columns += (columns.empty() ? "\"" : ", \"") + name + "\"";
    bench::Exec(db, "BEGIN");
    for (const auto& [table, condition] : {std::pair{"B_取扱物件", "=0"}, std::pair{"B_不要物件", "<>0"}})
        bench::Exec(db, std::string("INSERT INTO main.") + table + " (" + columns + ") SELECT " + columns +
                            " FROM src.B_物件 WHERE 物件分類" + condition);
    bench::Exec(db, "COMMIT");
    sqlite3_close(db);
}

long ConvertProperties(const std::string& source, const std::string& target) {
    return bench::RunCoreConverter(source, target, [](cB13DbConvertCore& core) { return core.Do物件(); },
                                   {"B_取扱物件", "B_不要物件"});
}

}  // namespace

int main(int argc, char** argv) {
    const bench::Scenario properties{CreateOld, [](const std::string& path) { Build(path, "v7"); }, MoveWithSqlite};
    return bench::Main(argc, argv, "cB13DbConvertCore.Do物件", 100000, properties, ConvertProperties);
}
