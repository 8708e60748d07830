#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/IConverterServices.h"
#include "platform/fs/WriteFence.h"

class cGroupItems;
class cProcessedFiles;
class cProcessProgress;

// The run orchestrator behind both edition classes: keeps every value of the run, owns the run's
// database connections and the two conversion cores, and carries out the steps open, check, back
// up, convert, close and compact. Converting walks the fixed table and folder lists in up to four
// parts (master data, system files, mail, logs), one converter per list entry.
class cConverterCommon {
public:
    explicit cConverterCommon(std::shared_ptr<IConverterServices> services = ConverterServices());
    ~cConverterCommon();
    cConverterCommon(const cConverterCommon&) = delete;
    cConverterCommon& operator=(const cConverterCommon&) = delete;

    void ConverterName(const std::string& name) { converterName_ = name; }
    // Without a progress object the run reports into one that has no panels.
    void ProcessProgress(std::shared_ptr<cProcessProgress> progress);
    void ApplicationType(std::int32_t type) { applicationType_ = type; }
    std::int32_t ApplicationType() const { return applicationType_; }
    void ConvertEdition(std::int32_t edition) { convertEdition_ = edition; }
    std::int32_t ConvertEdition() const { return convertEdition_; }
    void OldApplicationPath(const std::string& folder) { oldApplicationPath_ = folder; }
    const std::string& OldApplicationPath() const { return oldApplicationPath_; }
    // The new installation's folder, which may lie inside the old one and is written all the same.
    void ProgramFolder(const std::string& folder) { programFolder_ = folder; }
    void OldApplicationFiles(std::shared_ptr<cGroupItems> inventory) { oldApplicationFiles_ = std::move(inventory); }
    void OldDatabasePath(const std::string& path) { oldDatabasePath_ = path; }
    void OldMailDatabasePath(const std::string& path) { oldMailDatabasePath_ = path; }
    void OldDatabasePassword(const std::string& password) { oldDatabasePassword_ = password; }
    void NewDatabasePath(const std::string& path) { newDatabasePath_ = path; }
    void NewMailDatabasePath(const std::string& path) { newMailDatabasePath_ = path; }
    void NewDatabasePassword(const std::string& password) { newDatabasePassword_ = password; }
    void ConvertDatabasePath(const std::string& path) { convertDatabasePath_ = path; }
    void ApplicationName(const std::string& name) { applicationName_ = name; }
    void VersionMark(const std::string& mark) { versionMark_ = mark; }

    bool OpenDB();
    bool CloseDB();
    bool Check(bool expected);
    bool Backup();
    bool Compact();
    bool Convert(const std::string& flags);

    void AddProcessedDatabaseFiles(const std::string& oldPath, const std::string& newPath);
    bool OutProcessedfile(const std::string& path);

    // Hands the flag on at once to the conversion cores that exist.
    void Abort(bool abort);
    bool Abort() const { return abort_; }
    void ForceOverride(bool force) { forceOverride_ = force; }
    void ExclusionHtml(bool exclude) { exclusionHtml_ = exclude; }
    void ExclusionJpeg(bool exclude) { exclusionJpeg_ = exclude; }
    void ExclusionTemp(bool exclude) { exclusionTemp_ = exclude; }
    void ExclusionDraw(bool exclude) { exclusionDraw_ = exclude; }

    static const std::string& DatabaseList();
    static const std::string& FolderList();

    // The run's connections while the databases that OpenDB opened are open; none otherwise, so
    // that the test window never reaches a handle that was not opened.
    const IDbConnections* OpenConnections() const { return databasesOpen_ ? connections_.get() : nullptr; }

    // The lists of the last Convert; empty pointers before the first.
    const std::shared_ptr<cProcessedFiles>& ProcessedOldFiles() const { return processedOldFiles_; }
    const std::shared_ptr<cProcessedFiles>& ProcessedNewFiles() const { return processedNewFiles_; }

private:
    enum class Outcome { Converted, Skipped, Failed };

    bool MasterToConvert();
    bool SystemToConvert();
    bool MailToConvert();
    bool LogToConvert();
    bool RunParts(const std::string& flags);

    // The protocol every part follows for each entry of a list; false when a converter failed.
    bool WalkItems(const std::string& part, const std::vector<std::string>& items,
                   const std::function<Outcome(const std::string&)>& dispatch);
    Outcome DispatchTable(const std::string& key, bool mailPart);
    Outcome DispatchFolder(const std::string& folder);
    static Outcome DispatchOnly(const std::string& folder, const std::string& name, const std::function<bool()>& step);
    // Abort test, entry line, primary message, the body, and the part's timing line.
    bool RunPart(const std::string& part, const std::string& message, const std::function<bool()>& body);
    // The cores a part works with, created when missing; a core the program's services cannot
    // give fails the part with error 17, so a build without one still runs the other parts.
    IDbConvertCore& DbCore();
    IFileConvertCore& FileCore();
    void SetUpFileCore(bool systemPart);
    // Closes the databases when they are open; a failing close is written as an error block.
    void CloseDatabases();
    void ReleaseConnections();
    void WriteTotals(std::int32_t runMilliseconds);
    // After a failed or aborted run: where the state before the run is.
    void ReportBackup();

    std::string Tag(const std::string& member) const;
    void InfoLine(const std::string& member) const;
    // Stands while a step of the run works: nothing the step writes lands in the old installation,
    // whichever link of the new one leads there.
    fsys::WriteFence OldInstallationFence() const;

    std::shared_ptr<IConverterServices> services_;

    std::int32_t convertEdition_ = 0;
    std::int32_t applicationType_ = 0;
    std::string oldApplicationPath_;
    std::string programFolder_;
    std::shared_ptr<cGroupItems> oldApplicationFiles_;
    std::shared_ptr<cProcessedFiles> processedOldFiles_;
    std::shared_ptr<cProcessedFiles> processedNewFiles_;
    // The database files of the run's lists, old and new side: converted table by table.
    std::vector<std::string> processedOldDatabases_;
    std::vector<std::string> processedNewDatabases_;
    std::shared_ptr<cProcessProgress> progress_;
    std::unique_ptr<IDbConnections> connections_;
    std::unique_ptr<IDbConvertCore> dbCore_;
    std::unique_ptr<IFileConvertCore> fileCore_;
    bool abort_ = false;
    bool forceOverride_ = false;
    bool exclusionHtml_ = false;
    bool exclusionJpeg_ = false;
    bool exclusionTemp_ = false;
    bool exclusionDraw_ = false;
    std::vector<std::string> databaseItems_;
    std::vector<std::string> folderItems_;
    std::string converterName_;
    std::string oldDatabasePath_;
    std::string oldMailDatabasePath_;
    std::string oldDatabasePassword_;
    std::string newDatabasePath_;
    std::string newMailDatabasePath_;
    std::string newDatabasePassword_;
    std::string convertDatabasePath_;
    std::string applicationName_;
    std::string versionMark_;

    // What this run's OpenDB and Backup achieved: nothing touches a database handle that OpenDB
    // did not open, and nothing is converted without a backup of the target.
    bool databasesOpen_ = false;
    bool backedUp_ = false;
    bool converted_ = false;  // the last Convert answered True
};
