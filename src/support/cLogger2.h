#pragma once
#include <cstdint>
#include <string>

// The run log: one appended record per call, "yyyy/mm/dd hh:nn:ss", the level tag and the message,
// followed by three error lines when an error number is given. The file is UTF-8 and is opened
// and closed for every record, so it can be read or removed while the program runs. A record that
// cannot be written is lost without notice, and so is one that would land in a fenced tree (the old
// installation, WriteFence.h): the run checks the log before it starts.
//
// Logging keeps the caller's current error (vb::Err()): an error trap may log first and read the
// error afterwards. When there is no current error and a non-zero error number is passed, that
// error becomes the current one.
class cLogger2 {
public:
    // Output off, level 3 (ERROR), path "logger.log" in the program folder.
    cLogger2();

    // The process-wide log, created with the defaults on first use.
    static cLogger2& Instance();

    // Lowest level written: 0 DEBUG, 1 INFO, 2 WARN, 3 ERROR.
    void OutputLevel(std::int32_t level) { outputLevel_ = level; }
    void AllowOutput(bool allow) { allowOutput_ = allow; }
    // Kept for the callers that set it; nothing depends on it.
    void AllowConsole(bool allow) { allowConsole_ = allow; }
    void OutputPath(const std::string& path) { outputPath_ = path; }

    std::int32_t OutputLevel() const { return outputLevel_; }
    bool AllowOutput() const { return allowOutput_; }
    bool AllowConsole() const { return allowConsole_; }
    const std::string& OutputPath() const { return outputPath_; }

    void DebugOut(const std::string& msg, std::int32_t exnum = 0, const std::string& exdesc = {},
                  const std::string& exsrc = {});
    void InfoOut(const std::string& msg, std::int32_t exnum = 0, const std::string& exdesc = {},
                 const std::string& exsrc = {});
    void WarnOut(const std::string& msg, std::int32_t exnum = 0, const std::string& exdesc = {},
                 const std::string& exsrc = {});
    void ErrorOut(const std::string& msg, std::int32_t exnum = 0, const std::string& exdesc = {},
                  const std::string& exsrc = {});
    // A level outside 0 to 3 writes the time stamp without tag and message.
    void Out(std::int32_t lv, const std::string& msg, std::int32_t exnum = 0, const std::string& exdesc = {},
             const std::string& exsrc = {});

    // Keeps the records in memory from now until Release, which writes them: the program's first
    // records wait for the old folder to be chosen (and fenced), so that a log that leads into it
    // never receives one.
    void Hold() { holding_ = true; }
    void Release();

    // The log file of a day: the folder, "conv", the date as yyyymmdd and ".log".
    static std::string DailyPath(const std::string& folder);

private:
    std::int32_t outputLevel_ = 3;
    bool allowOutput_ = false;
    bool allowConsole_ = false;
    std::string outputPath_;
    bool holding_ = false;
    std::string held_;
};
