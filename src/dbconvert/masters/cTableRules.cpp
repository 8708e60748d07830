#include "dbconvert/masters/cTableRules.h"

#include <algorithm>

#include "dbconvert/masters/cB13DbConvertCore.h"
#include "framework/cDbUtilities.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

namespace {

bool SameName(std::string_view a, std::string_view b) { return vb::StrComp(a, b, vb::vbTextCompare) == 0; }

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
