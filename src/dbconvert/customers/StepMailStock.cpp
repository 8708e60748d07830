// The step-mail series that the work database delivers, appended to the new main database: its
// categories, one scenario per category, the manuscripts and the steps between them, each row
// under the key the new database gives it and every reference carried over to the new keys. A
// category the new database already holds (the stock series) takes the merged rows after its own.
#include <cmath>
#include <map>

#include "build_settings.h"
#include "dbconvert/masters/cB13DbConvertCore.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

namespace {

using Id = std::int32_t;

// A key or display position read as a whole number (halves to the even one); Null gives 0.
Id Whole(const vb::Variant& value) { return static_cast<Id>(std::nearbyint(vb::Val(value.text()))); }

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
