#include "support/cShellExecuteEx.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include "platform/fs/FileSystem.h"
#include "platform/fs/PathNames.h"

namespace {

// The shell's error codes that this class reports.
constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_PNF = 3;
constexpr int SE_ERR_ACCESSDENIED = 5;
constexpr int SE_ERR_OOM = 8;
constexpr int SE_ERR_NOASSOC = 31;

std::string ShellErrorText(int code) {
    switch (code) {
    case SE_ERR_FNF: return "ファイルが見つかりません";
    case SE_ERR_PNF: return "パスが見つかりません";
    case SE_ERR_ACCESSDENIED: return "アクセスは拒否されました";
    case SE_ERR_OOM: return "メモリが不足しています";
    case 27: return "関連付けが不完全です";
    case 28: return "DDEがTime Outです";
    case 29: return "DDEが失敗しました";
    case 30: return "DDEがビジーです";
    case SE_ERR_NOASSOC: return "関連付けが指定されていません";
    case 32: return "DDLが見つかりません";
    default: return "ファイルが開けません";
    }
}

// Parameters as a program's command line: blanks separate, double quotes group.
std::vector<std::string> SplitParameters(const std::string& text) {
    std::vector<std::string> args;
    std::string current;
    bool quoted = false, any = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (any) args.push_back(current);
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any) args.push_back(current);
    return args;
}

}  // namespace

std::string cShellExecuteEx::VerbName(std::int32_t verb) {
    switch (verb) {
    case 0: return "edit";
    case 1: return "explore";
    case 3: return "print";
    case 4: return "properties";
    case 5: return "";
    default: return "open";
    }
}

std::int32_t cShellExecuteEx::fail(int shellCode) {
    errorMessage_ = ShellErrorText(shellCode);
    hProcess_ = 0;
    return -1;
}

std::int32_t cShellExecuteEx::Execute(ui::WindowHandle owner, std::int32_t verb, const std::string& path,
                                      const std::string& parameters, std::int32_t show, std::int32_t mask) {
    // The owner window, show command and mask have nothing to act on with this desktop's opener.
    (void)owner;
    (void)show;
    (void)mask;
    if (verb == 2) verb = operation_;
    const std::string& target = path.empty() ? pathFolder_ : path;
    const std::string& params = parameters.empty() ? parameter_ : parameters;

    std::string verbName = VerbName(verb);
    if (verbName == "print" || verbName == "properties") return fail(SE_ERR_NOASSOC);
    bool isFolder = fsys::FolderExists(target);
    if (target.empty() || (!isFolder && !fsys::FileExists(target))) {
        auto slash = target.find_last_of('/');
        bool folderMissing = slash != std::string::npos && slash > 0 && !fsys::FolderExists(target.substr(0, slash));
        return fail(folderMissing ? SE_ERR_PNF : SE_ERR_FNF);
    }
    try {
        std::string native = fsys::NativePath(target);
        if (!isFolder && ::access(native.c_str(), X_OK) == 0) {
            std::vector<std::string> argv{native};
            for (auto& a : SplitParameters(params)) argv.push_back(std::move(a));
            process_ = os::Start(argv);
        } else {
            process_ = os::OpenWithDefaultProgram(native);
        }
    } catch (const std::system_error& e) {
        int err = e.code().value();
        // A missing opener means no program is associated with the file.
        return fail(err == ENOENT ? SE_ERR_NOASSOC : err == EACCES || err == EPERM ? SE_ERR_ACCESSDENIED
                                  : err == ENOMEM                   ? SE_ERR_OOM
                                                                    : 0);
    }
    errorMessage_.clear();
    hProcess_ = static_cast<std::int32_t>(process_.Id());
    return 0;
}

void cShellExecuteEx::Wait(std::int32_t process, std::int32_t milliseconds) {
    if (process == 0) process = hProcess_;
    if (process == 0 || process != process_.Id()) return;  // only the program started here can be waited for
    if (milliseconds == -1) {
        process_.Wait(-1);
        return;
    }
    do {
        ui::Current().PumpEvents();
    } while (!process_.Wait(milliseconds));
}
