#include "support/cLogger2.h"

#include "platform/fs/FileSystem.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Format.h"
#include "platform/vb/VbError.h"
#include "support/ProgramFolder.h"
#include "support/mShlwPath.h"

namespace {

constexpr const char* kCrLf = "\r\n";

void Append(const std::string& path, const std::string& records) {
    try {
        fsys::AppendFile(path, records);
    } catch (const vb::VbError&) {
        // Lost without notice, records the old installation would have received included.
    }
}

const char* levelTag(std::int32_t lv) {
    static const char* const tags[] = {"【DEBUG】", "【INFO】", "【WARN】", "【ERROR】"};
    return lv >= 0 && lv <= 3 ? tags[lv] : nullptr;
}

}  // namespace

cLogger2::cLogger2() : outputPath_(AddBackslash(ProgramFolder()) + "logger.log") {}

cLogger2& cLogger2::Instance() {
    static cLogger2 logger;
    return logger;
}

void cLogger2::Release() {
    holding_ = false;
    if (!held_.empty()) Append(outputPath_, held_);
    held_.clear();
}

std::string cLogger2::DailyPath(const std::string& folder) {
    return AddBackslash(folder) + "conv" + vb::Format(vb::Today(), "yyyymmdd") + ".log";
}

void cLogger2::DebugOut(const std::string& msg, std::int32_t exnum, const std::string& exdesc, const std::string& exsrc) {
    Out(0, msg, exnum, exdesc, exsrc);
}

void cLogger2::InfoOut(const std::string& msg, std::int32_t exnum, const std::string& exdesc, const std::string& exsrc) {
    Out(1, msg, exnum, exdesc, exsrc);
}

void cLogger2::WarnOut(const std::string& msg, std::int32_t exnum, const std::string& exdesc, const std::string& exsrc) {
    Out(2, msg, exnum, exdesc, exsrc);
}

void cLogger2::ErrorOut(const std::string& msg, std::int32_t exnum, const std::string& exdesc, const std::string& exsrc) {
    Out(3, msg, exnum, exdesc, exsrc);
}

void cLogger2::Out(std::int32_t lv, const std::string& msg, std::int32_t exnum, const std::string& exdesc,
                   const std::string& exsrc) {
    if (!allowOutput_ || lv < outputLevel_) return;

    std::string record = vb::Format(vb::Now(), "yyyy/mm/dd hh:nn:ss");
    if (const char* tag = levelTag(lv)) record.append(tag).append(msg);
    if (exnum != 0) {
        record.append(kCrLf).append("【Err.Number】").append(std::to_string(exnum));
        record.append(kCrLf).append("【Err.Description】").append(exdesc);
        record.append(kCrLf).append("【Err.Source】").append(exsrc);
    }
    record.append(kCrLf);

    if (holding_) held_ += record;
    else Append(outputPath_, record);

    vb::ErrObject& err = vb::Err();
    if (err.Number() == 0 && exnum != 0) err.Set(exnum, exdesc, exsrc);
}
