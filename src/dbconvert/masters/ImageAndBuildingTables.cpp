// The picture records of the properties and the building tables: field by field into the new
// layout (texts of the buildings kept as stored), the deleted buildings copied whole.
#include "dbconvert/masters/cB13DbConvertCore.h"

const std::vector<cFieldRule>& cB13DbConvertCore::PictureFields() {
    using R = cFieldRule;
    static const std::vector<cFieldRule> fields = {R::Number("ID"),     R::Number("物件番号"), R::Number("種類"),
                                                   R::Number("表示順"), R::OneOrZero("公開"),  R::OneOrZero("画像公開"),
                                                   R::Text("コメント"), R::Text("簡易コメント")};
    return fields;
}

bool cB13DbConvertCore::Do画像マスタ() {
    return Convert("Do画像マスタ", "コンバート中 → 画像マスタデータ", [this] {
        // The copied IDs stay; the counter goes on after the highest of them.
        return CopyFieldByField("画像マスタ", {.orderBy = "ID", .fields = PictureFields(), .adjustSeed = true, .seedField = "ID"});
    });
}

const std::vector<cFieldRule>& cB13DbConvertCore::BuildingFields() {
    using R = cFieldRule;
    static const std::vector<cFieldRule> fields = [] {
        std::vector<cFieldRule> list = {R::AsIs("棟番号"), R::AsIs("種別"), R::Text("種目")};
        for (const char* suffix : {"", "2", "3"}) AppendStationBlock(list, suffix, false);
        for (const char* text : {"バス停種別", "バス停名", "バス停手段"}) list.push_back(R::Text(text));
        list.push_back(R::NumberElseNull("バス停時間"));
        list.push_back(R::Number("最寄施設距離"));
        for (const char* text : {"棟物件名", "棟物件名フリガナ", "郵便番号", "住所1", "住所2"}) list.push_back(R::Text(text));
        list.push_back(R::Number("最多価格帯"));
        for (const char* text : {"国土法届出", "都市計画", "地目", "建築確認番号", "用途地域1", "用途地域2", "土地権利",
                                 "建物構造", "和暦築年月", "西暦築年月", "取引態様"})
            list.push_back(R::Text(text));
        list.push_back(R::Number("階建"));
        list.push_back(R::Number("棟総戸数"));
        for (const char* text : {"管理会社", "管理組合", "管理形態", "管理人状況"}) list.push_back(R::Text(text));
        for (const char* kept : {"HP公開", "写真1", "写真2", "写真3", "写真4", "写真5", "登録日", "更新日時", "Webコメント",
                                 "備考", "メモ"})
            list.push_back(R::AsIs(kept));
        list.push_back(R::Constant("棟情報更新", std::int16_t{1}));
        list.push_back(R::Constant("区分", ""));
        return list;
    }();
    return fields;
}

bool cB13DbConvertCore::Do棟マスタ() {
    // No caption of its own; a counter, where the table has one, goes on after the copied numbers.
    return Convert("Do棟マスタ", "", [this] {
        return CopyFieldByField("棟マスタ", {.orderBy = "棟番号", .fields = BuildingFields(), .adjustSeed = true});
    });
}

const std::vector<cFieldRule>& cB13DbConvertCore::BuildingPropertyFields() {
    static const std::vector<cFieldRule> fields = {cFieldRule::Number("棟番号"), cFieldRule::Number("物件番号"),
                                                   cFieldRule::Number("表示順位")};
    return fields;
}

bool cB13DbConvertCore::Do棟物件() {
    return Convert("Do棟物件", "", [this] {
        return CopyFieldByField("棟物件", {.orderBy = "表示順位", .fields = BuildingPropertyFields(), .adjustSeed = true});
    });
}

bool cB13DbConvertCore::Do棟削除履歴() {
    return RunTableCopy({"Do棟削除履歴", "棟削除履歴", "棟番号", "", "コンバート中 → 棟削除履歴データ"});
}
