#include "support/cSkippedEntries.h"

#include "platform/vb/Format.h"
#include "support/cFastAddStringEx.h"

namespace {

const char* Label(cSkippedEntries::Kind kind) {
    switch (kind) {
    case cSkippedEntries::Kind::Link: return "シンボリックリンク";
    case cSkippedEntries::Kind::Special: return "ファイルでないもの（名前付きパイプやデバイス）";
    case cSkippedEntries::Kind::TooDeep: return "階層が深すぎるフォルダ";
    case cSkippedEntries::Kind::UnreadableFolder: return "読み取れないフォルダ";
    case cSkippedEntries::Kind::UnreadableFile: return "読み込めない設定ファイル";
    case cSkippedEntries::Kind::SameDestination: return "コピー先が別のファイルと重なるファイル（フォルダ名の大文字・小文字だけが違うか、リンクで同じファイルに着くもの）";
    case cSkippedEntries::Kind::FileForFolder: return "データフォルダの名前のファイル（フォルダでないためコピーできないもの）";
    case cSkippedEntries::Kind::LinkIntoSource: return "コンバート元のファイルを指す、コンバート先のリンク（コンバート元には書き込みません）";
    case cSkippedEntries::Kind::LinkToNoFile: return "ファイルでないもの（リンク先がないか、フォルダなど）を指す、コンバート先のリンク";
    }
    return "";
}

// A count as the report writes counts: with thousands separators.
std::string Number(std::size_t count) { return vb::Format(static_cast<double>(count), "###,##0"); }

}  // namespace

cSkippedEntries& cSkippedEntries::Run() {
    static cSkippedEntries run;
    return run;
}

void cSkippedEntries::Add(Kind kind, const std::string& path) {
    Entries& entries = kinds_[static_cast<std::size_t>(kind)];
    if (!entries.seen.insert(path).second) return;
    if (entries.named.size() < NamedPerKind) entries.named.push_back(path);
}

std::size_t cSkippedEntries::Count(Kind kind) const { return kinds_[static_cast<std::size_t>(kind)].seen.size(); }

bool cSkippedEntries::Empty() const {
    for (const auto& entries : kinds_)
        if (!entries.seen.empty()) return false;
    return true;
}

void cSkippedEntries::Clear() {
    for (auto& entries : kinds_) entries = Entries{};
}

void cSkippedEntries::Clear(Kind kind) { kinds_[static_cast<std::size_t>(kind)] = Entries{}; }

void cSkippedEntries::AppendTo(cFastAddStringEx& report) const {
    for (std::size_t k = 0; k < Kinds; ++k) {
        const Entries& entries = kinds_[k];
        if (entries.seen.empty()) continue;
        report.AppendLine(std::string(Label(static_cast<Kind>(k))) + " " + Number(entries.seen.size()) +
                          " 個はコンバートせずにスキップしました。");
        for (const auto& path : entries.named) report.AppendLine("　" + path);
        if (entries.seen.size() > entries.named.size())
            report.AppendLine("　ほか " + Number(entries.seen.size() - entries.named.size()) + " 個");
    }
}
