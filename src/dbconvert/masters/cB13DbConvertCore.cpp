#include "dbconvert/masters/cB13DbConvertCore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_set>

#include "dbconvert/masters/cTableRules.h"
#include "framework/cProcessProgress.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDef.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "support/cFastAddStringEx.h"
#include "support/cLogger2.h"
#include "support/mErrorBlock.h"

namespace {

constexpr long ObjectNotSet = 91;
constexpr long InternalError = 51;

// The values of the fields as one text, Null told apart from the empty text.
std::string RowKey(const std::vector<jet::Field*>& fields) {
    std::string key;
    for (const jet::Field* f : fields) {
        const vb::Variant& v = f->Value();
        key += (v.IsNull() ? std::string("\x01") : v.text()) + '\x1f';
    }
    return key;
}

}  // namespace

cB13DbConvertCore::cB13DbConvertCore()
    : common_(std::make_unique<cB13ConvertCommon>()), utilities_(std::make_unique<cDbUtilities>()) {}

cB13DbConvertCore::~cB13DbConvertCore() {
    utilities_.reset();
    common_.reset();
}

void cB13DbConvertCore::ProcessProgress(std::shared_ptr<cProcessProgress> progress) {
    progress_ = std::move(progress);
    utilities_->ProcessProgress(progress_.get());
}

std::string cB13DbConvertCore::Tag(std::string_view member) {
    return "[cB13DbConvertCore." + std::string(member) + "]";
}

void cB13DbConvertCore::GuardEdition(std::string_view member) const {
    if (common_->ConvertEdition() == 0) vb::Raise(vb::err::CantPerformOperation, Tag(member));
}

bool cB13DbConvertCore::Convert(std::string_view member, std::string_view caption, const std::function<bool()>& body) {
    GuardEdition(member);
    return Trapped(member, caption, body);
}

bool cB13DbConvertCore::Trapped(std::string_view member, std::string_view caption, const std::function<bool()>& body) {
    const std::string tag = Tag(member);
    cLogger2::Instance().InfoOut(tag);
    vb::Err().Clear();
    bool result = false;
    try {
        if (!caption.empty()) BeginSecondary(caption);
        result = body();
    } catch (const vb::VbError& e) {
        vb::Err().Set(e);
        mErrorBlock::Write(tag, e);
        result = false;
    } catch (const std::exception& e) {
        // Whatever else goes wrong ends the converter the same way, so the run stops with a report.
        vb::Err().Set(InternalError, e.what(), tag);
        mErrorBlock::Write(tag, InternalError, e.what(), tag);
        result = false;
    }
    EndSecondary();
    return result;
}

jet::Database& cB13DbConvertCore::Source(Route route) const {
    jet::Database* db = route == Route::Main ? oldDb_ : oldMailDb_;
    if (!db) vb::Raise(ObjectNotSet, "cB13DbConvertCore", "オブジェクト変数が設定されていません。(移行元データベース)");
    return *db;
}

jet::Database& cB13DbConvertCore::Target(Route route) const {
    jet::Database* db = route == Route::Main ? newDb_ : newMailDb_;
    if (!db) vb::Raise(ObjectNotSet, "cB13DbConvertCore", "オブジェクト変数が設定されていません。(移行先データベース)");
    return *db;
}

void cB13DbConvertCore::BeginSecondary(std::string_view caption) {
    if (progress_) progress_->BeginSecondary(0, std::string(caption));
}

void cB13DbConvertCore::UpdateSecondary(std::int32_t done, std::int32_t total) {
    if (!progress_) return;
    const double share = total > 0 ? std::min(1.0, static_cast<double>(done) / total) : 1.0;
    // Halves go to the even neighbour, as the runtime rounds.
    progress_->UpdateSecondary(static_cast<std::int16_t>(std::nearbyint(share * 100)), "");
}

void cB13DbConvertCore::EndSecondary() {
    if (progress_) progress_->EndSecondary();
}

void cB13DbConvertCore::ShowDescription(const std::string& text) {
    if (progress_) progress_->ShowDescription(text);
}

std::string cB13DbConvertCore::JoinNumbers(const std::vector<std::string>& numbers, std::size_t limit) {
    std::string text;
    for (std::size_t k = 0; k < numbers.size() && k < limit; ++k) text += (k ? ", " : "") + numbers[k];
    if (numbers.size() > limit) text += " ほか";
    return text;
}

std::vector<std::string> cB13DbConvertCore::NumberLines(const std::vector<std::string>& numbers) {
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& number : numbers) {
        // Room is kept for the comma that ends a line the list goes on after.
        if (!line.empty() && text::AnsiLength(line + ", " + number + ",") > ReportColumns) {
            lines.push_back(line + ",");
            line.clear();
        }
        line += (line.empty() ? "　" : ", ") + number;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string cB13DbConvertCore::ProgressCountText(std::int32_t total, std::int32_t done) {
    // Shown for every row copied: the numbers written straight into the text.
    std::string text;
    text.reserve(64);
    text += '[';
    char digits[16];
    text.append(digits, std::to_chars(digits, digits + sizeof digits, total).ptr);
    text += " 件中 ";
    text.append(digits, std::to_chars(digits, digits + sizeof digits, done).ptr);
    text += " 件まで処理完了]";
    return text;
}

bool cB13DbConvertCore::CopyGeneric(std::string_view table, const GenericCopy& copy) {
    const cTableRules::Table* declared = cTableRules::TableOf(table);
    if (!declared || !declared->Whole())
        vb::Raise(vb::err::InvalidProcedureCall, Tag("CopyGeneric"), "「" + std::string(table) + "」は丸ごとコピーするテーブルとして宣言されていません");
    std::string query = "SELECT * FROM " + std::string(table);
    if (!copy.orderBy.empty()) query += " ORDER BY " + std::string(copy.orderBy);
    return utilities_->CopyTable(Source(copy.route), query, Target(copy.route), "SELECT * FROM " + std::string(table),
                                 table, copy.autoNumber, true, declared->stored);
}

bool cB13DbConvertCore::CopyFieldByField(std::string_view table, const FieldByField& copy) {
    const CopyCount count = CopyRows(table, copy);
    cLogger2& log = cLogger2::Instance();
    if (copy.countLine) log.InfoOut(std::string(table) + " - count:" + std::to_string(count.written));
    if (count.present > 0)
        log.InfoOut(std::string(table) + " - 既にある行と同じため追加しなかった件数:" + std::to_string(count.present));
    return true;
}

cB13DbConvertCore::CopyCount cB13DbConvertCore::CopyRows(std::string_view table, const FieldByField& copy) {
    jet::Database& source = Source(copy.route);
    jet::Database& target = Target(copy.route);
    const std::int32_t total = utilities_->GetRecordCount(source, table);
    if (!copy.countLine) cLogger2::Instance().DebugOut("RecordCount:" + std::to_string(total));
    std::string clearText(table);
    if (!copy.clearWhere.empty()) clearText += " " + std::string(copy.clearWhere);
    if (!copy.append) utilities_->ClearTable(target, clearText, copy.clearAutoNumber);

    std::string query = "SELECT * FROM " + std::string(table);
    if (!copy.where.empty()) query += " WHERE " + std::string(copy.where);
    if (!copy.orderBy.empty()) query += " ORDER BY " + std::string(copy.orderBy);
    const std::shared_ptr<jet::Recordset> from = source.OpenRecordset(query);
    const std::shared_ptr<jet::Recordset> to = target.OpenRecordset("SELECT * FROM " + std::string(table));
    const CopyCount count =
        WriteRows(*from, *to, copy.fields, total, 0, {copy.completeRow, copy.skipRow, copy.append, copy.passes});
    from->Close();
    to->Close();
    if (copy.adjustSeed) utilities_->AdjustAutoNumberSeekCounter(target, table, copy.seedField);
    return count;
}

cB13DbConvertCore::CopyCount cB13DbConvertCore::WriteRows(jet::Recordset& from, jet::Recordset& to,
                                                          const std::vector<cFieldRule>& fields, std::int32_t total,
                                                          std::int32_t done, const RowOptions& options) {
    std::vector<jet::Field*> targets;
    for (const cFieldRule& rule : fields) targets.push_back(&to.Fields(rule.Target()));
    // The source field of each rule made from one, looked up once for the table. A rule whose field
    // the source lacks keeps its own look-up, so that it fails at the first row written, as before.
    std::vector<jet::Field*> sources;
    for (const cFieldRule& rule : fields)
        sources.push_back(rule.Source().empty() ? nullptr : from.Fields().Find(rule.Source()));
    // Where a rule puts a value it converts, kept from row to row so that texts reuse their buffers.
    std::vector<vb::Variant> converted(fields.size());
    std::unordered_set<std::string> present;
    if (options.append)
        for (; !to.Eof(); to.MoveNext()) present.insert(RowKey(targets));

    CopyCount count;
    while (!from.Eof()) {
        if (options.skipRow && options.skipRow(from)) {
            ++count.skipped;
        } else {
            to.AddNew();
            for (std::size_t k = 0; k < targets.size(); ++k) {
                // Two statements, not one conditional: that would copy the applied value.
                if (sources[k])
                    targets[k]->SetValue(fields[k].Apply(sources[k]->Value(), converted[k]));
                else
                    targets[k]->SetValue(fields[k].Value(from));
            }
            if (options.eachRow) options.eachRow(from, to);
            // The values read back as the table stores them, so that they compare with its rows.
            if (options.append && !present.insert(RowKey(targets)).second) {
                to.CancelUpdate();
                ++count.present;
            } else {
                to.Update();
                ++count.written;
            }
        }
        from.MoveNext();
        ++done;
        UpdateSecondary(done, total * options.passes);
        ShowDescription(ProgressCountText(total, done));
    }
    count.read = done;
    return count;
}

bool cB13DbConvertCore::ForEachFamilyMember(std::string_view base, MissingMember missing, Route route,
                                            const std::function<bool(const std::string& member)>& convertMember) {
    jet::Database& source = Source(route);
    jet::Database& target = Target(route);
    if (missing != MissingMember::NotCreated) {
        for (const std::string& name : utilities_->GetNumberedTables(source, base))
            if (!cDbUtilities::TableExists(target, name))
                utilities_->CloneTable(target, base, name, missing == MissingMember::WithRows);
    }
    bool result = true;
    for (const std::string& name : utilities_->GetNumberedTables(source, base)) {
        cLogger2::Instance().DebugOut(name);
        result = convertMember(name);
    }
    return result;
}

const std::vector<cFieldRule>* cB13DbConvertCore::FieldRulesOf(std::string_view table) { return cTableRules::Of(table); }

bool cB13DbConvertCore::FieldExistsInTable(jet::Database& db, std::string_view table, std::string_view field) {
    for (const jet::Field& f : db.TableDefs()(table).Fields())
        if (vb::StrComp(f.Name(), field, vb::vbTextCompare) == 0) return true;
    return false;
}

void cB13DbConvertCore::NormalizeColumnLists(std::string& names, std::string& widths, std::string& captions,
                                             std::string& alignments) {
    if (names.empty() || widths.empty() || captions.empty() || alignments.empty()) return;
    const std::vector<std::string> nameList = vb::Split(names, ",");
    const std::vector<std::string> widthList = vb::Split(widths, ",");
    const std::vector<std::string> captionList = vb::Split(captions, ",");
    const std::vector<std::string> alignmentList = vb::Split(alignments, ",");
    names.clear();
    widths.clear();
    captions.clear();
    alignments.clear();
    const auto append = [](std::string& list, const std::string& entry) { list += (list.empty() ? "" : ",") + entry; };
    for (std::size_t i = 0; i < nameList.size(); ++i) {
        const std::string& name = nameList[i];
        if (name.empty()) continue;
        std::string alignment = i < alignmentList.size() ? alignmentList[i] : "左寄せ";
        if (alignment != "左寄せ" && alignment != "中央寄せ" && alignment != "右寄せ") alignment = "左寄せ";
        append(names, name);
        append(widths, i < widthList.size() ? widthList[i] : "10");
        append(captions, i < captionList.size() ? captionList[i] : name);
        append(alignments, alignment);
    }
}

bool cB13DbConvertCore::DoClear() {
    return Convert("DoClear", "データ初期化しています...", [this] {
        // The bar after each table, in sevenths.
        static constexpr std::pair<std::string_view, int> cleared[] = {
            {"削除履歴マスタ", 1}, {"ワークエリアマスタ", 4}, {"ワーク駅名マスタ", 5}, {"B_抜取表", 6}, {"重複チェックリスト", 7}};
        for (const auto& [table, sevenths] : cleared) {
            utilities_->ClearTable(NewDb(), table, "");
            UpdateSecondary(sevenths, 7);
        }

        // Every per-user sent list of the old system gets its mail folders, message ids, sorting
        // rules and templates under the same number, for the converters that fill them later.
        struct Family {
            std::string_view base;
            Route route;
            bool withRows;
        };
        static constexpr Family families[] = {{"メールフォルダ", Route::Mail, false},
                                              {"メッセージIDマスタ", Route::Mail, false},
                                              {"仕訳マスタ", Route::Mail, false},
                                              {"雛形説明マスタ", Route::Main, true},
                                              {"帯送信用雛型説明マスタ", Route::Main, true}};
        for (const std::string& list : utilities_->GetNumberedTables(OldDb(), "送信済みリスト")) {
            const std::string number = cDbUtilities::GetTableNumber("送信済みリスト", list);
            if (number.empty()) continue;  // the base list: every base table exists already
            for (const Family& family : families) {
                const std::string name = std::string(family.base) + number;
                cLogger2::Instance().DebugOut(name);
                jet::Database& db = Target(family.route);
                if (!cDbUtilities::TableExists(db, name)) utilities_->CloneTable(db, family.base, name, family.withRows);
            }
        }
        return true;
    });
}

bool cB13DbConvertCore::Do共通定義() {
    GuardEdition("Do共通定義");
    if (!DoClear()) return false;
    return Trapped("Do共通定義", "コンバート中 → 共通定義データ", [this] {
        const std::shared_ptr<jet::Recordset> from = OldDb().OpenRecordset("SELECT * FROM 共通定義マスタ");
        const std::shared_ptr<jet::Recordset> to = NewDb().OpenRecordset("SELECT * FROM 共通定義マスタ");
        if (from->Eof()) {
            // Without the counters of the old system nothing further can be numbered safely.
            cFastAddStringEx::Report().AppendLine("共通定義マスタが異常です。");
            return false;
        }
        if (to->Eof())
            to->AddNew();
        else
            to->Edit();
        for (std::string_view counter : {"物件番号", "顧客番号", "沿線オートNo", "ルールNo", "アクションNo", "棟番号"})
            to->Fields(counter).SetValue(from->Fields(counter).Value());
        to->Update();
        from->Close();
        to->Close();
        return true;
    });
}
