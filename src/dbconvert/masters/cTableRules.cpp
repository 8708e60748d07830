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
        {"B_物件", &Core::PropertyFields},
        {"B_物件接道", &Core::FrontageFields},
        {"諸費用マスタ", &Core::CostFields},
        {"画像マスタ", &Core::PictureFields},
        {"棟マスタ", &Core::BuildingFields},
        {"棟物件", &Core::BuildingPropertyFields},
        {"検索条件マスタ", &Core::SearchFields},
        {"固定キーマスタ", &Core::FixedKeyFields},
        {"ルールマスタ", &Core::RuleFields},
        {"ランクマスタ", &Core::RankFields},
        // The customers and what hangs off them.
        {"業者マスタ", &Core::AgentFields},
        {"顧客マスタ", &Core::CustomerFields},
        {"B_顧客希望管理", &Core::WishFields},
        {"送信済みリスト", &Core::SentListFields},
        {"雛形署名マスタ", &Core::SignatureFields},
        {"シナリオマスタ", &Core::ScenarioFields},
        {"ステップ原稿マスタ", &Core::ManuscriptFields},
        {"配信顧客リスト", &Core::DeliveryCustomerFields},
        {"VPN共通定義マスタ", &Core::VpnCommonFields},
        // The mail database.
        {"メールフォルダ", &Core::MailFolderFields, true},
        {"メッセージIDマスタ", &Core::MessageIdFields, true},
        {"仕訳マスタ", &Core::SortingRuleFields, true},
    };
    return tables;
}

const std::vector<cFieldRule>* cTableRules::Of(std::string_view table) {
    // Only a name that ends in a digit can be a member; the others are spared the pattern.
    const bool member = !table.empty() && table.back() >= '0' && table.back() <= '9';
    for (const Table& t : Tables())
        if (SameName(table, t.name) || (member && !cDbUtilities::GetTableNumber(t.name, table).empty())) return &t.rules();
    return nullptr;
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
