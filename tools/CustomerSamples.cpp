/*
 * Fills a sample old-version database with customers and the tables that refer to them. Row counts
 * grow with size_, and each row's values vary by its number modulo small integers, so nulls, space
 * padding, embedded CR LF and dangling references turn up at predictable rows. Write is the entry
 * point. It gives each member suffix its own tables shaped like the base ones through CreateLike,
 * then fills every table with a TableWriter or a parameterised insert. Property, building and
 * agent numbers come from the PropertySamples passed in, and the next-number row at the end is
 * derived from the same counts.
 */
#include "CustomerSamples.h"

#include <array>
#include <string_view>

#include "SampleValues.h"
#include "TableWriter.h"

namespace installgen {

using vb::Variant;
using namespace values;

namespace {

constexpr std::array<std::string_view, 8> kFamilyNames = {"山田", "佐藤", "鈴木", "高橋", "田中", "伊藤", "渡辺", "中村"};
constexpr std::array<std::string_view, 6> kGivenNames = {"太郎", "花子", "一郎", "恵子", "健", "由美"};
constexpr std::array<std::string_view, 4> kJobs = {"会社員", "公務員", "自営業", "医師"};
// Indexed by n % 4 like kJobs, so each workplace always goes with the same job.
constexpr std::array<std::string_view, 4> kWorkplaces = {"渋谷商事", "新宿電機", "目黒製作所", "世田谷銀行"};

// Share of a member table in the customers of the base table.
int MemberCount(int size, const std::string& suffix) {
    // The base table gets 30 customers per size unit, suffix 1 gets 10, and any other suffix gets
    // 5. With size 2 that is 60, 20 and 10.
    if (suffix.empty()) return 30 * size;
    return suffix == "1" ? 10 * size : 5 * size;
}

// Family and given names cycle by n % 8 and n % 6, so a full name repeats every 24 customers. For
// example, n = 9 takes the second family name and the fourth given name.
std::string CustomerName(int n) {
    return std::string(kFamilyNames[static_cast<std::size_t>(n % 8)]) + " " +
           std::string(kGivenNames[static_cast<std::size_t>(n % 6)]);
}

std::string Code(char prefix, int n) {
    std::string digits = std::to_string(n);
    // Zero-pads the number to five digits after the prefix. Code('C', 42) is C00042, while a
    // number of six or more digits is kept whole, as in C123456.
    return std::string(1, prefix) + std::string(digits.size() < 5 ? 5 - digits.size() : 0, '0') + digits;
}

}  // namespace

CustomerSamples::CustomerSamples(DatabaseBuilder& db, int size, const PropertySamples& properties,
                                 std::int64_t historyBytes)
    : db_(db), size_(size), properties_(properties), historyBytes_(historyBytes) {}

const std::vector<std::string>& CustomerSamples::MemberSuffixes() {
    // The empty suffix stands for the base tables, which Write fills without creating. The other
    // suffixes get tables created like the base ones.
    static const std::vector<std::string> suffixes = {"", "1", "3"};
    return suffixes;
}

int CustomerSamples::CustomerCount(const std::string& suffix) const { return MemberCount(size_, suffix); }

void CustomerSamples::Write() {
    for (const auto& suffix : MemberSuffixes()) {
        // Only suffixed tables are created, each from the layout of its base table.
        if (!suffix.empty()) {
            db_.CreateLike("顧客マスタ", "顧客マスタ" + suffix);
            db_.CreateLike("B_顧客希望管理", "B_顧客希望管理" + suffix);
            db_.CreateLike("送信済みリスト", "送信済みリスト" + suffix);
        }
        const int count = CustomerCount(suffix);
        // Only the base table gets the service-history budget. Member tables pass 0, so their
        // histories hold just the opening line.
        WriteCustomers("顧客マスタ" + suffix, count, 1, suffix.empty() ? historyBytes_ : 0);
        WriteWishes("B_顧客希望管理" + suffix, count);
        WriteSentList("送信済みリスト" + suffix, count);
    }
    // A kept copy whose name only begins like the family.
    db_.CreateLike("顧客マスタ", "顧客マスタ_bak");
    // Three extra customers numbered from 9001, in a table whose name shares the base table's
    // prefix.
    WriteCustomers("顧客マスタ_bak", 3, 9001);

    // Schedules get 10 rows per size unit in the base table, 5 per unit with suffix 1, and a fixed
    // 3 with suffix 2. Suffix 2 is not among MemberSuffixes.
    for (const auto& [suffix, count] : {std::pair<std::string, int>{"", 10 * size_}, {"1", 5 * size_}, {"2", 3}}) {
        if (!suffix.empty()) db_.CreateLike("スケジュールマスタ", "スケジュールマスタ" + suffix);
        WriteSchedules("スケジュールマスタ" + suffix, count);
    }
    WriteSignatures("雛形署名マスタ", 3);
    db_.CreateLike("雛形署名マスタ", "雛形署名マスタ1");
    WriteSignatures("雛形署名マスタ1", 2);
    WriteDeliveries();
    WriteDatedTables();
    WriteWorkTables();
    // The next numbers are computed from the same counts used above, not read back from the
    // tables.
    WriteNextNumbers();
}

namespace {

// A customer's service history: a line per visit, about `bytes` long.
std::string History(int n, std::int64_t bytes) {
    // Opens with a visit count of n % 5 and appends one visit line at a time until the text
    // reaches bytes, so it ends at most one line past. With bytes of 0 only the opening line
    // remains. Visit 7 gives the date 2012/08/17.
    std::string history = "来店:" + std::to_string(n % 5) + "回";
    for (int visit = 1; static_cast<std::int64_t>(history.size()) < bytes; ++visit)
        history += "\r\n20" + std::to_string(10 + visit % 5) + "/0" + std::to_string(1 + visit % 9) + "/1" +
                   std::to_string(visit % 10) + " 来店 " + std::to_string(visit) + "回目 案内済み・資料送付";
    return history;
}

}  // namespace

// historyBytes is split evenly, each customer's history getting historyBytes / count. The division
// happens only inside the loop, so a count of 0 never divides.
void CustomerSamples::WriteCustomers(const std::string& table, int count, int firstNumber, std::int64_t historyBytes) {
    TableWriter customers(db_.Db(), table);
    for (int i = 0; i < count; ++i) {
        const int n = firstNumber + i;
        const std::string name = CustomerName(n);
        Variant nameValue = Text(name);
        // Customer 2 gets a name with padding and an embedded CR LF, and customer 5 gets a null
        // name.
        if (n == 2) nameValue = Text(" 山田\r\n太郎 ");
        if (n == 5) nameValue = Null();
        const std::string mail = "cust" + std::to_string(n) + "@example.jp";
        // Each oddity appears at fixed rows. The code is null when n % 9 == 4 (n = 4, 13, …) and
        // space-padded when n % 6 == 1. The mail address gains a trailing CR LF when n % 7 == 3.
        // Yearly income is null when n % 11 == 3. A contracted property is set only when n % 10 ==
        // 0.
        customers.Add({
            {"顧客種別", Short(n % 3)},
            {"顧客番号", Long(n)},
            {"顧客コード", n % 9 == 4 ? Null() : Text(n % 6 == 1 ? " " + Code('C', n) + " " : Code('C', n))},
            {"即購入", Variant(n % 4 == 0)},
            {"購入年月", Text("2014/0" + std::to_string(1 + n % 9))},
            {"登録日", Text("2013/" + std::to_string(10 + n % 3) + "/0" + std::to_string(1 + n % 9))},
            {"氏名", nameValue},
            {"性別", Text(n % 2 ? "男" : "女")},
            {"年齢", Short(25 + n % 40)},
            {"人員", Short(1 + n % 5)},
            {"ランク", Text(n % 3 == 0 ? "A" : "B")},
            {"氏名フリガナ", Text("ヤマダ タロウ")},
            {"Email", Text(n % 7 == 3 ? mail + "\r\n" : mail)},
            {"Email2", Text(n % 5 == 0 ? "sub" + std::to_string(n) + "@example.jp" : "")},
            {"Tel", Text("03-3333-" + std::to_string(1000 + n))},
            {"携帯電話", Text("080-1111-" + std::to_string(1000 + n))},
            {"携帯送信", Variant(n % 2 == 0)},
            {"携帯Email", Text("m" + std::to_string(n) + "@docomo.example.jp")},
            {"職業", Text(std::string(kJobs[static_cast<std::size_t>(n % 4)]))},
            {"勤務先", Text(n % 4 == 1 ? " " + std::string(kWorkplaces[static_cast<std::size_t>(n % 4)]) + " "
                                       : std::string(kWorkplaces[static_cast<std::size_t>(n % 4)]))},
            {"年収", n % 11 == 3 ? Null() : Long(400 + n * 10)},
            {"頭金", Long(100 * (n % 10))},
            {"来店", Text(n % 2 ? "有" : "無")},
            {"購入理由", Text("住み替え")},
            {"郵便番号", Text("150-0001")},
            {"住所", Text("東京都渋谷区神宮前" + std::to_string(1 + n % 6) + "-" + std::to_string(n))},
            {"メモ", Text(n % 3 == 0 ? "駅近希望\r\n予算相談可" : "")},
            {"接客履歴", Text(History(n, historyBytes / count))},
            {"最終メール送信日", Text("2014/03/0" + std::to_string(1 + n % 9))},
            {"担当者", Text("佐藤")},
            {"Email送信", Variant(true)},
            {"成約物件番号", n % 10 == 0 ? Long(properties_.FirstProperty() + n % properties_.PropertyCount()) : Null()},
            {"生年月日", Text("19" + std::to_string(50 + n % 45) + "/04/01")},
            {"勤続年数", Short(n % 30)},
            {"家族構成", Text("夫婦+子" + std::to_string(n % 3))},
            {"編集日", n % 6 == 2 ? Null() : Day(2014, 1 + n % 12, 1 + n % 28, 10)},
            {"接客状況コード", Text(std::to_string(1 + n % 5))},
            {"接客状況", Text(" 案内済み ")},
            {"フリー1", Text("紹介")},
            {"旧住所", Text("")},
            {"部署名", Text(n % 4 == 2 ? "営業部" : "")},
            {"役職", Text(n % 7 == 0 ? "課長" : "")},
            {"携帯Email2", Text(n == 3 ? "m3b@example.jp\r\n" : "")},
            {"携帯送信2", n % 8 == 0 ? Null() : Variant(false)},
        });
    }
}

void CustomerSamples::WriteWishes(const std::string& table, int count) {
    TableWriter wishes(db_.Db(), table);
    // Two hundred zeros for the feature code in the padded-code case.
    const std::string zeros(200, '0');
    for (int n = 1; n <= count; ++n) {
        // Each customer gets n % 5 wishes, from none at n = 5, 10, … up to four at n = 4, 9, ….
        const int kinds = n % 5;
        for (int w = 1; w <= kinds; ++w) {
            // The case is picked by (n + w) % 5, so one customer's wishes spread over several
            // cases. For n = 3, wish 1 takes the default, wish 2 takes case 0 with the
            // non-criteria fields because 3 is odd, and wish 3 takes case 1.
            switch ((n + w) % 5) {
            case 0:  // holds no criterion at all: left out by the conversion
                if (n % 2 == 0) {
                    wishes.Add({{"顧客番号", Long(n)}, {"希望番号", Short(w)}, {"物件種別", Short(n % 5)}});
                    break;
                }
                // only fields that the conversion does not count as criteria: left out as well
                wishes.Add({{"顧客番号", Long(n)}, {"希望番号", Short(w)}, {"物件種別", Short(n % 5)},
                            {"沿線", Text("JR山手線")}, {"駅名min", Text("渋谷")}, {"駅名max", Text("原宿")},
                            {"徒歩min", Short(3)}, {"間取min", Text("1LDK")}, {"間取max", Text("3LDK")},
                            {"部屋数min", Short(1)}, {"部屋数max", Short(3)}});
                break;
            case 1:  // a kind of -1: left out whatever else it holds
                wishes.Add({{"顧客番号", Long(n)}, {"希望番号", Short(w)}, {"物件種別", Short(-1)},
                            {"価格min", Variant(2000.0)}});
                break;
            case 2:  // only a shorter special code: converted with the code padded
                wishes.Add({{"顧客番号", Long(n)}, {"希望番号", Short(w)}, {"物件種別", Short(0)},
                            {"特選コード", Text("0000")}, {"特色コード", Text(zeros)}});
                break;
            default:
                // The kind is null when n % 17 == 3 and otherwise equals the case value, which
                // here can only be 3 or 4. Feature codes alternate between a short code and 250
                // ones.
                wishes.Add({{"顧客番号", Long(n)},
                            {"希望番号", Short(w)},
                            {"物件種別", n % 17 == 3 ? Null() : Short((n + w) % 5)},
                            {"物件種目", Text(" 中古マンション ")},
                            {"価格min", Variant(1000.0 + 100 * n)},
                            {"価格max", Variant(5000.0 + 100 * n)},
                            {"沿線", Text("JR山手線")},
                            {"沿線番号", Long(1)},
                            {"駅名min", Text("渋谷")},
                            {"駅番号min", Long(1)},
                            {"徒歩max", Short(10 + n % 10)},
                            {"住所", Text("東京都渋谷区")},
                            {"間取番号min", Long(3)},
                            {"間取min", Text("2LDK")},
                            {"築年月min", Text(n % 4 == 0 ? "2000/04" : "")},
                            {"築年月max", Text(n % 4 == 0 ? "2010/03" : "")},
                            {"特色コード", Text(n % 3 == 0 ? "1010110001" : std::string(250, '1'))},
                            {"小学校区", Text(" 神宮前小 ")},
                            {"利回りmin", Variant(n % 6 == 0 ? 5.0 : 0.0)},
                            {"利回りmax", Variant(n % 6 == 0 ? 8.0 : 0.0)},
                            {"評価点min", Short(-1)},
                            {"現状・予想", Text(n % 6 == 0 ? "賃貸中" : "")}});
            }
        }
    }
}

void CustomerSamples::WriteSentList(const std::string& table, int count) {
    TableWriter sent(db_.Db(), table);
    const int properties = properties_.PropertyCount();
    auto row = [&](int customer, int property, int wish) {
        sent.Add({{"顧客番号", Long(customer)},
                  {"顧客コード", Text(" " + Code('C', customer))},
                  {"氏名", Text(CustomerName(customer) + " ")},
                  {"物件番号", Long(property)},
                  {"希望番号", Short(wish)},
                  {"物件種別", Short(property % 5)},
                  {"種目", Text("中古戸建")},
                  {"物件名", Text("グリーンヒル" + std::to_string(property))},
                  {"住所", Text("東京都渋谷区神宮前")},
                  {"面積", Text("80.5")},
                  {"価格", Text(" " + std::to_string(1480 + property % 6000) + "万円 ")},
                  {"業者名", Text("丸山不動産1")},
                  {"特色", Text("南向き")},
                  {"案内", property % 4 == 0 ? Null() : Variant(true)},
                  {"帯送信", Text("済")},
                  {"FAX送信", Text("")},
                  {"物件コード", Text("K" + std::to_string(property))},
                  {"成約済送信", Variant(false)},
                  {"売止め送信", Variant(property % 3 == 0)},
                  {"価格変更送信回数", property % 5 == 0 ? Null() : Short(property % 3)},
                  {"価格変更Flg", Variant(false)},
                  {"小学校区", property % 7 == 0 ? Null() : Text(" 神宮前小 ")},
                  {"西暦築年月", Text("2005/04")},
                  {"オーナー名", Text("オーナー4")},
                  {"評価点", Short(property % 100)}});
    };
    for (int n = 1; n <= count; ++n) {
        // Customer n gets n % 4 rows, with property offsets (n × 7 + k × 3) modulo the property
        // count. With 50 properties, customer 3 gets offsets 21, 24 and 27 with wish numbers 0 to
        // 2.
        for (int k = 0; k < n % 4; ++k)
            row(n, properties_.FirstProperty() + (n * 7 + k * 3) % properties, k);
    }
    row(99998, properties_.FirstProperty(), 1);  // a customer who is gone
    row(1, 99999, 1);                            // a property that is gone
}

void CustomerSamples::WriteSchedules(const std::string& table, int count) {
    TableWriter schedules(db_.Db(), table);
    for (int k = 0; k < count; ++k) {
        // Start times run from 10:00 to 17:00 by k % 8, each ending an hour later. The customer
        // numbers cycle through 1 to 30 whatever the customer count.
        schedules.Add({{"日付", Day(2014, 1 + k % 12, 1 + k % 28)},
                       {"開始時刻", Text("1" + std::to_string(k % 8) + ":00")},
                       {"終了時刻", Text("1" + std::to_string(1 + k % 8) + ":00")},
                       {"件名", Text("物件案内 " + std::to_string(k + 1))},
                       {"内容", Text("現地待ち合わせ")},
                       {"顧客番号", Long(1 + k % 30)},
                       {"物件番号", Long(properties_.FirstProperty() + k % properties_.PropertyCount())}});
    }
}

void CustomerSamples::WriteSignatures(const std::string& table, int count) {
    TableWriter signatures(db_.Db(), table);
    for (int k = 1; k <= count; ++k) {
        // Signature 1 has a title with leading spaces and is the only one with true in 規定.
        // Signature 2 has a null title. Signature 3 has null 規定 and 表示順.
        signatures.Add({{"番号", Long(k)},
                        {"タイトル", k == 2 ? Null() : Text(k == 1 ? "  店舗署名" : "担当署名" + std::to_string(k))},
                        {"件名", Text("サンプル不動産より")},
                        {"本体", Text("-----\r\nサンプル不動産\r\nTEL 03-1234-5678\r\n-----")},
                        {"切替フラグ", Short(k % 2)},
                        {"携帯フラグ", Short(0)},
                        {"規定", k == 3 ? Null() : Variant(k == 1)},
                        {"動作", Short(k % 2)},
                        {"表示順", k == 3 ? Null() : Short(k)},
                        {"動作Index", Short(0)}});
    }
}

void CustomerSamples::WriteDeliveries() {
    TableWriter customers(db_.Db(), "配信顧客リスト"), plans(db_.Db(), "配信予定リスト"),
        history(db_.Db(), "配信履歴リスト");
    // Each of the three delivery tables gets 8 rows per size unit, one row per k in each.
    const int count = 8 * size_;
    for (int k = 1; k <= count; ++k) {
        customers.Add({{"顧客番号", Long(k)},
                       {"シナリオID", Long(1 + k % 2)},
                       {"登録日時", Day(2014, 2, 1 + k % 28, 9)},
                       {"開始日時", Day(2014, 2, 2 + k % 27, 9)},
                       {"登録フラグ", Short(1)},
                       {"ルールNo", k % 3 == 0 ? Long(1) : Null()},
                       {"配信フラグ", k % 4 == 0 ? Null() : Short(1)},
                       {"削除フラグ", Variant(false)},
                       {"メモ", k % 5 == 0 ? Null() : Text("自動登録")},
                       {"分割番号", Short(0)},
                       {"更新日時", Day(2014, 3, 1)},
                       {"更新者", Text(" admin ")}});
        // The list ids follow the rows just added (the table starts empty).
        plans.Add({{"顧客リストID", Long(k)}, {"ステップID", Long(1 + k % 3)}, {"配信予定日時", Day(2014, 4, 1 + k % 28, 10)},
                   {"配信フラグ", Short(0)}, {"更新日時", Day(2014, 3, 2)}, {"更新者", Text("admin")}});
        history.Add({{"顧客リストID", Long(k)}, {"ステップID", Long(1)}, {"配信日時", Day(2014, 3, 1 + k % 28, 10)},
                     {"結果", Short(k % 7 == 0 ? 1 : 0)}, {"更新日時", Day(2014, 3, 2)}, {"更新者", Text("admin")}});
    }
}

void CustomerSamples::WriteDatedTables() {
    // Migration history keeps its ids, with gaps, as written by the old installation.
    const std::vector<int> ids = [this] {
        // Fixed ids 3, 5 and 9, then 3 × size_ ids counting by two from 12. Size 1 gives 3, 5, 9,
        // 12, 14, 16.
        std::vector<int> v = {3, 5, 9};
        for (int k = 0; k < 3 * size_; ++k) v.push_back(12 + k * 2);
        return v;
    }();
    for (std::size_t k = 0; k < ids.size(); ++k) {
        // Each INSERT names the ID explicitly, so the gaps are stored as given. The customer
        // number is the row's position plus one.
        db_.Db().Execute("INSERT INTO 移行履歴 (ID, 顧客番号, 移行日, 内容) VALUES (?, ?, ?, ?)",
                         {Long(ids[k]), Long(1 + static_cast<int>(k)), Day(2013, 6, 1 + static_cast<int>(k % 28)),
                          Text("顧客データ移行 " + std::to_string(k + 1))},
                         jet::dbFailOnError);
    }
    TableWriter downloads(db_.Db(), "客付ダウンロードマスタ"), faxes(db_.Db(), "業者FAXリスト"),
        titles(db_.Db(), "履歴マスタ");
    for (int k = 1; k <= 3 * size_; ++k) {
        // Agent numbers cycle from 1 by k % AgentCount, and the days stay within 1 to 28.
        downloads.Add({{"ID", Long(k)}, {"業者No", Long(1 + k % properties_.AgentCount())},
                       {"ダウンロード日", Day(2014, 1, k % 28 + 1)}, {"ファイル名", Text("kyakuzuke" + std::to_string(k) + ".csv")}});
        faxes.Add({{"業者No", Long(1 + k % properties_.AgentCount())}, {"FAX番号", Text("03-5555-2001")},
                   {"送信日", k % 4 == 0 ? Null() : Day(2014, 2, k % 28 + 1)}});
        titles.Add({{"種類", Short(k % 3)}, {"タイトル", Text("物件資料 " + std::to_string(k))}, {"登録日", Day(2013, 12, k % 28 + 1)}});
    }
}

void CustomerSamples::WriteWorkTables() {
    // Each work table gets one row from a temporary writer that lives only to the end of its
    // statement.
    TableWriter(db_.Db(), "削除履歴マスタ")
        .Add({{"区分", Short(1)}, {"番号", Long(950)}, {"名称", Text("作業中")}, {"削除日", Day(2014, 1, 1)}});
    TableWriter(db_.Db(), "ワークエリアマスタ").Add({{"エリア番号", Long(1)}, {"エリア名", Text("東京都渋谷区")}, {"選択", Variant(true)}});
    TableWriter(db_.Db(), "ワーク駅名マスタ").Add({{"沿線番号", Long(1)}, {"駅番号", Long(1)}, {"駅名", Text("渋谷")}});
    TableWriter(db_.Db(), "B_抜取表").Add({{"物件番号", Long(properties_.FirstProperty())}, {"表示順", Long(1)}});
    TableWriter(db_.Db(), "重複チェックリスト").Add({{"顧客番号", Long(1)}, {"重複顧客番号", Long(2)}, {"判定", Text("同一人物")}});
}

void CustomerSamples::WriteNextNumbers() {
    TableWriter(db_.Db(), "共通定義マスタ").Add({
        {"物件番号", Long(properties_.FirstProperty() + properties_.PropertyCount())},
        {"顧客番号", Long(CustomerCount("") + 1)},
        {"沿線オートNo", Long(6)},
        {"ルールNo", Long(4)},
        {"アクションNo", Long(4)},
        {"棟番号", Long(properties_.BuildingCount() + 1)},
    });
}

}  // namespace installgen
