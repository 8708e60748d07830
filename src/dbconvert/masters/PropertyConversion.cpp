// The property table: the old B_物件 split by classification into the current properties
// (B_取扱物件, classification 0) and the closed ones (B_不要物件), field by field, each row with the
// image presence code and image publication mode made from its pictures in the old 画像マスタ.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <optional>
#include <unordered_map>

#include "dbconvert/masters/cB13DbConvertCore.h"
#include "dbconvert/masters/cImageObject.h"
#include "dbconvert/masters/cTableRules.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "support/cFastAddStringEx.h"
#include "support/cLogger2.h"
#include "support/mErrorBlock.h"

namespace {

constexpr std::int32_t ImageCodeLength = 29;
// 1 when the old HP公開 holds the runtime's True (the Boolean, or the number -1), else 0.
vb::Variant PortalFlag(const vb::Variant& value) {
    const bool on = value.holds<bool>() ? value.get<bool>()
                                        : !value.IsNull() && !value.IsString() && value.IsNumeric() && value.toDouble() == -1;
    return std::int16_t{on ? std::int16_t{1} : std::int16_t{0}};
}

}  // namespace

void cB13DbConvertCore::AppendStationBlock(std::vector<cFieldRule>& fields, const std::string& suffix, bool trimmed) {
    using R = cFieldRule;
    const auto text = trimmed ? &R::TrimmedText : &R::Text;
    fields.push_back(R::NumberElseMinusOne("沿線番号" + suffix));
    fields.push_back(R::Number("沿線表示番号" + suffix));
    fields.push_back(text("沿線" + suffix, {}));
    fields.push_back(R::NumberElseMinusOne("駅番号" + suffix));
    fields.push_back(R::Number("駅表示番号" + suffix));
    fields.push_back(text("駅名" + suffix, {}));
    fields.push_back(R::NumberElseNull("バス" + suffix));
    fields.push_back(R::NumberElseNull("徒歩" + suffix));
    fields.push_back(R::NumberElseNull("車" + suffix));
}

// The spare plan field is declared as the old tables that have it convert it; Do物件 writes it empty
// where the old table lacks it.
const std::vector<cFieldRule>& cB13DbConvertCore::PropertyFields() {
    static const std::vector<cFieldRule> declared = [] {
        using R = cFieldRule;
        std::vector<cFieldRule> fields = {
            R::Number("物件分類"), R::AsIs("物件番号"), R::TrimmedText("物件コード"), R::AsIs("種別"),
            R::TrimmedText("種目")};
        AppendStationBlock(fields, "", true);
        for (cFieldRule rule :
             {R::Number("価格"), R::TrimmedText("消費税"), R::Number("管理費"), R::Number("修繕積立費"), R::Number("坪単価"),
              R::TrimmedText("現状・予想"), R::Number("利回り"), R::Number("年間収入"), R::TrimmedText("物件名"),
              R::TrimmedText("物件名フリガナ"), R::TrimmedText("号室"), R::Number("間取番号"), R::Number("部屋数"),
              R::TrimmedText("間取"), R::TrimmedText("間取詳細"), R::AsIs("地番"), R::TrimmedText("郵便番号"),
              R::TrimmedText("住所1"), R::TrimmedText("住所2"), R::TrimmedText("和暦築年月"), R::TrimmedText("西暦築年月"),
              R::TrimmedText("引渡時期"), R::TrimmedText("引渡年月"), R::TrimmedText("現況"), R::Number("地上階"),
              R::Number("地下階"), R::Number("階建"), R::TrimmedText("駐車場"), R::Number("駐車場月額"),
              R::TrimmedText("方向"), R::TrimmedText("建築条件"), R::NumberAboveZeroElseZero("元付業者No"),
              R::NumberAboveZeroElseZero("客付業者No"), R::TrimmedText("計測方法"), R::Number("土地面積"),
              R::Number("建物面積"), R::Number("私道面積"), R::Number("バルコニ面積"), R::Number("建ぺい率1"),
              R::Number("容積率1"), R::TrimmedText("用途地域1"), R::Number("建ぺい率2"), R::Number("容積率2"),
              R::TrimmedText("用途地域2"), R::TrimmedText("地目"), R::TrimmedText("建物構造"), R::TrimmedText("都市計画"),
              R::TrimmedText("国土法届出"), R::TrimmedText("土地権利"), R::Number("借地期間年"), R::Number("借地期間月"),
              R::Number("借地料"), R::Number("棟総戸数"), R::TrimmedText("管理組合"), R::TrimmedText("管理形態"),
              R::TrimmedText("管理会社"), R::AsIs("HP公開"), R::AsIs("広告可"), R::TrimmedText("登録日"),
              R::TrimmedText("レインズ番号"), R::TrimmedText("確認日"), R::TrimmedText("特色"), R::ZeroPaddedCode("特色コード"),
              R::ZeroPaddedCode("特選コード"), R::TrimmedText("小学校区"), R::TrimmedText("中学校区"),
              R::TrimmedText("取引態様"), R::TrimmedText("業者取引態様"), R::TrimmedText("担当者"), R::TrimmedText("手数料"),
              R::TrimmedText("手数料単位"), R::TrimmedText("メモ"), R::TrimmedText("バス停種別"), R::TrimmedText("バス停名"),
              R::TrimmedText("バス停手段"), R::NumberElseNull("バス停時間"), R::TrimmedText("建築確認番号")})
            fields.push_back(std::move(rule));
        AppendStationBlock(fields, "2", true);
        AppendStationBlock(fields, "3", true);
        for (cFieldRule rule :
             {R::TrimmedText("特記事項"), R::TrimmedText("備考"), R::TrimmedText("Webコメント"),
              R::Constant("物件情報更新", std::int16_t{1}), R::Number("公開オプション"), R::TrimmedText("区分"),
              R::TrimmedText("接道状況"), R::TrimmedText("携帯Webコメント"), R::Number("借地期限年"), R::Number("借地期限月"),
              R::TrimmedText("管理人状況"), R::Number("オーナーNo"), R::AsIs("自社"), R::AsIsElseNow("編集日"),
              R::Number("評価点"), R::AsIs("物件担当者"), R::Text("地勢"), R::Number("最寄施設距離"), R::Number("小学校距離"),
              R::Number("中学校距離"), R::AsIs("確認予定日"),
              R::Text("間取予備"),
              R::Constant("YouTubeID", ""),
              R::Converted("ポータル公開", "HP公開", &PortalFlag),
              R::Constant("フリー1", ""), R::Constant("フリー2", ""), R::Constant("フリー3", ""), R::Constant("フリーテキスト", ""),
              R::Constant("セットバック区分", ""), R::Constant("セットバック面積", std::int16_t{0}),
              R::Constant("セットバック距離", std::int16_t{0})})
            fields.push_back(std::move(rule));
        return fields;
    }();
    return declared;
}

// The pictures of the old installation, read once per run of Do物件 and summed up by property
// number, and the properties whose pictures could not all be placed, reported once per kind of
// failure at the end so that a faulty picture table does not bury the report.
struct cB13DbConvertCore::PhotoCodeRun {
    // What the pictures of one property make: the code positions they fill, whether any of them
    // is published and whether any is not, and the failures of those without a slot, in table order.
    struct Pictures {
        std::uint32_t positions = 0;
        bool published = false, unpublished = false;
        std::vector<vb::VbError> failures;
    };
    struct Failure {
        long number;
        std::string description;
        std::string source;
        std::vector<std::string> properties;
    };
    // A property is matched by the text of its number: pictures whose number is the text of a
    // whole number are kept by that number, the rest (Null, texts that are no such number) by text.
    std::unordered_map<std::int32_t, Pictures> byNumber;
    std::unordered_map<std::string, Pictures> byText;
    std::optional<vb::VbError> unreadable;  // the table could not be read: every property fails so
    std::vector<Failure> failures;
    // The two fields of the target table being written, found once for the table; nullptr where the
    // table lacks one, which then fails on each row as a look-up of its own would.
    jet::Field* codeField = nullptr;
    jet::Field* modeField = nullptr;
    // The code written into each row, its text buffer kept from row to row.
    vb::Variant code;

    explicit PhotoCodeRun(jet::Database& old) {
        try {
            const std::shared_ptr<jet::Recordset> rs =
                old.OpenRecordset("SELECT 物件番号,種類,表示順,画像公開 FROM 画像マスタ ORDER BY 物件番号,種類,表示順",
                                  jet::dbOpenSnapshot);
            jet::Field& number = rs->Fields("物件番号");
            jet::Field& kind = rs->Fields("種類");
            jet::Field& order = rs->Fields("表示順");
            jet::Field& member = rs->Fields("画像公開");
            for (; !rs->Eof(); rs->MoveNext()) {
                const vb::Variant& key = number.Value();
                const std::optional<std::int32_t> whole = WholeNumber(key);
                Place(whole ? byNumber[*whole] : byText[key.text()], kind.Value(), order.Value(), member.Value());
            }
            rs->Close();
        } catch (const vb::VbError& e) {
            unreadable = e;
        }
    }

    // The number whose text the value's text is; none when it is no whole number's text.
    static std::optional<std::int32_t> WholeNumber(const vb::Variant& value) {
        if (const std::int32_t* n = value.getIf<std::int32_t>()) return *n;
        if (const std::int16_t* n = value.getIf<std::int16_t>()) return *n;
        if (const std::uint8_t* n = value.getIf<std::uint8_t>()) return *n;
        const std::string text = value.text();
        std::int32_t n = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
        if (error != std::errc() || end != text.data() + text.size() || std::to_string(n) != text) return std::nullopt;
        return n;
    }

    const Pictures* Find(const vb::Variant& property) const {
        if (const std::optional<std::int32_t> whole = WholeNumber(property)) {
            const auto found = byNumber.find(*whole);
            return found == byNumber.end() ? nullptr : &found->second;
        }
        const auto found = byText.find(property.text());
        return found == byText.end() ? nullptr : &found->second;
    }

    // Adds one picture to its property. Kind, order and 画像公開 are read as the leading number of
    // their text, whatever the column holds. A picture that has no slot is left out of the code
    // with its failure; the property keeps its other pictures.
    static void Place(Pictures& pictures, const vb::Variant& kindValue, const vb::Variant& orderValue,
                      const vb::Variant& member) {
        try {
            const std::int16_t kind = cFieldRule::ToNumber(kindValue).toInteger();
            const std::int32_t order = cFieldRule::ToNumber(orderValue).toLong();
            const std::string slotText = cImageObject::PictureFolder(kind, order);
            if (slotText.empty())
                vb::Raise(vb::err::TypeMismatch, Tag("PhotoCodeMake"), "画像枠に割り当てられない画像の種類があります");
            const std::int32_t slot = std::stoi(slotText);
            if (slot < 0)
                vb::Raise(vb::err::InvalidProcedureCall, Tag("PhotoCodeMake"), "画像の表示順が画像枠の範囲外です");
            if (kind == 1 || kind == 2 || kind == 5) {
                if (cFieldRule::ToNumber(member).get<double>() == 1)
                    pictures.published = true;
                else
                    pictures.unpublished = true;
            }
            pictures.positions |= std::uint32_t{1} << std::min(slot, ImageCodeLength - 1);
        } catch (const vb::VbError& e) {
            pictures.failures.push_back(e);
        }
    }

    void Add(const vb::VbError& error, const vb::Variant& property) {
        auto same = std::find_if(failures.begin(), failures.end(), [&](const Failure& f) {
            return f.number == error.Number() && f.description == error.Description();
        });
        if (same == failures.end())
            same = failures.insert(failures.end(), Failure{error.Number(), error.Description(), error.Source(), {}});
        const std::string text = property.text();
        if (same->properties.empty() || same->properties.back() != text) same->properties.push_back(text);
    }
    void Report() const {
        for (const Failure& f : failures)
            mErrorBlock::Write(Tag("PhotoCodeMake"), f.number,
                               f.description + "（物件 " + std::to_string(f.properties.size()) + " 件: 物件番号 " +
                                   JoinNumbers(f.properties, NumbersShown) + "）",
                               f.source);
    }
};

void cB13DbConvertCore::PhotoCodeMake(const vb::Variant& number, jet::Recordset& target, PhotoCodeRun& run) {
    // The row keeps the table's defaults for both fields when the pictures cannot be read.
    if (run.unreadable) return run.Add(*run.unreadable, number);
    try {
        char code[ImageCodeLength];
        std::fill(std::begin(code), std::end(code), '0');
        std::int16_t mode = 0;
        if (const PhotoCodeRun::Pictures* pictures = run.Find(number)) {
            for (const vb::VbError& failure : pictures->failures) run.Add(failure, number);
            for (std::int32_t k = 0; k < ImageCodeLength; ++k)
                if (pictures->positions >> k & 1) code[k] = '1';
            mode = pictures->published && pictures->unpublished ? 3 : pictures->unpublished ? 1 : pictures->published ? 2 : 0;
        }
        run.code.assignText(std::string_view(code, ImageCodeLength));
        (run.codeField ? *run.codeField : target.Fields("画像有無コード")).SetValue(run.code);
        (run.modeField ? *run.modeField : target.Fields("画像公開方式")).SetValue(mode);
    } catch (const vb::VbError& e) {
        run.Add(e, number);
    }
}

bool cB13DbConvertCore::Do物件() {
    return Convert("Do物件", "コンバート中 → 物件データ", [this] {
        jet::Database& source = OldDb();
        jet::Database& target = NewDb();
        const std::int32_t total = utilities_->GetRecordCount(source, "B_物件");
        const std::vector<cFieldRule> fields = FieldExistsInTable(source, "B_物件", "間取予備")
                                                   ? PropertyFields()
                                                   : cTableRules::WithRule(PropertyFields(), cFieldRule::Constant("間取予備", ""));
        PhotoCodeRun images(source);
        std::int32_t done = 0;
        for (const auto& [table, condition] : {std::pair{"B_取扱物件", " WHERE 物件分類=0"},
                                               std::pair{"B_不要物件", " WHERE 物件分類<>0"}}) {
            utilities_->ClearTable(target, table, "");
            // The old tables are only read: snapshots, without the row ids an update would need.
            const std::shared_ptr<jet::Recordset> from =
                source.OpenRecordset(std::string("SELECT * FROM B_物件") + condition + " ORDER BY 物件番号", jet::dbOpenSnapshot);
            const std::shared_ptr<jet::Recordset> to = target.OpenRecordset(std::string("SELECT * FROM ") + table);
            const jet::Field& number = to->Fields("物件番号");
            images.codeField = to->Fields().Find("画像有無コード");
            images.modeField = to->Fields().Find("画像公開方式");
            const RowStep imageCode = [this, &images, &number](jet::Recordset&, jet::Recordset& row) {
                PhotoCodeMake(number.Value(), row, images);
            };
            done = WriteRows(*from, *to, fields, total, done, {.eachRow = imageCode}).read;
            from->Close();
            to->Close();
            cLogger2::Instance().InfoOut("B_物件 - count:" + std::to_string(done));
            utilities_->AdjustAutoNumberSeekCounter(target, table, "");
        }
        images.Report();
        ReportUnclassifiedProperties();
        return true;
    });
}

// A property without classification belongs to neither table. It is not given one here: the user
// learns which properties stayed behind.
void cB13DbConvertCore::ReportUnclassifiedProperties() {
    const std::shared_ptr<jet::Recordset> rs =
        OldDb().OpenRecordset("SELECT 物件番号 FROM B_物件 WHERE 物件分類 IS NULL ORDER BY 物件番号");
    std::vector<std::string> numbers;
    for (; !rs->Eof(); rs->MoveNext()) numbers.push_back(rs->Fields("物件番号").Value().text());
    rs->Close();
    if (numbers.empty()) return;
    const std::string count = std::to_string(numbers.size());
    cLogger2::Instance().WarnOut(Tag("Do物件") + " 物件分類が未設定の物件 " + count +
                                 " 件はコンバートしていません。物件番号: " + JoinNumbers(numbers, numbers.size()));
    cFastAddStringEx::Report().AppendLine("物件分類が未設定の物件 " + count + " 件はコンバートしていません。（物件番号 " +
                                          JoinNumbers(numbers, NumbersShown) + "）");
}
