// Step-mail series copied within and into the new main database: the series that the work
// database delivers, and the per-user copies (divisions) of the base set. Every copied category,
// scenario, manuscript and step gets the key the new database gives it, and every reference
// between them is carried over to the new keys.
#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "build_settings.h"
#include "dbconvert/masters/cB13DbConvertCore.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

namespace {

using Id = std::int32_t;

// A key or display position read as a whole number (halves to the even one); Null, and a number
// no key can be, give 0.
Id Whole(const vb::Variant& value) {
    const double whole = std::nearbyint(vb::Val(value.text()));
    return whole >= std::numeric_limits<Id>::min() && whole <= std::numeric_limits<Id>::max() ? static_cast<Id>(whole) : 0;
}

Id Largest(jet::Database& db, std::string_view query, const std::vector<vb::Variant>& parameters) {
    const std::shared_ptr<jet::Recordset> rs = db.OpenRecordset(query, parameters);
    const Id largest = rs->Eof() ? 0 : Whole(rs->Fields("最大表示順").Value());
    rs->Close();
    return largest;
}

void Write(jet::Recordset& target, jet::Recordset& source, const std::vector<cFieldRule>& fields) {
    for (const cFieldRule& rule : fields) target.Fields(rule.Target()).SetValue(rule.Value(source));
}

// The new key, given as soon as the row is begun.
Id Begin(jet::Recordset& target, std::string_view key) {
    target.AddNew();
    return target.Fields(key).Value().toLong();
}

}  // namespace

// The work database's series: its categories, one scenario per category, the manuscripts and the
// steps between them. A category the new database already holds (the stock series) takes the
// merged rows after its own.
bool cB13DbConvertCore::Doステップメールコンバート() {
    using R = cFieldRule;
    static const std::vector<cFieldRule> categoryFields = {R::Number("分類"), R::Text("区分名"), R::Number("分割番号"),
                                                           R::AsIs("更新日時"), R::Text("更新者")};
    static const std::vector<cFieldRule> scenarioFields = {
        R::AsIs("アカウントNo"),     R::Text("シナリオ名"),   R::Text("メモ"),         R::Number("配信対象"),
        R::AsIs("配信フラグ"),       R::AsIs("削除フラグ"),   R::AsIs("重複登録"),     R::AsIs("自動登録"),
        R::Number("登録アクション"), R::Text("対象SQL"),      R::Number("終了条件"),   R::Number("終了アクション"),
        R::Number("移行シナリオID"), R::Number("分割番号"),   R::AsIs("更新日時"),     R::Text("更新者")};
    static const std::vector<cFieldRule> manuscriptFields = {
        R::Number("メール対象"), R::Number("メール形式"), R::Text("タイトル"),   R::Text("件名テキスト"),
        R::Text("本文テキスト"), R::Number("分割番号"),   R::AsIs("更新日時"), R::Text("更新者")};
    static const std::vector<cFieldRule> stepFields = {
        R::Number("ステップNo"), R::Text("ステップ名"), R::AsIs("メモ"),         R::Number("携帯原稿ID"),
        R::Number("間隔"),       R::Number("間隔単位"), R::Number("配信時間"),   R::AsIs("配信フラグ"),
        R::AsIs("削除フラグ"),   R::AsIs("ループフラグ"), R::Number("ループステップNo"), R::Number("最大ループ回数"),
        R::AsIs("更新日時"),     R::Text("更新者")};

    return Convert("Doステップメールコンバート", "コンバート中 → ステップメールコンバート", [this] {
        if (!convertDb_) vb::Raise(91, Tag("Doステップメールコンバート"), "オブジェクト変数が設定されていません。(作業データベース)");
        jet::Database& work = *convertDb_;
        jet::Database& db = NewDb();
        const auto step = [this](std::int32_t done) {
            UpdateSecondary(done, 4);
            ShowDescription(ProgressCountText(4, done));
        };

        // The categories of the work database in key order, each with its key in the new database.
        struct Category {
            Id oldId, newId;
            bool existing;  // the stock series, which the new database holds already
        };
        std::vector<Category> categories;
        Id existing = 0;
        {
            const std::shared_ptr<jet::Recordset> rs = db.OpenRecordset(
                "SELECT 区分ID FROM ステップメール区分マスタ WHERE 区分名=?", {vb::Variant(build_settings::kStockSeriesCategoryName)});
            if (!rs->Eof()) existing = Whole(rs->Fields("区分ID").Value());
            rs->Close();
        }
        Id display = Largest(db, "SELECT MAX(表示順) AS 最大表示順 FROM ステップメール区分マスタ", {});
        {
            const std::shared_ptr<jet::Recordset> from = work.OpenRecordset("SELECT * FROM ステップメール区分マスタ ORDER BY 区分ID");
            const std::shared_ptr<jet::Recordset> to = db.OpenRecordset("SELECT * FROM ステップメール区分マスタ ORDER BY 区分ID");
            for (; !from->Eof(); from->MoveNext()) {
                const Id oldId = Whole(from->Fields("区分ID").Value());
                if (existing != 0 && oldId == 1) {
                    categories.push_back({oldId, existing, true});
                    continue;
                }
                const Id newId = Begin(*to, "区分ID");
                to->Fields("表示順").SetValue(++display);
                Write(*to, *from, categoryFields);
                to->Update();
                categories.push_back({oldId, newId, false});
            }
            from->Close();
            to->Close();
        }
        step(1);

        // The first scenario of each category; in the stock series after the scenarios it holds.
        std::map<Id, Id> scenarios;
        for (const Category& c : categories) {
            const Id order = c.existing ? Largest(db, "SELECT MAX(表示順) AS 最大表示順 FROM シナリオマスタ WHERE 区分ID=?",
                                                  {vb::Variant(c.newId)}) + 1
                                        : 1;
            const std::shared_ptr<jet::Recordset> from =
                work.OpenRecordset("SELECT * FROM シナリオマスタ WHERE 区分ID=?", {vb::Variant(c.oldId)});
            if (!from->Eof()) {
                const std::shared_ptr<jet::Recordset> to = db.OpenRecordset("SELECT * FROM シナリオマスタ ORDER BY シナリオID");
                scenarios[Whole(from->Fields("シナリオID").Value())] = Begin(*to, "シナリオID");
                to->Fields("区分ID").SetValue(c.newId);
                Write(*to, *from, scenarioFields);
                to->Fields("表示順").SetValue(order);
                to->Update();
                to->Close();
            }
            from->Close();
        }

        // Every manuscript; those of the first category numbered on from the largest it holds,
        // the others at position 1.
        std::map<Id, Id> manuscripts;
        for (std::size_t e = 0; e < categories.size(); ++e) {
            const Category& c = categories[e];
            Id order = c.existing ? Largest(db, "SELECT MAX(表示順) AS 最大表示順 FROM ステップ原稿マスタ WHERE 区分ID=?",
                                            {vb::Variant(c.newId)})
                                  : 0;
            const std::shared_ptr<jet::Recordset> from =
                work.OpenRecordset("SELECT * FROM ステップ原稿マスタ WHERE 区分ID=? ORDER BY 原稿ID", {vb::Variant(c.oldId)});
            const std::shared_ptr<jet::Recordset> to = db.OpenRecordset("SELECT * FROM ステップ原稿マスタ ORDER BY 原稿ID");
            for (; !from->Eof(); from->MoveNext()) {
                manuscripts[Whole(from->Fields("原稿ID").Value())] = Begin(*to, "原稿ID");
                to->Fields("区分ID").SetValue(c.newId);
                Write(*to, *from, manuscriptFields);
                to->Fields("表示順").SetValue(e == 0 ? ++order : 1);
                to->Update();
            }
            from->Close();
            to->Close();
        }
        step(2);

        // The steps whose scenario and manuscript were merged; the mobile manuscript keeps its number.
        {
            const std::shared_ptr<jet::Recordset> from = work.OpenRecordset("SELECT * FROM ステップマスタ ORDER BY PC原稿ID");
            const std::shared_ptr<jet::Recordset> to = db.OpenRecordset("SELECT * FROM ステップマスタ ORDER BY ステップID");
            for (; !from->Eof(); from->MoveNext()) {
                const auto scenario = scenarios.find(Whole(from->Fields("シナリオID").Value()));
                const auto manuscript = manuscripts.find(Whole(from->Fields("PC原稿ID").Value()));
                if (scenario == scenarios.end() || manuscript == manuscripts.end()) continue;
                to->AddNew();
                to->Fields("シナリオID").SetValue(scenario->second);
                to->Fields("PC原稿ID").SetValue(manuscript->second);
                Write(*to, *from, stepFields);
                to->Update();
            }
            from->Close();
            to->Close();
        }
        step(3);
        return true;
    });
}

// A division that has its categories already is taken as it is: its own rows stand for the copies,
// so a second call adds nothing.
bool cB13DbConvertCore::Doステップ分割() {
    using R = cFieldRule;
    static const std::vector<cFieldRule> categoryFields = {R::Number("分類"), R::Text("区分名"), R::Number("表示順"),
                                                           R::AsIs("更新日時"), R::Text("更新者")};
    static const std::vector<cFieldRule> scenarioFields = {
        R::Number("アカウントNo"),   R::Text("シナリオ名"),  R::Text("メモ"),       R::Number("配信対象"),
        R::AsIs("配信フラグ"),       R::AsIs("削除フラグ"),  R::AsIs("重複登録"),   R::AsIs("自動登録"),
        R::Number("登録アクション"), R::Text("対象SQL"),     R::Number("終了条件"), R::Number("終了アクション"),
        R::Number("移行シナリオID"), R::Number("表示順"),    R::AsIs("更新日時"),   R::Text("更新者")};
    static const std::vector<cFieldRule> manuscriptFields = {
        R::Number("メール対象"), R::Number("メール形式"), R::Text("タイトル"), R::Text("件名テキスト"),
        R::AsIs("本文テキスト"), R::Number("表示順"),     R::AsIs("更新日時"), R::Text("更新者")};
    static const std::vector<cFieldRule> stepFields = {
        R::Number("ステップNo"), R::Text("ステップ名"),   R::Text("メモ"),             R::Number("携帯原稿ID"),
        R::Number("間隔"),       R::Number("間隔単位"),   R::Number("配信時間"),       R::AsIs("配信フラグ"),
        R::AsIs("削除フラグ"),   R::AsIs("ループフラグ"), R::Number("ループステップNo"), R::Number("最大ループ回数"),
        R::AsIs("更新日時"),     R::Text("更新者")};

    return Convert("Doステップ分割", "", [this] {
        const std::vector<std::string> lists = utilities_->GetNumberedTables(OldDb(), "送信済みリスト");
        std::vector<Id> divisions;
        for (const std::string& list : lists) {
            const std::string number = cDbUtilities::GetTableNumber("送信済みリスト", list);
            if (!number.empty() && std::stoi(number) > 0) divisions.push_back(std::stoi(number));
        }
        if (divisions.empty()) return true;
        BeginSecondary("コンバート中 → 分割用ステップデータ");
        jet::Database& db = NewDb();
        const auto total = static_cast<std::int32_t>(lists.size());

        // Rows of one table in division j, looked up or, when there are none, copied from
        // division 0 with their group's new key; the pairs of old and new keys that stand for them.
        using Pairs = std::vector<std::pair<Id, Id>>;
        const auto division = [&](Id j, std::string_view table, std::string_view key, std::string_view groupKey,
                                  std::optional<std::pair<Id, Id>> group, const std::vector<cFieldRule>& fields) {
            const std::string select = "SELECT * FROM " + std::string(table) + " WHERE 分割番号=?";
            const std::string groupPart = group ? " AND " + std::string(groupKey) + "=?" : "";
            const std::string order = " ORDER BY " + std::string(key);
            std::vector<vb::Variant> own = {vb::Variant(j)}, base = {vb::Variant(Id{0})};
            if (group) {
                own.emplace_back(group->second);
                base.emplace_back(group->first);
            }
            Pairs pairs;
            const std::shared_ptr<jet::Recordset> to = db.OpenRecordset(select + groupPart + order, own);
            if (!to->Eof()) {
                for (; !to->Eof(); to->MoveNext()) pairs.emplace_back(Whole(to->Fields(key).Value()), Whole(to->Fields(key).Value()));
            } else {
                const std::shared_ptr<jet::Recordset> from = db.OpenRecordset(select + groupPart + order, base);
                for (; !from->Eof(); from->MoveNext()) {
                    pairs.emplace_back(Whole(from->Fields(key).Value()), Begin(*to, key));
                    if (group) to->Fields(groupKey).SetValue(group->second);
                    Write(*to, *from, fields);
                    to->Fields("分割番号").SetValue(j);
                    to->Update();
                }
                from->Close();
            }
            to->Close();
            return pairs;
        };

        std::int32_t done = 0;
        for (const Id j : divisions) {
            const Pairs categories = division(j, "ステップメール区分マスタ", "区分ID", "", std::nullopt, categoryFields);
            Pairs scenarios, manuscripts;
            for (const auto& category : categories) {
                const Pairs s = division(j, "シナリオマスタ", "シナリオID", "区分ID", category, scenarioFields);
                scenarios.insert(scenarios.end(), s.begin(), s.end());
                const Pairs m = division(j, "ステップ原稿マスタ", "原稿ID", "区分ID", category, manuscriptFields);
                manuscripts.insert(manuscripts.end(), m.begin(), m.end());
            }
            // Every step of each pair of a scenario and a manuscript, unless the pair has its steps already.
            const std::string steps = "SELECT * FROM ステップマスタ WHERE シナリオID=? AND PC原稿ID=?";
            for (const auto& [oldScenario, newScenario] : scenarios) {
                for (const auto& [oldManuscript, newManuscript] : manuscripts) {
                    const std::shared_ptr<jet::Recordset> from =
                        db.OpenRecordset(steps, {vb::Variant(oldScenario), vb::Variant(oldManuscript)});
                    if (!from->Eof()) {
                        const std::shared_ptr<jet::Recordset> to =
                            db.OpenRecordset(steps, {vb::Variant(newScenario), vb::Variant(newManuscript)});
                        if (to->Eof()) {
                            for (; !from->Eof(); from->MoveNext()) {
                                to->AddNew();
                                to->Fields("シナリオID").SetValue(newScenario);
                                to->Fields("PC原稿ID").SetValue(newManuscript);
                                Write(*to, *from, stepFields);
                                to->Update();
                            }
                        }
                        to->Close();
                    }
                    from->Close();
                }
            }
            ++done;
            UpdateSecondary(done, total);
            ShowDescription(ProgressCountText(total, done));
        }
        return true;
    });
}
