// The shop's saved searches, fixed keys, actions, rules and ranks. The SQL texts that searches,
// fixed keys and rules store are rewritten for the new schema as their rows are copied.
#include <set>
#include <utility>

#include "dbconvert/masters/cB13DbConvertCore.h"
#include "dbconvert/masters/cTableRules.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "support/cFastAddStringEx.h"
#include "support/cLogger2.h"

namespace {

// Ranks from 切替フラグ 34 on belong to the installation: the new system brings its own.
constexpr double InstallationRanks = 34;

using RankKey = std::pair<double, double>;  // 切替フラグ, 番号

RankKey KeyOf(jet::Recordset& rs) {
    return {cFieldRule::ToNumber(rs.Fields("切替フラグ").Value()).toDouble(),
            cFieldRule::ToNumber(rs.Fields("番号").Value()).toDouble()};
}

}  // namespace

bool cB13DbConvertCore::CopySearches(const std::string& table, const FieldByField& copy, KeptSearches& kept) {
    kept.numbers.clear();
    const auto report = [&kept, &table] {
        if (kept.numbers.empty()) return;
        cFastAddStringEx& out = cFastAddStringEx::Report();
        out.AppendLine(table + " の" + std::string(kept.subject) + " " + std::to_string(kept.numbers.size()) +
                       " 件は、新しいデータでは別の行を見つけるか新しいデータベースでは実行できないおそれがあるため、"
                       "コンバートせずに元のまま書き込みました。作り直してください。" + std::string(kept.numberField) + "：");
        for (const std::string& line : NumberLines(kept.numbers)) out.AppendLine(line);
    };
    bool copied = false;
    try {
        copied = CopyFieldByField(table, copy);
    } catch (...) {
        report();
        throw;
    }
    report();
    return copied;
}

std::string cB13DbConvertCore::RunnableCustomerSearch(const std::string& sql, jet::Recordset& row, KeptSearches& kept) const {
    std::string failure;
    const std::string rewritten = CustSearchQueryFixWithReason(sql, failure, OldDbTables());
    return RunnableSearch("CustSearchQueryFix", sql, rewritten, failure, row, kept);
}

std::string cB13DbConvertCore::RunnablePropertySearch(const std::string& sql, jet::Recordset& row,
                                                      KeptSearches& kept) const {
    std::string failure;
    const std::string rewritten = BukkenSearchQueryFixWithReason(sql, failure, OldDbTables());
    return RunnableSearch("BukkenSearchQueryFix", sql, rewritten, failure, row, kept);
}

const std::vector<cFieldRule>& cB13DbConvertCore::SearchFields() {
    static const std::vector<cFieldRule> fields = {
        cFieldRule::AsIs("番号"),
        cFieldRule::TrimmedText("タイトル"),
        cFieldRule::Number("並び順"),
        cFieldRule::AsIs("物件モード"),
        cFieldRule::Number("物件種別"),
        cFieldRule::AsIs("ページ公開"),
        cFieldRule::TrimmedText("表示名"),
        cFieldRule::TrimmedText("ファイル名"),
        cFieldRule::AsIs("HP表示"),
        cTableRules::WrittenByTheRun("検索SQL"),
        cFieldRule::Number("グループ番号"),
        cFieldRule::Text("Title"),
        cFieldRule::Text("description"),
        cFieldRule::Text("keywords"),
        cFieldRule::Number("分類"),
    };
    return fields;
}

bool cB13DbConvertCore::Do検索条件() {
    KeptSearches kept{.subject = "検索条件", .numberField = "番号"};
    // A search of customers (物件モード False) or of properties (True, and Null).
    const std::vector<cFieldRule> fields = cTableRules::WithRule(
        SearchFields(), cFieldRule::Custom("検索SQL", [this, &kept](jet::Recordset& rs) -> vb::Variant {
            const std::string sql = rs.Fields("検索SQL").Value().text();
            const vb::Variant mode = rs.Fields("物件モード").Value();
            if (!mode.IsNull() && mode.toDouble() == 0) return RunnableCustomerSearch(sql, rs, kept);
            return RunnablePropertySearch(sql, rs, kept);
        }));
    return Convert("Do検索条件", "コンバート中 → 検索条件データ", [this, &fields, &kept] {
        return ForEachFamilyMember("検索条件マスタ", MissingMember::Empty, Route::Main, [&](const std::string& member) {
            return CopySearches(member, {.orderBy = "", .fields = fields}, kept);
        });
    });
}

bool cB13DbConvertCore::Do検索条件グループマスタ() {
    return RunTableCopy(
        {"Do検索条件グループマスタ", "検索条件グループマスタ", "表示順", "", "コンバート中 → 検索条件グループデータ"});
}

const std::vector<cFieldRule>& cB13DbConvertCore::FixedKeyFields() {
    static const std::vector<cFieldRule> fields = {
        cFieldRule::AsIs("オートNo"),
        cFieldRule::TrimmedText("固定キー名称"),
        cFieldRule::TrimmedText("固定キー"),
        cTableRules::WrittenByTheRun("固定キー定義"),
        cFieldRule::Number("モード"),
    };
    return fields;
}

bool cB13DbConvertCore::Do固定キー() {
    KeptSearches kept{.subject = "固定キー", .numberField = "オートNo"};
    const std::vector<cFieldRule> fields = cTableRules::WithRule(
        FixedKeyFields(), cFieldRule::Custom("固定キー定義", [this, &kept](jet::Recordset& rs) -> vb::Variant {
            return RunnablePropertySearch(rs.Fields("固定キー定義").Value().text(), rs, kept);
        }));
    return Convert("Do固定キー", "コンバート中 → 固定キーデータ", [this, &fields, &kept] {
        return CopySearches("固定キーマスタ",
                            {.orderBy = "オートNo", .fields = fields, .adjustSeed = true, .seedField = "オートNo"}, kept);
    });
}

bool cB13DbConvertCore::Doアクション() {
    return Convert("Doアクション", "コンバート中 → アクションデータ", [this] {
        return ForEachFamilyMember("アクションマスタ", MissingMember::WithRows, Route::Main,
                                   [this](const std::string& member) { return CopyGeneric(member, {"アクションNo"}); });
    });
}

const std::vector<cFieldRule>& cB13DbConvertCore::RuleFields() {
    static const std::vector<cFieldRule> fields = {
        cFieldRule::Number("ルールNo"),
        cFieldRule::TrimmedText("ルール名"),
        cFieldRule::Number("種別"),
        cFieldRule::TrimmedText("指定日"),
        cFieldRule::TrimmedText("指定曜日"),
        cFieldRule::TrimmedText("指定時間"),
        cFieldRule::AsIs("メモ"),
        cTableRules::WrittenByTheRun("対象SQL"),
        cFieldRule::TrimmedText("固定条件"),
        cFieldRule::Number("アクションNo"),
    };
    return fields;
}

bool cB13DbConvertCore::Doルール() {
    KeptSearches kept{.subject = "ルール", .numberField = "ルールNo"};
    const std::vector<cFieldRule> fields = cTableRules::WithRule(
        RuleFields(), cFieldRule::Custom("対象SQL", [this, &kept](jet::Recordset& rs) -> vb::Variant {
            return RunnableCustomerSearch(rs.Fields("対象SQL").Value().text(), rs, kept);
        }));
    // A member the new database lacks is made from its base table, so that the rules of every
    // user arrive instead of the run failing on them.
    return Convert("Doルール", "コンバート中 → ルールデータ", [this, &fields, &kept] {
        return ForEachFamilyMember("ルールマスタ", MissingMember::Empty, Route::Main, [&](const std::string& member) {
            return CopySearches(member, {.orderBy = "ルールNo", .fields = fields}, kept);
        });
    });
}

const std::vector<cFieldRule>& cB13DbConvertCore::RankFields() {
    static const std::vector<cFieldRule> fields = {
        cFieldRule::Number("番号"),
        cFieldRule::Number("切替フラグ"),
        cFieldRule::Text("ランク名称"),
        cFieldRule::Number("表示順位"),
    };
    return fields;
}

// The old rows replace the member's own ranks; the installation's ranks of the new member stay, and
// an old installation rank that the new member already holds is not added a second time. One count
// line follows the last member, with the rows left out in the whole family.
bool cB13DbConvertCore::Doランク() {
    return Convert("Doランク", "コンバート中 → ランクデータ", [this] {
        std::string last;
        CopyCount lastCount;
        std::int32_t skipped = 0;
        ForEachFamilyMember("ランクマスタ", MissingMember::WithRows, Route::Main, [&](const std::string& member) {
            std::set<RankKey> held;
            const auto kept = NewDb().OpenRecordset("SELECT 番号, 切替フラグ FROM " + member + " WHERE 切替フラグ >=34");
            for (; !kept->Eof(); kept->MoveNext()) held.insert(KeyOf(*kept));
            kept->Close();
            const auto alreadyHeld = [&held](jet::Recordset& rs) {
                const RankKey key = KeyOf(rs);
                return key.first >= InstallationRanks && held.count(key) > 0;
            };
            lastCount = CopyRows(member, {.orderBy = "切替フラグ,表示順位",
                                          .fields = RankFields(),
                                          .clearWhere = "WHERE 切替フラグ <34",
                                          .skipRow = alreadyHeld});
            skipped += lastCount.skipped;
            last = member;
            return true;
        });
        if (!last.empty())
            cLogger2::Instance().InfoOut(last + " - count:" + std::to_string(lastCount.written) +
                                         " skip:" + std::to_string(skipped));
        return true;
    });
}
