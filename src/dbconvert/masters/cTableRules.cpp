#include "dbconvert/masters/cTableRules.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <utility>

#include "dbconvert/masters/cB13DbConvertCore.h"
#include "framework/cDbUtilities.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

namespace {

bool SameName(std::string_view a, std::string_view b) { return vb::StrComp(a, b, vb::vbTextCompare) == 0; }

// The saved queries of the old main database, each column with the old table's field behind it.
struct SavedColumn {
    std::string name;
    cTableRules::Origin origin;
};
struct SavedQuery {
    std::string name;
    std::vector<SavedColumn> columns;
};

// Columns of one table, each given as {column, field}.
std::vector<SavedColumn> Over(const std::string& table, std::initializer_list<std::pair<std::string, std::string>> columns) {
    std::vector<SavedColumn> list;
    for (const auto& [column, field] : columns) list.push_back({column, {table, field}});
    return list;
}

const std::vector<SavedQuery>& SavedQueries() {
    static const std::vector<SavedQuery> queries = [] {
        std::vector<SavedQuery> list;
        // The first four cost and road frontage rows of a property, one query each by 表示順.
        for (const std::string n : {"1", "2", "3", "4"}) {
            list.push_back({"Q_諸費用" + n, Over("諸費用マスタ", {{"諸費用物件番号" + n, "物件番号"},
                                                                 {"諸費用名" + n, "諸費用名"},
                                                                 {"諸費用額" + n, "諸費用額"}})});
            list.push_back({"Q_接道" + n, Over("B_物件接道", {{"接道物件番号" + n, "物件番号"}, {"接道種別" + n, "種別"},
                                                              {"位置指定" + n, "位置指定"}, {"接道方向" + n, "方向"},
                                                              {"幅員" + n, "幅員"}, {"接面" + n, "接面"}})});
        }
        // The agents a property names: the listing agent, the buyer's agent and the owner.
        for (const std::string who : {"元付業者", "客付業者", "オーナー"})
            list.push_back({"Q_" + who, Over("業者マスタ", {{who + "番号", "業者No"}, {who + "名", "業者名"},
                                                            {who + "Tel", "業者Tel"}, {who + "Fax", "業者Fax"},
                                                            {who + "Email", "業者Email"}, {who + "URL", "URL"},
                                                            {who + "携帯電話", "携帯電話"}})});
        list.push_back({"Q_物件緯度経度", {{"物件番号", {"B_物件", "物件番号"}}, {"GoogleMap公開", {"緯度経度マスタ", "GoogleMap公開"}}}});
        list.push_back({"Q_価格履歴", {{"物件番号", {"B_物件", "物件番号"}}, {"物件No", {"価格履歴マスタ", "物件No"}}}});
        return list;
    }();
    return queries;
}

}  // namespace

std::span<const cTableRules::Table> cTableRules::Tables() {
    using Core = cB13DbConvertCore;
    static constexpr Table tables[] = {
        // Emptied, or given the old counters on the new row, before the masters are converted.
        {.name = "共通定義マスタ"},
        {.name = "削除履歴マスタ"},
        {.name = "ワークエリアマスタ"},
        {.name = "ワーク駅名マスタ"},
        {.name = "B_抜取表"},
        {.name = "重複チェックリスト"},
        // The reference masters.
        {.name = "B_種別マスタ", .layout = "種別番号, 種別名='', 記号='', 表示順=0"},
        {.name = "特選マスタ", .layout = "ID, 切替フラグ=0, 特選No=0, 特選名=''"},
        {.name = "特色マスタ", .layout = "ID, 種別番号=0, 特色No=0, 特色名=''"},
        {.name = "エリアマスタ", .layout = "エリア番号, エリア名='', 表示順=0"},
        // A line's counter is repaired after the copy from the old stations.
        {.name = "沿線マスタ", .layout = "沿線番号, 沿線名='', オートNo=0, 表示順=0", .changedAfter = "オートNo"},
        {.name = "駅名マスタ", .layout = "沿線番号, 駅番号, 駅名='', 表示順=0"},
        {.name = "エリア駅", .layout = "エリア番号, 沿線番号, 駅番号"},
        {.name = "B_間取マスタ", .layout = "間取番号, 間取='', 部屋数=0"},
        // The shop's searches, keys, actions, rules and ranks.
        {.name = "検索条件マスタ", .rules = &Core::SearchFields, .family = true, .notNull = "番号"},
        {.name = "検索条件グループマスタ", .layout = "グループ番号, グループ名='', 表示順=0"},
        {.name = "固定キーマスタ", .rules = &Core::FixedKeyFields},
        {.name = "アクションマスタ", .layout = "アクションNo, アクション名='', 種別=0, 内容=''", .family = true},
        {.name = "ルールマスタ", .rules = &Core::RuleFields, .family = true, .notNull = "ルールNo"},
        // A member's installation ranks stay beside the copied ones.
        {.name = "ランクマスタ", .rules = &Core::RankFields, .family = true, .keepsItsOwnRows = true},
        // The property masters and their histories.
        {.name = "B_物件", .rules = &Core::PropertyFields, .notNull = "物件番号"},
        {.name = "B_物件接道", .rules = &Core::FrontageFields},
        {.name = "諸費用マスタ", .rules = &Core::CostFields},
        {.name = "価格履歴マスタ", .layout = "ID, 物件No=0, 変更日, 旧価格=0, 新価格=0"},
        {.name = "物件分類変更履歴", .layout = "ID, 物件番号=0, 変更日, 旧分類=0, 新分類=0"},
        {.name = "物件削除履歴", .layout = "ID, 物件番号=0, 物件コード='', 物件名='', 削除日"},
        // The customers and what hangs off them.
        {.name = "顧客マスタ", .rules = &Core::CustomerFields, .family = true, .notNull = "顧客番号"},
        {.name = "B_顧客希望管理", .rules = &Core::WishFields, .family = true, .notNull = "顧客番号,希望番号"},
        {.name = "移行履歴", .layout = "ID, 顧客番号=0, 移行日, 内容=''"},
        {.name = "送信済みリスト", .rules = &Core::SentListFields, .family = true, .notNull = "顧客番号,物件番号"},
        {.name = "スケジュールマスタ", .layout = "スケジュールNo, 日付, 開始時刻='', 終了時刻='', 件名='', 内容='', 顧客番号=0, 物件番号=0",
         .family = true},
        {.name = "スケジュール管理", .layout = "ID, ユーザー番号=0, ユーザー名='', 表示=0"},
        {.name = "接客状況マスタ", .layout = "状況No, 状況名='', 表示順=0"},
        // Only the base table is copied: the members of the new database are made from its own base.
        {.name = "帯送信用雛型説明マスタ", .layout = "ID, タイトル='', 説明='', 表示順=0"},
        {.name = "業者マスタ", .rules = &Core::AgentFields, .notNull = "業者No"},
        {.name = "口座番号マスタ", .layout = "ID, 銀行名='', 支店名='', 口座種別='', 口座番号='', 名義=''"},
        {.name = "データパスマスタ", .layout = "パス名='', パス=''"},
        {.name = "客付ダウンロードマスタ", .layout = "ID=0, 業者No=0, ダウンロード日, ファイル名=''"},
        {.name = "業者FAXリスト", .layout = "業者No=0, FAX番号='', 送信日"},
        {.name = "一覧表マスタ", .layout = "一覧表番号=0, 一覧表名='', 項目=''"},
        {.name = "履歴マスタ", .layout = "ID, 種類=0, タイトル='', 登録日"},
        {.name = "図面マスタ", .layout = "パターン, パターン名='', 定義=''"},
        {.name = "評価条件マスタ", .layout = "ID, 条件名='', 条件SQL='', 点数=0"},
        {.name = "評価点マスタ", .layout = "物件番号=0, 評価点=0"},
        {.name = "駅別一覧表示マスタ", .layout = "沿線番号=0, 駅番号=0, 表示=0"},
        {.name = "詳細画面表示マスタ", .layout = "項目名='', 表示=0, 表示順=0"},
        {.name = "HP追加タグマスタ", .layout = "ID=0, タグ名='', タグ=''"},
        {.name = "雛形署名マスタ", .rules = &Core::SignatureFields, .family = true},
        {.name = "雛形説明マスタ", .layout = "ID, タイトル='', 説明='', 表示順=0", .family = true},
        {.name = "重複処理マスタ", .layout = "項目名='', 対象=0"},
        // The members' publication of a map position follows the property's option after the copy.
        {.name = "緯度経度マスタ", .layout = "ID, 物件ID=0, 緯度=0, 経度=0, GoogleMap公開=0, 会員公開=0", .changedAfter = "会員公開"},
        {.name = "オプション機能マスタ", .layout = "機能ID, 機能名='', 有効=0"},
        {.name = "郵便番号", .layout = "郵便番号='', 都道府県='', 市区町村='', 町域=''"},
        {.name = "郵便番号_顧客", .layout = "郵便番号='', 都道府県='', 市区町村='', 町域=''"},
        // The dynamic pages.
        {.name = "Category", .layout = "ID, CategoryName='', ParentID=0, SortOrder=0"},
        {.name = "Recommend", .layout = "ID, CategoryID=0, 物件番号=0, SortOrder=0"},
        {.name = "Trait", .layout = "ID, TraitName='', 特色No=0"},
        {.name = "SearchConditions", .layout = "ID, ConditionName='', ConditionSQL=''"},
        {.name = "SearchSet", .layout = "ID, SetName='', ConditionIDs=''"},
        // Step mail.
        {.name = "ルールシナリオ", .layout = "ルールシナリオID, ルールNo=0, シナリオID=0, 更新日時, 更新者=''"},
        {.name = "ステップ認証マスタ", .layout = "認証ユーザー='', 認証コード, 認証タイプ=-1, 更新日時, 更新者=''", .stored = "認証コード"},
        {.name = "ステップメール区分マスタ", .layout = "区分ID, 表示順=0, 分類=0, 区分名='', 分割番号=0, 更新日時, 更新者=''"},
        {.name = "シナリオマスタ", .rules = &Core::ScenarioFields},
        // No step converts it: the new table keeps the new installation's rows.
        {.name = "シナリオ区分マスタ"},
        {.name = "ステップマスタ",
         .layout = "ステップID, シナリオID=0, ステップNo=0, ステップ名='', メモ='', PC原稿ID=0, 携帯原稿ID=0, 間隔=0, 間隔単位=0, "
                   "配信時間=0, 配信フラグ=0, 削除フラグ=0, ループフラグ=0, ループステップNo=0, 最大ループ回数=0, 更新日時, 更新者=''"},
        {.name = "ステップ原稿マスタ", .rules = &Core::ManuscriptFields},
        {.name = "配信顧客リスト", .rules = &Core::DeliveryCustomerFields},
        {.name = "配信予定リスト", .layout = "リストID, 顧客リストID=0, ステップID=0, 配信予定日時, 配信フラグ=0, 更新日時, 更新者=''"},
        {.name = "配信履歴リスト", .layout = "リストID, 顧客リストID=0, ステップID=0, 配信日時, 結果=0, 更新日時, 更新者=''"},
        {.name = "管理者マスタ", .layout = "管理ID, HardkeyID=-1, 使用者名='', 権限レベル=-1, 起動時表示=0"},
        // The pictures' publication follows the property's option after the copy.
        {.name = "画像マスタ", .rules = &Core::PictureFields, .changedAfter = "公開,画像公開"},
        // Converted only for the multi-shop edition: the others keep the new installation's rows.
        {.name = "VPN共通定義マスタ", .rules = &Core::VpnCommonFields, .keepsItsOwnRows = true},
        {.name = "VPN管理者マスタ", .layout = "管理ID, ログイン名='', パスワード, 権限番号=0, 使用者名=''", .stored = "パスワード",
         .keepsItsOwnRows = true},
        {.name = "VPNマスタ", .layout = "VPNID, 区分ID=0, 登録NO=0, 名称=''", .keepsItsOwnRows = true},
        {.name = "棟マスタ", .rules = &Core::BuildingFields, .notNull = "棟番号"},
        {.name = "棟物件", .rules = &Core::BuildingPropertyFields, .notNull = "棟番号,物件番号"},
        {.name = "棟削除履歴", .layout = "棟番号=0, 棟物件名='', 削除日"},
        {.name = "お勧め一覧", .layout = "ID, 物件番号=0, 表示順=0, コメント=''"},
        // Copied only by a converter that no run calls: the new table keeps the new installation's rows.
        {.name = "レインズ上書きマスタ", .layout = "レインズID, 物件番号=0, 上書き項目='', 値=''", .keepsItsOwnRows = true},
        // The mail database; the message ids and sorting rules are added to the new ones.
        {.name = "メールアカウントマスタ",
         .layout = "アカウントID, アカウント名='', メールアドレス='', 受信サーバー='', 送信サーバー='', ユーザー名='', パスワード, 既定=0",
         .stored = "パスワード",
         .mail = true},
        {.name = "メールフォルダ", .rules = &Core::MailFolderFields, .mail = true, .family = true},
        {.name = "仕訳マスタ", .rules = &Core::SortingRuleFields, .mail = true, .family = true, .keepsItsOwnRows = true, .notNull = "ルールNo"},
        {.name = "迷惑メールマスタ", .layout = "ID, アドレス='', 登録日", .mail = true},
        {.name = "DL禁止マスタ", .layout = "ID, アドレス='', 登録日", .mail = true},
        {.name = "メッセージIDマスタ", .rules = &Core::MessageIdFields, .mail = true, .family = true, .keepsItsOwnRows = true},
    };
    return tables;
}

namespace {

// The rules of a layout of a table copied whole.
std::vector<cFieldRule> WholeCopyRules(std::string_view layout) {
    std::vector<cFieldRule> rules;
    for (const std::string& item : vb::Split(layout, ",")) {
        const std::string field = vb::Trim(item);
        const std::size_t is = field.find('=');
        if (is == std::string::npos) {
            rules.push_back(cFieldRule::AsIs(field));
            continue;
        }
        const std::string name = field.substr(0, is), nullAs = field.substr(is + 1);
        rules.push_back(nullAs == "''" ? cFieldRule::TrimmedText(name) : cFieldRule::NullAs(name, vb::Val(nullAs)));
    }
    return rules;
}

}  // namespace

const cTableRules::Table* cTableRules::TableOf(std::string_view table) {
    // Only a name that ends in a digit can be a member; the others are spared the pattern.
    const bool member = !table.empty() && table.back() >= '0' && table.back() <= '9';
    for (const Table& t : Tables())
        if (SameName(table, t.name) || (member && t.family && !cDbUtilities::GetTableNumber(t.name, table).empty())) return &t;
    return nullptr;
}

const std::vector<cFieldRule>* cTableRules::Of(std::string_view table) {
    // The rules of the tables copied whole or changed after the copy, made once.
    static const std::map<std::string_view, std::vector<cFieldRule>> made = [] {
        std::map<std::string_view, std::vector<cFieldRule>> rules;
        for (const Table& t : Tables()) {
            if (!t.Whole() && t.changedAfter.empty()) continue;
            std::vector<cFieldRule> arriving = t.Whole() ? WholeCopyRules(t.layout) : t.rules();
            for (const std::string& field : vb::Split(t.changedAfter, ","))
                if (!field.empty()) arriving = WithRule(std::move(arriving), WrittenByTheRun(field));
            rules.emplace(t.name, std::move(arriving));
        }
        return rules;
    }();
    const Table* t = TableOf(table);
    if (!t || !t->Converted()) return nullptr;
    const auto declared = made.find(t->name);
    return declared != made.end() ? &declared->second : &t->rules();
}

std::vector<std::string> cTableRules::TablesOfQuery(std::string_view query) {
    std::vector<std::string> tables;
    for (const SavedQuery& q : SavedQueries()) {
        if (!SameName(q.name, query)) continue;
        for (const SavedColumn& c : q.columns)
            if (std::find(tables.begin(), tables.end(), c.origin.table) == tables.end()) tables.push_back(c.origin.table);
    }
    return tables;
}

std::string_view cTableRules::FamilyOf(std::string_view member) {
    const Table* t = TableOf(member);
    return t && t->family && !SameName(member, t->name) ? t->name : std::string_view();
}

bool cTableRules::HoldsNoNull(std::string_view table, std::string_view field) {
    const Table* t = TableOf(table);
    if (!t) return false;
    const std::vector<std::string> required = vb::Split(t->notNull, ",");
    return std::any_of(required.begin(), required.end(), [&](const std::string& f) { return SameName(f, field); });
}

cFieldRule cTableRules::WrittenByTheRun(std::string target) {
    return cFieldRule::Custom(target, [target](jet::Recordset&) -> vb::Variant {
        vb::Raise(vb::err::InvalidProcedureCall, "cTableRules", "「" + target + "」はコンバートの実行ごとの規則で書き込みます");
    });
}

std::vector<cFieldRule> cTableRules::WithRule(std::vector<cFieldRule> rules, cFieldRule rule) {
    const auto same = std::find_if(rules.begin(), rules.end(), [&](const cFieldRule& r) { return SameName(r.Target(), rule.Target()); });
    if (same == rules.end())
        vb::Raise(vb::err::InvalidProcedureCall, "cTableRules", "「" + rule.Target() + "」を書き込む規則がありません");
    *same = std::move(rule);
    return rules;
}

std::optional<cTableRules::Origin> cTableRules::OriginOf(std::string_view query, std::string_view column) {
    for (const SavedQuery& q : SavedQueries())
        if (SameName(q.name, query))
            for (const SavedColumn& c : q.columns)
                if (SameName(c.name, column)) return c.origin;
    return std::nullopt;
}
