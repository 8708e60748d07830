// Steps whose folders this build does not carry yet. Each runs the frame and ends with an error
// block, so that a run reaching one of them stops as a failure instead of reporting a folder as
// copied that was not. A step leaves this file when it is built.
#include "fileconvert/folders/cB13FileConvertCore.h"
#include "platform/vb/VbError.h"

bool cB13FileConvertCore::Pending(std::string_view member, std::string_view folder) {
    return RunStep(member, [&]() -> StepEnd {
        vb::Raise(vb::err::CantPerformOperation, Tag(member),
                  "「" + std::string(folder) + "」の処理は、このビルドには含まれていません。");
    });
}

bool cB13FileConvertCore::DoSystem() { return Pending("DoSystem", "system"); }
bool cB13FileConvertCore::DoDraw(bool) { return Pending("DoDraw", "draw"); }
bool cB13FileConvertCore::DoHtml(bool) { return Pending("DoHtml", "html"); }
bool cB13FileConvertCore::DoIcon() { return Pending("DoIcon", "icon"); }
bool cB13FileConvertCore::DoPlan() { return Pending("DoPlan", "plan"); }
bool cB13FileConvertCore::DoOutput() { return Pending("DoOutput", "output"); }
bool cB13FileConvertCore::DoReins() { return Pending("DoReins", "reins"); }
bool cB13FileConvertCore::DoAgent() { return Pending("DoAgent", "agent"); }
bool cB13FileConvertCore::DoJpeg(bool) { return Pending("DoJpeg", "jpeg"); }
bool cB13FileConvertCore::DoTemp(bool) { return Pending("DoTemp", "temp"); }
bool cB13FileConvertCore::DoPlacement() { return Pending("DoPlacement", "placement"); }
bool cB13FileConvertCore::DoAdv() { return Pending("DoAdv", "adv"); }
bool cB13FileConvertCore::DoSns() { return Pending("DoSns", "sns"); }
bool cB13FileConvertCore::DoPlugin() { return Pending("DoPlugin", "plugin"); }
bool cB13FileConvertCore::DoDb() { return Pending("DoDb", "db"); }
bool cB13FileConvertCore::DoDyn(bool) { return Pending("DoDyn", "dyn"); }
bool cB13FileConvertCore::DoInquiry() { return Pending("DoInquiry", "inquiry"); }
bool cB13FileConvertCore::DoFileManager() { return Pending("DoFileManager", "filemanager"); }
bool cB13FileConvertCore::DoCustFileManager() { return Pending("DoCustFileManager", "custfilemanager"); }
bool cB13FileConvertCore::DoZipup() { return Pending("DoZipup", "zipup"); }
bool cB13FileConvertCore::DoMail() { return Pending("DoMail", "mail"); }
bool cB13FileConvertCore::DoLog() { return Pending("DoLog", "log"); }
bool cB13FileConvertCore::DoCsvOutput(const std::string&) { return Pending("DoCsvOutput", "CSV出力設定ファイル"); }
