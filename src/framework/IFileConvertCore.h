#pragma once
#include <cstdint>
#include <memory>
#include <string>

class cGroupItems;
class cProcessedFiles;
class cProcessProgress;
namespace jet {
class Database;
}

// The file conversion core as the orchestrator drives it: the run's inputs and one step per data
// folder. A step answers True or False after trapping its own errors, answers False when it finds
// the abort flag set before a file, and raises error 17 when the edition code is 0. Every file a
// step handles is recorded in the two processed-file lists.
class IFileConvertCore {
public:
    virtual ~IFileConvertCore() = default;

    virtual void ApplicationName(const std::string& name) = 0;
    virtual void OldApplicationPath(const std::string& folder) = 0;
    virtual void OldApplicationFiles(std::shared_ptr<cGroupItems> inventory) = 0;
    virtual void ProcessedOldFiles(std::shared_ptr<cProcessedFiles> list) = 0;
    virtual void ProcessedNewFiles(std::shared_ptr<cProcessedFiles> list) = 0;
    virtual void OldDatabase(jet::Database* db) = 0;
    virtual void NewDatabase(jet::Database* db) = 0;
    virtual void ConvertDatabase(jet::Database* db) = 0;
    virtual void ProcessProgress(std::shared_ptr<cProcessProgress> progress) = 0;
    virtual void VersionMark(const std::string& mark) = 0;
    virtual void ForceOverride(bool force) = 0;
    virtual void ConvertEdition(std::int32_t edition) = 0;
    virtual std::int32_t ConvertEdition() const = 0;
    virtual void Abort(bool abort) = 0;

    // The chain of settings converters of the old system folder.
    virtual bool DoSystem() = 0;
    virtual bool DoDraw(bool exclusion) = 0;
    virtual bool DoHtml(bool exclusion) = 0;
    virtual bool DoIcon() = 0;
    virtual bool DoPlan() = 0;
    virtual bool DoOutput() = 0;
    virtual bool DoReins() = 0;
    virtual bool DoAgent() = 0;
    virtual bool DoJpeg(bool exclusion) = 0;
    virtual bool DoTemp(bool exclusion) = 0;
    virtual bool DoPlacement() = 0;
    virtual bool DoAdv() = 0;
    virtual bool DoSns() = 0;
    virtual bool DoPlugin() = 0;
    virtual bool DoDb() = 0;
    virtual bool DoDyn(bool exclusion) = 0;
    virtual bool DoInquiry() = 0;
    virtual bool DoFileManager() = 0;
    virtual bool DoCustFileManager() = 0;
    virtual bool DoZipup() = 0;
    virtual bool DoMail() = 0;
    virtual bool DoLog() = 0;
};
