// The agents (業者マスタ), field by field: names and mail addresses without line breaks, the other
// texts trimmed, and the contract field of the new layout empty.
#include "dbconvert/masters/cB13DbConvertCore.h"

const std::vector<cFieldRule>& cB13DbConvertCore::AgentFields() {
    using R = cFieldRule;
    static const std::vector<cFieldRule> fields = {
        R::AsIs("業者No"),           R::WithoutCrLf("業者名"),   R::TrimmedText("業者名フリガナ"), R::TrimmedText("業者Tel"),
        R::TrimmedText("業者Fax"),   R::WithoutCrLf("業者Email"), R::TrimmedText("URL"),           R::AsIs("業者種別"),
        R::TrimmedText("ランク"),    R::TrimmedText("業者メモ"), R::TrimmedText("業者郵便番号"),   R::TrimmedText("住所"),
        R::TrimmedText("メール送信日"), R::TrimmedText("FAX送信日"), R::TrimmedText("携帯電話"),  R::TrimmedText("自宅郵便番号"),
        R::TrimmedText("自宅住所"),  R::TrimmedText("自宅Tel"),  R::TrimmedText("自宅携帯電話"),   R::TrimmedText("自宅Fax"),
        R::TrimmedText("自宅Email"), R::TrimmedText("家族構成"), R::TrimmedText("備考"),           R::AsIs("編集日"),
        R::Constant("契約", ""),
    };
    return fields;
}

bool cB13DbConvertCore::Do業者() {
    return Convert("Do業者", "コンバート中 → 業者データ", [this] {
        return CopyFieldByField("業者マスタ", {.orderBy = "業者No", .fields = AgentFields(), .adjustSeed = true});
    });
}
