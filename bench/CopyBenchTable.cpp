#include "CopyBenchTable.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/jet/DBEngine.h"
#include "platform/jet/TextCollation.h"
#include "platform/vb/VbError.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

const char* const kSchema =
    "CREATE TABLE 物件 (ID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, 物件コード TEXT(20), 名称 TEXT(50), 所在地 TEXT(100), "
    "沿線 TEXT(50), 駅 TEXT(50), 担当 TEXT(30), 電話 TEXT(20), 備考 MEMO, メモ MEMO, 種別 LONG DEFAULT 0, 価格 LONG, "
    "面積 DOUBLE, 利回り SINGLE, 管理費 CURRENCY, 徒歩 INTEGER DEFAULT 0, 階数 SHORT, 階建 SHORT, 方位 BYTE, 築年 SHORT, "
    "登録日 DATETIME, 更新日 DATETIME, 完成日 DATETIME, 公開 YESNO DEFAULT False, 会員公開 YESNO, 業者No LONG, "
    "元付No LONG, 区分 TEXT(10), 建物構造 TEXT(20), 土地面積 DOUBLE)";

// Columns in schema order, for the reference statement.
const char* const kColumns =
    "ID, 物件コード, 名称, 所在地, 沿線, 駅, 担当, 電話, 備考, メモ, 種別, 価格, 面積, 利回り, 管理費, 徒歩, 階数, 階建, 方位, "
    "築年, 登録日, 更新日, 完成日, 公開, 会員公開, 業者No, 元付No, 区分, 建物構造, 土地面積";

const char* const kFill =
    "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ?) "
    "INSERT INTO 物件 SELECT x, printf('B%08d', x), '物件名称' || x, '東京都港区芝公園' || (x % 97) || '丁目', "
    "'山手線', '浜松町駅', '担当者' || (x % 13), printf('03-%04d-%04d', x % 9999, x % 7777), "
    "CASE WHEN x % 5 = 0 THEN NULL ELSE '南向き角部屋、日当たり良好。' || x END, "
    "CASE WHEN x % 3 = 0 THEN '' ELSE 'memo ' || x END, x % 9, 1000 + x * 7, x * 1.25, (x % 100) / 10.0, "
    "(x % 5000) * 1.5, x % 30, x % 20, 20, x % 8, 1970 + x % 50, "
    "strftime('%Y-%m-%d %H:%M:%S', '2000-01-01', '+' || (x % 7000) || ' days'), "
    "strftime('%Y-%m-%d %H:%M:%S', '2020-06-15 10:30:00', '+' || (x % 500) || ' minutes'), "
    "CASE WHEN x % 4 = 0 THEN NULL ELSE '1999-03-31 00:00:00' END, "
    "-(x % 2), 0, x % 1000, x % 300, '区分' || (x % 4), 'RC', x * 2.5 FROM n";

const Scenario TableScenario = {CreateSource, CreateEmpty, CopyWithSqlite};

}  // namespace

long PeakKiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

void Exec(sqlite3* db, const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string message = err ? err : "?";
        sqlite3_free(err);
        throw std::runtime_error("sqlite: " + message);
    }
}

std::vector<std::string> Columns(sqlite3* db, const std::string& schema, const std::string& table) {
    std::vector<std::string> names;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, ("PRAGMA " + schema + ".table_info(\"" + table + "\")").c_str(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    return names;
}

double SecondsSince(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

long FileCount(const std::string& root) {
    long n = 0;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) ++n;
    return n;
}

int ReportingErrors(const std::function<int()>& body) {
    try {
        return body();
    } catch (const vb::VbError& e) {
        std::fprintf(stderr, "error %ld: %s\n", e.Number(), e.Description().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}

void CreateEmpty(const std::string& path) {
    jet::Workspace ws;
    auto db = ws.CreateDatabase(path);
    db->Execute(kSchema);
    db->Close();
}

void CreateSource(const std::string& path, long rows) {
    CreateEmpty(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* st = nullptr;
    Exec(db, "BEGIN");
    sqlite3_prepare_v2(db, kFill, -1, &st, nullptr);
    sqlite3_bind_int64(st, 1, rows);
    const bool filled = sqlite3_step(st) == SQLITE_DONE;
    const std::string error = sqlite3_errmsg(db);
    sqlite3_finalize(st);
    if (filled) Exec(db, "COMMIT");
    sqlite3_close(db);
    if (!filled) throw std::runtime_error("fill: " + error);
}

void CopyWithSqlite(const std::string& source, const std::string& target) {
    sqlite3* db = nullptr;
    sqlite3_open(target.c_str(), &db);
    jet::detail::RegisterTextCollation(db);
    Exec(db, "ATTACH '" + source + "' AS src");
    Exec(db, "BEGIN");
    // Named columns keep SQLite from copying the stored records unread (its transfer shortcut
    // for INSERT ... SELECT *), so both sides decode and encode every value.
    Exec(db, std::string("INSERT INTO main.物件 (") + kColumns + ") SELECT " + kColumns + " FROM src.物件");
    Exec(db, "COMMIT");
    sqlite3_close(db);
}

Timing BestOfThree(const std::string& folder,
                   const std::function<long(const std::string&, const std::string&)>& ours, long rows) {
    return BestOfThree(folder, TableScenario, ours, rows);
}

Timing BestOfThree(const std::string& folder, const Scenario& scenario,
                   const std::function<long(const std::string&, const std::string&)>& ours, long rows) {
    const std::string source = folder + "/src.mdb", mine = folder + "/ours.mdb", reference = folder + "/ref.mdb";
    scenario.createSource(source, rows);
    Timing timing{1e9, 1e9, 0, PeakKiB()};
    for (int round = 0; round < 3; ++round) {
        fs::remove(mine);
        fs::remove(reference);
        scenario.createEmpty(mine);
        scenario.createEmpty(reference);
        auto t0 = std::chrono::steady_clock::now();
        timing.copied = ours(source, mine);
        timing.ours = std::min(timing.ours, SecondsSince(t0));
        t0 = std::chrono::steady_clock::now();
        scenario.reference(source, reference);
        timing.reference = std::min(timing.reference, SecondsSince(t0));
    }
    return timing;
}

int Main(int argc, char** argv, const char* what,
         const std::function<long(const std::string&, const std::string&)>& ours) {
    return Main(argc, argv, what, 200000, TableScenario, ours);
}

int Main(int argc, char** argv, const char* what, long defaultRows, const Scenario& scenario,
         const std::function<long(const std::string&, const std::string&)>& ours) {
    const long rows = argc > 1 ? std::atol(argv[1]) : defaultRows;
    const fs::path dir = fs::temp_directory_path() / ("vn-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const int rc = ReportingErrors([&] {
        const Timing timing = BestOfThree(dir.string(), scenario, ours, rows);
        std::printf("rows: %ld\n", timing.copied);
        std::printf("%s (best of 3): %.3f s\n", what, timing.ours);
        std::printf("sqlite INSERT INTO ... SELECT (best of 3): %.3f s\n", timing.reference);
        std::printf("peak memory: %ld KiB (before the copies: %ld KiB)\n", PeakKiB(), timing.peakBeforeKiB);
        std::printf("ratio: %.2f\n", timing.ours / timing.reference);
        return 0;
    });
    fs::remove_all(dir);
    return rc;
}

}  // namespace bench
