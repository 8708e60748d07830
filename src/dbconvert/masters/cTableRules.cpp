#include "dbconvert/masters/cTableRules.h"

#include <algorithm>
#include <initializer_list>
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
        // The property masters.
        {.name = "B_物件", .rules = &Core::PropertyFields, .notNull = "物件番号"},
        {.name = "B_物件接道", .rules = &Core::FrontageFields},
        {.name = "諸費用マスタ", .rules = &Core::CostFields},
        {.name = "画像マスタ", .rules = &Core::PictureFields},
        {.name = "棟マスタ", .rules = &Core::BuildingFields, .notNull = "棟番号"},
        {.name = "棟物件", .rules = &Core::BuildingPropertyFields, .notNull = "棟番号,物件番号"},
        {.name = "検索条件マスタ", .rules = &Core::SearchFields, .family = true, .notNull = "番号"},
        {.name = "固定キーマスタ", .rules = &Core::FixedKeyFields},
        {.name = "ルールマスタ", .rules = &Core::RuleFields, .family = true, .notNull = "ルールNo"},
        // A member's installation ranks stay beside the copied ones.
        {.name = "ランクマスタ", .rules = &Core::RankFields, .family = true, .keepsItsOwnRows = true},
        // The customers and what hangs off them.
        {.name = "業者マスタ", .rules = &Core::AgentFields, .notNull = "業者No"},
        {.name = "顧客マスタ", .rules = &Core::CustomerFields, .family = true, .notNull = "顧客番号"},
        {.name = "B_顧客希望管理", .rules = &Core::WishFields, .family = true, .notNull = "顧客番号,希望番号"},
        {.name = "送信済みリスト", .rules = &Core::SentListFields, .family = true, .notNull = "顧客番号,物件番号"},
        {.name = "雛形署名マスタ", .rules = &Core::SignatureFields, .family = true},
        {.name = "シナリオマスタ", .rules = &Core::ScenarioFields},
        {.name = "ステップ原稿マスタ", .rules = &Core::ManuscriptFields},
        {.name = "配信顧客リスト", .rules = &Core::DeliveryCustomerFields},
        // Converted only for the multi-shop edition: the others keep the new installation's rows.
        {.name = "VPN共通定義マスタ", .rules = &Core::VpnCommonFields, .keepsItsOwnRows = true},
        // The mail database; the message ids and sorting rules are added to the new ones.
        {.name = "メールフォルダ", .rules = &Core::MailFolderFields, .mail = true, .family = true},
        {.name = "メッセージIDマスタ", .rules = &Core::MessageIdFields, .mail = true, .family = true, .keepsItsOwnRows = true},
        {.name = "仕訳マスタ", .rules = &Core::SortingRuleFields, .mail = true, .family = true, .keepsItsOwnRows = true, .notNull = "ルールNo"},
    };
    return tables;
}

const cTableRules::Table* cTableRules::TableOf(std::string_view table) {
    // Only a name that ends in a digit can be a member; the others are spared the pattern.
    const bool member = !table.empty() && table.back() >= '0' && table.back() <= '9';
    for (const Table& t : Tables())
        if (SameName(table, t.name) || (member && !cDbUtilities::GetTableNumber(t.name, table).empty())) return &t;
    return nullptr;
}

const std::vector<cFieldRule>* cTableRules::Of(std::string_view table) {
    const Table* t = TableOf(table);
    return t ? &t->rules() : nullptr;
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
