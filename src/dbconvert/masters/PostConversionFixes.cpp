// The fixes after the master-data tables: the publication flags of map positions and pictures
// follow each property's publication option (2: shown to members, 3: hidden), in both property
// tables of the new main database.
#include <array>

#include "dbconvert/masters/cB13DbConvertCore.h"
#include "platform/jet/Database.h"
#include "support/cLogger2.h"

namespace {

constexpr std::array<std::string_view, 2> PropertyTables = {"B_取扱物件", "B_不要物件"};

// UPDATE <properties> INNER JOIN <target> ON <properties>.物件番号=<target>.<key> SET ... WHERE
// <properties>.公開オプション=<option> AND ...: built from fixed pieces only.
std::string JoinedUpdate(std::string_view properties, std::string_view target, std::string_view key,
                         std::string_view set, int option, std::string_view condition) {
    const std::string p(properties);
    const std::string t(target);
    return "UPDATE " + p + " INNER JOIN " + t + " ON " + p + ".物件番号=" + t + "." + std::string(key) + " SET " +
           std::string(set) + " WHERE " + p + ".公開オプション=" + std::to_string(option) + " AND " +
           std::string(condition);
}

}  // namespace

void cB13DbConvertCore::RunFix(std::string_view member, std::string_view subject, const std::vector<std::string>& statements) {
    const std::int32_t total = static_cast<std::int32_t>(statements.size());
    Trapped(member, "コンバート中 → " + std::string(subject), [&] {
        std::int32_t done = 0;
        for (const std::string& statement : statements) {
            // Without the fail-on-error option: rows that cannot be written are passed over.
            NewDb().Execute(statement);
            ++done;
            UpdateSecondary(done, total);
            ShowDescription(ProgressCountText(total, done));
        }
        cLogger2::Instance().InfoOut(std::string(subject) + " - count:" + std::to_string(done));
        return true;
    });
}

void cB13DbConvertCore::Change_緯度経度() {
    std::vector<std::string> statements;
    for (std::string_view properties : PropertyTables)
        statements.push_back(JoinedUpdate(properties, "緯度経度マスタ", "物件ID", "緯度経度マスタ.会員公開=TRUE", 2,
                                          "緯度経度マスタ.物件ID>0 AND 緯度経度マスタ.会員公開=FALSE"));
    for (std::string_view properties : PropertyTables)
        statements.push_back(JoinedUpdate(properties, "緯度経度マスタ", "物件ID", "緯度経度マスタ.会員公開=FALSE", 3,
                                          "緯度経度マスタ.物件ID>0 AND  緯度経度マスタ.会員公開=TRUE"));
    RunFix("Change_緯度経度", "緯度経度マスタデータチェック", statements);
}

void cB13DbConvertCore::Change_画像マスタ() {
    // Kinds 1, 2 and 5 are the pictures whose publication the option governs.
    constexpr std::string_view kinds = "(画像マスタ.種類=1 OR 画像マスタ.種類=2 OR 画像マスタ.種類=5)";
    std::vector<std::string> statements;
    for (std::string_view properties : PropertyTables)
        statements.push_back(JoinedUpdate(properties, "画像マスタ", "物件番号", "画像マスタ.画像公開=1", 2,
                                          "画像マスタ.物件番号>0 AND " + std::string(kinds) + " AND 画像マスタ.画像公開=0"));
    for (std::string_view properties : PropertyTables)
        statements.push_back(JoinedUpdate(properties, "画像マスタ", "物件番号", "画像マスタ.公開=0,画像マスタ.画像公開=0", 3,
                                          "画像マスタ.物件番号>0 AND " + std::string(kinds) +
                                              " AND (画像マスタ.公開=1 OR 画像マスタ.画像公開=1)"));
    RunFix("Change_画像マスタ", "画像マスタデータチェック", statements);
}
