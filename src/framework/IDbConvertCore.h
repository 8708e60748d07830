#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class cGroupItems;
class cProcessProgress;
namespace jet {
class Database;
}

// Where a table converter runs: in the master-data part, in the master-data part of the
// multi-shop edition only, or in the mail part on the mail databases.
enum class TableScope { Master, MultiShop, Mail };

class IDbConvertCore;
// The converter of an entry of the table list below, called with the entry's key.
struct TableConverter {
    TableScope scope;
    std::function<bool(IDbConvertCore&, const std::string& key)> run;
};
// The converter of a key of the table list; nullptr for a key without one.
const TableConverter* FindTableConverter(const std::string& key);

// The fixed table list in processing order, the one source of the list text, of the table
// converters of the database conversion core and of the orchestrator's dispatch.
//   CONVERTER(key, member, scope): the entry is converted by member(), which answers True or False
//   POSTAL(key): the entry is converted by Do郵便番号(key)
//   NONE(key): the entry has no converter
#define VN_TABLE_LIST(CONVERTER, POSTAL, NONE)                                  \
    CONVERTER("共通定義マスタ", Do共通定義, Master)                             \
    CONVERTER("B_種別マスタ", Do種別, Master)                                   \
    CONVERTER("特選マスタ", Do特選, Master)                                     \
    CONVERTER("特色マスタ", Do特色, Master)                                     \
    CONVERTER("エリアマスタ", Doエリア, Master)                                 \
    CONVERTER("沿線マスタ", Do沿線, Master)                                     \
    CONVERTER("駅名マスタ", Do駅名, Master)                                     \
    CONVERTER("エリア駅", Doエリア駅, Master)                                   \
    CONVERTER("B_間取マスタ", Do間取, Master)                                   \
    CONVERTER("検索条件マスタ", Do検索条件, Master)                             \
    CONVERTER("検索条件グループマスタ", Do検索条件グループマスタ, Master)       \
    CONVERTER("固定キーマスタ", Do固定キー, Master)                             \
    CONVERTER("アクションマスタ", Doアクション, Master)                         \
    CONVERTER("ルールマスタ", Doルール, Master)                                 \
    CONVERTER("ランクマスタ", Doランク, Master)                                 \
    CONVERTER("B_物件", Do物件, Master)                                         \
    CONVERTER("B_物件接道", Do物件接道, Master)                                 \
    CONVERTER("諸費用マスタ", Do諸費用, Master)                                 \
    CONVERTER("価格履歴マスタ", Do価格履歴, Master)                             \
    CONVERTER("物件分類変更履歴", Do物件分類履歴, Master)                       \
    CONVERTER("顧客マスタ", Do顧客, Master)                                     \
    CONVERTER("B_顧客希望管理", Do顧客希望, Master)                             \
    CONVERTER("移行履歴", Do移行履歴, Master)                                   \
    CONVERTER("送信済みリスト", Do送信済み, Master)                             \
    CONVERTER("スケジュールマスタ", Doスケジュール, Master)                     \
    CONVERTER("スケジュール管理", Doスケジュール管理, Master)                   \
    CONVERTER("接客状況マスタ", Do接客状況, Master)                             \
    CONVERTER("帯送信用雛型説明マスタ", Do帯送信用雛型説明, Master)             \
    CONVERTER("業者マスタ", Do業者, Master)                                     \
    CONVERTER("口座番号マスタ", Do口座番号, Master)                             \
    CONVERTER("データパスマスタ", Doデータパスマスタ, Master)                   \
    CONVERTER("客付ダウンロードマスタ", Do客付ダウンロードマスタ, Master)       \
    CONVERTER("業者FAXリスト", Do業者FAX, Master)                               \
    CONVERTER("一覧表マスタ", Do一覧表, Master)                                 \
    CONVERTER("履歴マスタ", Do印刷タイトル履歴, Master)                         \
    CONVERTER("図面マスタ", Do図面, Master)                                     \
    CONVERTER("評価条件マスタ", Do評価, Master)                                 \
    CONVERTER("評価点マスタ", Do評価点, Master)                                 \
    CONVERTER("駅別一覧表示マスタ", DoHP駅別, Master)                           \
    CONVERTER("詳細画面表示マスタ", DoHP詳細, Master)                           \
    CONVERTER("HP追加タグマスタ", DoHPタグ, Master)                             \
    CONVERTER("雛形署名マスタ", Do雛型署名, Master)                             \
    CONVERTER("雛形説明マスタ", Do雛形説明, Master)                             \
    CONVERTER("重複処理マスタ", Do重複項目, Master)                             \
    CONVERTER("緯度経度マスタ", Do緯度経度, Master)                             \
    CONVERTER("オプション機能マスタ", Doオプション機能, Master)                 \
    POSTAL("郵便番号")                                                          \
    POSTAL("郵便番号_顧客")                                                     \
    CONVERTER("物件削除履歴", Do物件削除履歴, Master)                           \
    CONVERTER("Category", DoCategory, Master)                                   \
    CONVERTER("Recommend", DoRecommend, Master)                                 \
    CONVERTER("Trait", DoTrait, Master)                                         \
    CONVERTER("SearchConditions", DoSearchConditions, Master)                   \
    CONVERTER("SearchSet", DoSearchSet, Master)                                 \
    CONVERTER("ルールシナリオマスタ", Doルールシナリオ, Master)                 \
    CONVERTER("ステップ認証マスタ", Doステップ認証, Master)                     \
    CONVERTER("ステップメール区分マスタ", Doステップメール区分マスタ, Master)   \
    CONVERTER("シナリオマスタ", Doシナリオ, Master)                             \
    NONE("シナリオ区分マスタ")                                                  \
    CONVERTER("ステップマスタ", Doステップ, Master)                             \
    CONVERTER("ステップ原稿マスタ", Doステップ原稿, Master)                     \
    CONVERTER("配信顧客リスト", Do配信顧客, Master)                             \
    CONVERTER("配信予定リスト", Do配信予定, Master)                             \
    CONVERTER("配信履歴リスト", Do配信履歴, Master)                             \
    CONVERTER("管理者マスタ", Do管理者, Master)                                 \
    CONVERTER("画像マスタ", Do画像マスタ, Master)                               \
    CONVERTER("VPN共通定義マスタ", DoVPN共通定義, MultiShop)                    \
    CONVERTER("VPN管理者マスタ", DoVPN管理者, MultiShop)                        \
    CONVERTER("VPNマスタ", DoVPNマスタ, MultiShop)                              \
    CONVERTER("棟マスタ", Do棟マスタ, Master)                                   \
    CONVERTER("棟物件", Do棟物件, Master)                                       \
    CONVERTER("棟削除履歴", Do棟削除履歴, Master)                               \
    CONVERTER("お勧め一覧", Doお勧め一覧, Master)                               \
    CONVERTER("メールアカウントマスタ", Doメールアカウント, Mail)               \
    CONVERTER("メールフォルダ", Doメールフォルダ, Mail)                         \
    CONVERTER("メッセージIDマスタ", DoメールID, Mail)                           \
    CONVERTER("仕訳マスタ", Do仕訳ルール, Mail)                                 \
    CONVERTER("迷惑メールマスタ", Do迷惑メール, Mail)                           \
    CONVERTER("DL禁止マスタ", DoDL禁止, Mail)

// The database conversion core as the orchestrator drives it: the run's inputs, one converter
// per table entry and the two fixes that follow the master-data tables. A converter answers
// True or False after trapping its own errors; it raises error 17 when the edition code is 0.
class IDbConvertCore {
public:
    virtual ~IDbConvertCore() = default;

    // The databases belong to the run's connections; the core only refers to them.
    virtual void OldDatabase(jet::Database* db) = 0;
    virtual void NewDatabase(jet::Database* db) = 0;
    virtual void OldMailDatabase(jet::Database* db) = 0;
    virtual void NewMailDatabase(jet::Database* db) = 0;
    virtual void ConvertDatabase(jet::Database* db) = 0;
    virtual void ProcessProgress(std::shared_ptr<cProcessProgress> progress) = 0;
    virtual void OldApplicationFiles(std::shared_ptr<cGroupItems> inventory) = 0;
    virtual void OldApplicationPath(const std::string& folder) = 0;
    virtual void ConvertEdition(std::int32_t edition) = 0;
    virtual void Abort(bool abort) = 0;

#define VN_DECLARE_CONVERTER(key, member, scope) virtual bool member() = 0;
#define VN_DECLARE_NOTHING(key)
    VN_TABLE_LIST(VN_DECLARE_CONVERTER, VN_DECLARE_NOTHING, VN_DECLARE_NOTHING)
#undef VN_DECLARE_CONVERTER
#undef VN_DECLARE_NOTHING
    virtual bool Do郵便番号(const std::string& table) = 0;

    virtual void Change_緯度経度() = 0;
    virtual void Change_画像マスタ() = 0;
};
