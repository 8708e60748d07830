#pragma once
#include <cstdint>
#include <memory>
#include <string>

class cGroupItems;
class cProcessProgress;

// The one interface through which the wizard and the test window drive a conversion: texts,
// paths and marks of the product line converted, the run's options, and the run's steps. Each
// edition class fills it with its own values and forwards the rest to its orchestrator.
// Members the current edition code does not fit raise error 17.
class IConverter {
public:
    virtual ~IConverter() = default;

    virtual void ProcessProgress(std::shared_ptr<cProcessProgress> progress) = 0;
    virtual std::string ApplicationTitle() const = 0;
    virtual std::string ApplicationDescription() const = 0;
    virtual std::string Resource() const = 0;
    virtual std::string ApplicationSymbol() const = 0;
    virtual void ApplicationType(std::int32_t type) = 0;  // 0 standalone, 1 multi-shop
    virtual std::int32_t ApplicationType() const = 0;
    virtual std::string OldApplicationName() const = 0;
    virtual void ConvertEdition(std::int32_t edition) = 0;  // 1 older generation, 2 newer product
    virtual std::int32_t ConvertEdition() const = 0;
    virtual void OldApplicationPath(const std::string& folder) = 0;
    virtual std::string OldApplicationPath() const = 0;
    virtual void OldApplicationFiles(std::shared_ptr<cGroupItems> inventory) = 0;
    virtual std::string OldDatabasePath() const = 0;
    virtual std::string OldMailDatabasePath() const = 0;
    virtual std::string OldDatabasePassword() const = 0;
    virtual std::string NewDatabasePath() const = 0;
    virtual std::string NewMailDatabasePath() const = 0;
    virtual std::string NewDatabasePassword() const = 0;
    virtual std::string NewSystemConfigPath() const = 0;
    virtual std::string ConvertDatabasePath() const = 0;
    virtual bool OpenDb() = 0;
    virtual bool CloseDb() = 0;
    virtual bool Check() = 0;
    virtual bool Backup() = 0;
    virtual bool Compact() = 0;
    // flags: one character per part (master data, system files, mail, logs), "1" = chosen.
    virtual bool Convert(const std::string& flags) = 0;
    virtual bool OutProcessedfile(const std::string& path) = 0;
    virtual void Abort(bool abort) = 0;
    virtual bool Abort() const = 0;
    virtual void ForceOverride(bool force) = 0;
    virtual void ExclusionHtml(bool exclude) = 0;
    virtual void ExclusionJpeg(bool exclude) = 0;
    virtual void ExclusionTemp(bool exclude) = 0;
    virtual void ExclusionDraw(bool exclude) = 0;
    virtual std::string VersionMark() const = 0;
    virtual std::string DatabaseList() const = 0;
    virtual std::string FolderList() const = 0;
};
