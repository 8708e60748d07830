#include "PropertySamples.h"

#include <array>
#include <string_view>

#include "SampleValues.h"
#include "TableWriter.h"

namespace installgen {

using vb::Variant;
using namespace values;

// The stations of the reference masters already written, so that properties name real ones.
std::vector<PropertySamples::Station> PropertySamples::ReadStations(jet::Database& db) {
    std::vector<Station> out;
    auto rs = db.OpenRecordset(
        "SELECT 駅名マスタ.沿線番号, 駅名マスタ.駅番号, 沿線マスタ.沿線名, 駅名マスタ.駅名 FROM 駅名マスタ "
        "INNER JOIN 沿線マスタ ON 駅名マスタ.沿線番号 = 沿線マスタ.沿線番号 ORDER BY 駅名マスタ.沿線番号, 駅名マスタ.駅番号");
    for (; !rs->Eof(); rs->MoveNext()) {
        out.push_back({rs->Fields(0).Value().toLong(), rs->Fields(1).Value().toLong(), rs->Fields(2).Value().text(),
                       rs->Fields(3).Value().text()});
    }
    return out;
}

namespace {

constexpr std::array<std::string_view, 5> kKindItems = {"中古戸建", "中古マンション", "売地", "店舗・事務所", "その他"};
constexpr std::array<std::string_view, 5> kNames = {"グリーンヒル", "パークハウス", "サンライズ", "コーポ", "メゾン"};
constexpr std::array<std::string_view, 4> kTowns = {"東京都渋谷区神宮前", "東京都新宿区西新宿", "東京都目黒区上目黒",
                                                    "東京都世田谷区三軒茶屋"};
constexpr std::array<std::string_view, 6> kPlans = {"1K", "1LDK", "2LDK", "3LDK", "3DK", "4LDK"};
constexpr std::array<std::string_view, 4> kAgentNames = {"丸山不動産", "駅前ハウジング", "青葉住宅販売", "オーナー"};
constexpr std::array<std::string_view, 5> kRoadKinds = {"公道", "私道", "公道", "位置指定道路", "公道"};
constexpr std::array<std::string_view, 4> kDirections = {"南", "北", "東", "西"};
constexpr std::array<std::string_view, 4> kCosts = {"修繕積立基金", "管理準備金", "水道負担金", "仲介手数料"};

// A code of `length` characters "0" and "1", as the feature and special codes are stored.
std::string FlagCode(int seed, int length) {
    std::string code;
    for (int i = 0; i < length; ++i) code += ((seed >> (i % 8)) & 1) ? '1' : '0';
    return code;
}

}  // namespace

PropertySamples::PropertySamples(DatabaseBuilder& db, int size, SampleRandom& random)
    : db_(db), size_(size), random_(random), propertyCount_(40 * size), agentCount_(8 * size),
      buildingCount_(3 * size) {}

char PropertySamples::Letter(int kind) {
    constexpr std::string_view letters = "kmtzi";
    return letters[static_cast<std::size_t>(kind)];
}

void PropertySamples::Write() {
    stations_ = ReadStations(db_.Db());
    WriteAgents();
    WriteProperties();
    WriteHistories();
    WriteBuildings();
}

void PropertySamples::WriteAgents() {
    TableWriter agents(db_.Db(), "業者マスタ");
    for (int no = 1; no <= agentCount_; ++no) {
        const int kind = 1 + (no - 1) % 4;
        std::string name = std::string(kAgentNames[static_cast<std::size_t>(kind - 1)]) + std::to_string(no);
        Variant nameValue = Text(name);
        if (no == 2) nameValue = Text("株式会社\r\n" + name);  // a line break that the conversion removes
        if (no == 3) nameValue = Null();
        std::string tel = "03-5555-" + std::to_string(1000 + no);
        if (no == 4) tel = " 03-5555-0004 ";
        if (no == 6) tel += "\r\n";  // a line break that the conversion keeps
        agents.Add({{"業者No", Long(no)},
                    {"業者名", nameValue},
                    {"業者名フリガナ", Text("フドウサン" + std::to_string(no))},
                    {"業者Tel", Text(tel)},
                    {"業者Fax", Text("03-5555-" + std::to_string(2000 + no))},
                    {"業者Email", Text(no == 5 ? " agent5@example.jp\r\n" : "agent" + std::to_string(no) + "@example.jp")},
                    {"URL", Text("http://agent" + std::to_string(no) + ".example.jp/")},
                    {"業者種別", Short(kind)},
                    {"ランク", Text(no % 3 == 0 ? "A" : "B")},
                    {"業者メモ", Text("取引実績あり")},
                    {"住所", Text(std::string(kTowns[static_cast<std::size_t>(no % 4)]) + std::to_string(no))},
                    {"携帯電話", Text("090-0000-" + std::to_string(1000 + no))},
                    {"編集日", Day(2013, 1 + no % 12, 1 + no % 28)}});
    }
}

void PropertySamples::WriteProperties() {
    TableWriter properties(db_.Db(), "B_物件"), pictures(db_.Db(), "画像マスタ");
    TableWriter roads(db_.Db(), "B_物件接道"), costs(db_.Db(), "諸費用マスタ");
    for (int i = 0; i < propertyCount_; ++i) {
        const int number = kFirstProperty + i;
        WriteProperty(properties, pictures, number, i);
        WriteRoads(roads, number, i);
        WriteCosts(costs, number, i);
    }
    // Road and cost rows of a property that is gone: the conversion writes them nowhere.
    roads.Add({{"物件番号", Long(99999)}, {"表示順", Short(1)}, {"種別", Text("公道")}});
    costs.Add({{"物件番号", Long(99999)}, {"表示順", Short(1)}, {"諸費用名", Text("孤立")}});
}

void PropertySamples::WriteProperty(TableWriter& properties, TableWriter& pictures, int number, int i) {
    const bool noClass = i % 13 == 12;
    const int classification = i % 4;
    const int kind = i % 5;
    ++classCounts_[noClass ? 4 : static_cast<std::size_t>(classification)];
    const Station& st = stations_[static_cast<std::size_t>(i) % stations_.size()];
    const Station& st2 = stations_[static_cast<std::size_t>(i + 7) % stations_.size()];
    const std::string name = std::string(kNames[static_cast<std::size_t>(i % 5)]) + std::to_string(number);
    const std::string town = std::string(kTowns[static_cast<std::size_t>(i % 4)]);
    const int agent = 1 + i % agentCount_;

    Variant lineNo = Long(st.line), bus = Short(random_.Between(3, 15)), walk = Short(random_.Between(1, 20));
    if (i % 17 == 16) lineNo = Long(-5);
    if (i % 19 == 18) lineNo = Null();
    if (i % 7 == 3) bus = Short(-1);
    if (i % 11 == 5) bus = Null();
    if (i % 9 == 4) walk = Null();
    Variant feature = Text(FlagCode(number, 4)), special = Text(FlagCode(number * 3, 6));
    if (i % 10 == 9) feature = Text(FlagCode(number, 250));
    if (i % 9 == 8) special = Null();
    Variant agentNo = Long(agent);
    if (i % 23 == 1) agentNo = Long(-3);
    if (i % 23 == 2) agentNo = Null();
    Variant hp = Variant(i % 3 != 0);
    if (i % 29 == 7) hp = Null();
    const std::string built = (i % 15 == 14)   ? ""
                              : (i % 15 == 13) ? "2005/00"
                                               : std::to_string(1985 + i % 30) + "/0" + std::to_string(1 + i % 9);

    properties.Add({
        {"物件分類", noClass ? Null() : Short(classification)},
        {"物件番号", Long(number)},
        {"物件コード", Text(i % 6 == 5 ? " K" + std::to_string(number) + " " : "K" + std::to_string(number))},
        {"種別", Short(kind)},
        {"種目", Text(std::string(kKindItems[static_cast<std::size_t>(kind)]))},
        {"沿線番号", lineNo},
        {"沿線表示番号", Long(st.line)},
        {"沿線", Text(st.lineName)},
        {"駅番号", Long(st.station)},
        {"駅表示番号", Long(st.station)},
        {"駅名", Text(st.name)},
        {"バス", bus},
        {"徒歩", walk},
        {"車", i % 4 == 0 ? Short(10) : Null()},
        {"価格", Variant(1480.0 + (i * 37) % 6000)},
        {"消費税", Text("税込")},
        {"管理費", Long(kind == 1 ? 12000 + i * 10 : 0)},
        {"修繕積立費", Long(kind == 1 ? 8000 : 0)},
        {"坪単価", Variant(kind == 2 ? 120.5 + i : 0.0)},
        {"現状・予想", Text(kind == 3 ? "賃貸中" : "空室")},
        {"利回り", i % 10 == 7 ? Null() : Variant(kind == 3 ? 5.0 + (i % 7) * 0.5 : 0.0)},
        {"年間収入", Variant(kind == 3 ? 240.0 + i : 0.0)},
        {"物件名", Text(i % 8 == 7 ? " " + name + " " : name)},
        {"物件名フリガナ", Text("ブッケン" + std::to_string(number))},
        {"号室", Text(kind == 1 ? std::to_string(101 + i % 9) : "")},
        {"間取番号", Long(1 + i % 10)},
        {"部屋数", Short(1 + i % 4)},
        {"間取", Text(std::string(kPlans[static_cast<std::size_t>(i % 6)]))},
        {"地番", i % 5 == 4 ? Null() : Text(std::to_string(100 + i) + "-" + std::to_string(1 + i % 9))},
        {"郵便番号", Text("150-00" + std::to_string(10 + i % 90))},
        {"住所1", Text(i % 6 == 0 ? " " + town + std::to_string(1 + i % 5) + "-" + std::to_string(i) + " "
                                    : town + std::to_string(1 + i % 5) + "-" + std::to_string(i))},
        {"住所2", Text(kind == 1 ? name + " " + std::to_string(101 + i % 9) + "号室" : "")},
        {"和暦築年月", Text(built.empty() ? "" : "平成" + std::to_string(1 + i % 25) + "年")},
        {"西暦築年月", Text(built)},
        {"引渡時期", Text("相談")},
        {"現況", Text(i % 2 ? "空家" : "居住中")},
        {"地上階", Short(kind == 1 ? 10 : 2)},
        {"階建", Short(kind == 1 ? 10 : 2)},
        {"駐車場", Text(kind == 0 ? "有" : "無")},
        {"駐車場月額", Long(kind == 1 ? 15000 : 0)},
        {"方向", Text(std::string(kDirections[static_cast<std::size_t>(i % 4)]))},
        {"元付業者No", agentNo},
        {"客付業者No", Long(i % 4 == 0 ? 0 : 1 + (i + 3) % agentCount_)},
        {"土地面積", Variant(kind == 1 ? 0.0 : 80.0 + i)},
        {"建物面積", Variant(kind == 2 ? 0.0 : 60.0 + i % 40)},
        {"建ぺい率1", Variant(60.0)},
        {"容積率1", Variant(200.0)},
        {"用途地域1", Text("第一種住居地域")},
        {"地目", Text("宅地")},
        {"建物構造", Text(kind == 1 ? "RC" : "木造")},
        {"都市計画", Text("市街化区域")},
        {"土地権利", Text("所有権")},
        {"棟総戸数", Short(kind == 1 ? 40 : 0)},
        {"HP公開", hp},
        {"広告可", Variant(true)},
        {"登録日", Text("2013/0" + std::to_string(1 + i % 9) + "/1" + std::to_string(i % 10))},
        {"レインズ番号", Text("1000" + std::to_string(number))},
        {"確認日", Text("2014/03/31")},
        {"特色", Text("南向き・角地")},
        {"特色コード", feature},
        {"特選コード", special},
        {"小学校区", Text(i % 5 == 0 ? " 神宮前小 " : "神宮前小")},
        {"中学校区", Text("原宿外苑中")},
        {"取引態様", Text("媒介")},
        {"担当者", Text("佐藤")},
        {"手数料", Text("3%+6万円")},
        {"メモ", Text(i % 4 == 0 ? "内見可\r\n鍵は現地" : "")},
        {"バス停種別", Text(i % 7 == 3 ? "バス便" : "")},
        {"バス停時間", i % 7 == 3 ? Short(-1) : Null()},
        {"沿線番号2", Long(st2.line)},
        {"沿線2", Text(st2.lineName)},
        {"駅番号2", i % 21 == 20 ? Long(-2) : Long(st2.station)},
        {"駅名2", Text(st2.name)},
        {"徒歩2", Short(random_.Between(5, 25))},
        {"バス2", Short(i % 6 == 2 ? -1 : 0)},
        {"特記事項", Text("")},
        {"備考", Text(" 備考" + std::to_string(number) + " ")},
        {"Webコメント", Text("駅近の" + std::string(kKindItems[static_cast<std::size_t>(kind)]) + "です。")},
        {"公開オプション", Short(i % 4)},
        {"区分", Text(kind == 3 ? "投資" : "居住用")},
        {"接道状況", Text(kind == 1 ? "" : "一方")},
        {"オーナーNo", Long(4 * (1 + i % (agentCount_ / 4)))},
        {"自社", Variant(i % 2 == 0)},
        {"編集日", i % 8 == 3 ? Null() : Day(2014, 1 + i % 12, 1 + i % 28, 9 + i % 8, i % 60)},
        {"評価点", Short(i % 101)},
        {"物件担当者", Text("佐藤")},
        {"確認予定日", i % 3 == 0 ? Day(2014, 4, 1 + i % 28) : Null()},
        {"地勢", Text(i % 6 == 1 ? " 平坦 " : "平坦")},
        {"最寄施設距離", Long(100 + i * 10)},
        {"小学校距離", Long(300 + i)},
        {"中学校距離", Long(800 + i)},
        {"間取予備", Text(i % 6 == 0 ? "" : "S付")},
    });
    WritePictures(pictures, number, kind, noClass ? -1 : classification, i);
}

void PropertySamples::WriteRoads(TableWriter& roads, int number, int i) {
    const int kind = i % 5;
    if (kind == 1) return;  // flats have no road rows
    const int count = 1 + i % 3;
    for (int order = 1; order <= count; ++order) {
        roads.Add({{"物件番号", Long(number)},
                   {"表示順", Short(order)},
                   {"種別", Text(std::string(kRoadKinds[static_cast<std::size_t>((i + order) % 5)]))},
                   {"位置指定", Text(order == 2 ? "有" : "")},
                   {"方向", Text(std::string(kDirections[static_cast<std::size_t>((i + order) % 4)]))},
                   {"幅員", Variant(4.0 + order)},
                   {"接面", Variant(6.5 + i % 5)}});
    }
    // Rows that hold nothing: dropped by the conversion, unless a width or a direction is given.
    if (i % 4 == 0) roads.Add({{"物件番号", Long(number)}, {"表示順", Short(count + 1)}, {"種別", Text("")},
                               {"位置指定", Text("")}, {"方向", Text("")}, {"幅員", Variant(0.0)}, {"接面", Variant(0.0)}});
    if (i % 8 == 2) roads.Add({{"物件番号", Long(number)}, {"表示順", Short(count + 1)}, {"種別", Null()},
                               {"位置指定", Null()}, {"方向", Null()}, {"幅員", Null()}, {"接面", Null()}});
    if (i % 8 == 6) roads.Add({{"物件番号", Long(number)}, {"表示順", Short(count + 1)}, {"種別", Text("")},
                               {"位置指定", Text("")}, {"方向", Text("")}, {"幅員", Variant(4.0)}, {"接面", Variant(0.0)}});
    if (i % 8 == 3) roads.Add({{"物件番号", Long(number)}, {"表示順", Short(count + 1)}, {"種別", Null()},
                               {"位置指定", Null()}, {"方向", Text("南")}, {"幅員", Null()}, {"接面", Null()}});
}

void PropertySamples::WriteCosts(TableWriter& costs, int number, int i) {
    const int count = i % 4;
    for (int order = 1; order <= count; ++order) {
        std::string name(kCosts[static_cast<std::size_t>(order - 1)]);
        costs.Add({{"物件番号", Long(number)},
                   {"表示順", Short(order)},
                   {"諸費用名", Text(order == 2 && i % 3 == 0 ? " " + name + " " : name)},
                   {"諸費用額", order == 3 && i % 2 ? Null() : Variant(10000.0 * order)}});
    }
    if (i % 5 == 0) costs.Add({{"物件番号", Long(number)}, {"表示順", Short(count + 1)}, {"諸費用名", Text("")},
                               {"諸費用額", Variant(-1.0)}});
    if (i % 5 == 1) costs.Add({{"物件番号", Long(number)}, {"表示順", Short(count + 1)}, {"諸費用名", Text("")},
                               {"諸費用額", Variant(0.0)}});
}

void PropertySamples::WritePictures(TableWriter& pictures, int number, int kind, int classification, int i) {
    struct Row {
        int kind, order;
    };
    std::vector<Row> rows;
    if (i % 3 != 2) rows.push_back({0, 1});                 // 原紙
    rows.push_back({1, 1});                                 // 間取 1
    if (i % 4 == 0) rows.push_back({1, 2});
    if (i % 10 == 3) rows.push_back({1, 3});
    const int photos = 1 + i % 7;
    for (int order = 1; order <= photos; ++order) rows.push_back({2, order});
    if (i % 11 == 6) rows.push_back({2, 21});               // beyond the last photo slot
    if (i % 5 == 2) rows.push_back({3, 1});                 // 図面
    if (i % 6 == 3) rows.push_back({4, 1});                 // 地図
    if (i % 9 == 5) rows.push_back({5, 1});                 // 動画
    if (i == 6) rows.push_back({6, 1});                     // a kind the image code cannot place

    for (const auto& r : rows) {
        const bool fixedPlace = r.kind == 0 || r.kind == 3 || r.kind == 4;
        const int published = fixedPlace ? 0 : ((i + r.order) % 3 != 0 ? 1 : 0);
        const int member = published && (i + r.order) % 5 == 0 ? 1 : 0;
        pictures.Add({{"物件番号", Long(number)},
                      {"種類", Short(r.kind)},
                      {"表示順", Short(r.order)},
                      {"公開", Short(r.kind == 2 && r.order == 2 && i % 7 == 1 ? 5 : published)},
                      {"画像公開", Short(member)},
                      {"コメント", Text(r.kind == 2 ? "外観" + std::to_string(r.order) : "")},
                      {"簡易コメント", Text("")}});
        if (r.kind <= 5) pictures_.push_back({number, Letter(kind), classification, r.kind, r.order, published, member});
    }
    // A photo of order 0, which the image code places with order 4; the data folders hold no file for it.
    if (i % 12 == 7)
        pictures.Add({{"物件番号", Long(number)}, {"種類", Short(2)}, {"表示順", Short(0)}, {"公開", Short(1)},
                      {"画像公開", Short(0)}, {"コメント", Text("")}, {"簡易コメント", Text("")}});
    if (i % 5 == 2) drawings_.emplace_back(number, Letter(kind));
}

void PropertySamples::WriteHistories() {
    TableWriter map(db_.Db(), "緯度経度マスタ"), prices(db_.Db(), "価格履歴マスタ");
    TableWriter classes(db_.Db(), "物件分類変更履歴"), points(db_.Db(), "評価点マスタ");
    TableWriter recommend(db_.Db(), "お勧め一覧"), deleted(db_.Db(), "物件削除履歴");
    for (int i = 0; i < propertyCount_; ++i) {
        const int number = kFirstProperty + i;
        if (i % 2 == 0)
            map.Add({{"物件ID", Long(number)}, {"緯度", Variant(35.65 + i * 0.001)}, {"経度", Variant(139.70 + i * 0.001)},
                     {"GoogleMap公開", Variant(i % 4 == 0)}, {"会員公開", Variant(i % 8 == 2)}});
        if (i % 3 == 0)
            prices.Add({{"物件No", Long(number)}, {"変更日", Day(2014, 1 + i % 12, 10)}, {"旧価格", Variant(3000.0)},
                        {"新価格", Variant(2980.0)}});
        if (i % 4 != 0)
            classes.Add({{"物件番号", Long(number)}, {"変更日", Day(2014, 2, 1 + i % 28)}, {"旧分類", Short(0)},
                         {"新分類", Short(i % 4)}});
        if (i % 5 == 0) points.Add({{"物件番号", Long(number)}, {"評価点", Short(50 + i % 50)}});
        if (i % 10 == 0) recommend.Add({{"物件番号", Long(number)}, {"表示順", Short(i / 10 + 1)}, {"コメント", Text("おすすめ")}});
    }
    map.Add({{"物件ID", Long(0)}, {"GoogleMap公開", Variant(true)}});  // a position without property
    for (int k = 0; k < 2 * size_; ++k)
        deleted.Add({{"物件番号", Long(900 + k)}, {"物件コード", Text("K" + std::to_string(900 + k))},
                     {"物件名", Text("削除済み物件" + std::to_string(k))}, {"削除日", Day(2012, 12, 1 + k % 28)}});
}

void PropertySamples::WriteBuildings() {
    TableWriter buildings(db_.Db(), "棟マスタ"), members(db_.Db(), "棟物件"), gone(db_.Db(), "棟削除履歴");
    for (int b = 1; b <= buildingCount_; ++b) {
        // Every size has a negative and a missing line, and a bus time of -1 and a missing one.
        buildings.Add({{"棟番号", Long(b)},
                       {"種別", Short(1)},
                       {"種目", Text("マンション")},
                       {"沿線番号", b % 3 == 2 ? Long(-5) : b % 3 == 0 ? Null() : Long(1)},
                       {"沿線", Text("JR山手線")},
                       {"駅番号", Long(1 + b % 7)},
                       {"バス", b % 3 == 1 ? Short(-1) : b % 3 == 2 ? Null() : Short(0)},
                       {"徒歩", Short(5 + b % 10)},
                       {"棟物件名", Text("パークハウス" + std::to_string(b) + "番館")},
                       {"住所1", Text(b % 2 ? " 東京都渋谷区神宮前" + std::to_string(b) + " " : "東京都渋谷区神宮前")},
                       {"階建", Short(8 + b % 10)},
                       {"棟総戸数", Short(30 + b)},
                       {"HP公開", Variant(b % 2 == 0)},
                       {"写真1", Text("m" + std::to_string(b) + "t1.jpg")},
                       {"登録日", Text("2013/05/01")},
                       {"更新日時", Day(2014, 3, 1 + b % 28, 12)},
                       {"区分", Text("分譲")},
                       {"メモ", Text("管理良好")}});
        // Flats (kind 1) of this building, in display order; one order left empty.
        int order = 0;
        for (int i = 1 + (b - 1) * 5; i < propertyCount_ && order < 3; i += 5, ++order) {
            members.Add({{"棟番号", Long(b)}, {"物件番号", Long(kFirstProperty + i)},
                         {"表示順位", order == 1 && b % 2 ? Null() : Short(order + 1)}});
        }
    }
    gone.Add({{"棟番号", Long(buildingCount_ + 1)}, {"棟物件名", Text("旧棟")}, {"削除日", Day(2013, 8, 8)}});
}

}  // namespace installgen
