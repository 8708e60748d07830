#pragma once
#include <array>
#include <memory>
#include <string>

#include "framework/BuildSettings.h"
#include "framework/IConverter.h"
#include "framework/cConverterCommon.h"

// The fixed values of one edition class: texts, file names, passwords and marks.
struct EditionValues {
    // Texts that depend on the application type, for types 0 and 1.
    struct ByType {
        std::string displayName;
        std::string title;
        std::string oldApplicationName;
        std::string sourceLine;
        std::string targetLine;
        bool closingLines;  // the description ends with the administrator note and the "next" line
    };

    std::string logName;
    std::int32_t initialEdition;
    std::string resource;
    std::string symbol;
    std::string oldDatabaseFile;
    std::string oldMailDatabaseFile;
    std::string newDatabaseFile;
    std::string newMailDatabaseFile;
    BuildSettings::DbGeneration oldGeneration;
    BuildSettings::DbGeneration newGeneration;
    bool expectedSeries;
    std::string versionMark;
    // The edition codes whose old-side members this class answers: code 1 (older generation)
    // or any other code (newer product).
    bool servesEditionOne;
    std::array<ByType, 2> byType;
};

// An edition of the converter interface: answers its own values and forwards every option and
// operation to the orchestrator it owns. The program folder is where the new installation lies.
class cEditionConverter : public IConverter {
public:
    cEditionConverter(EditionValues values, std::string programFolder,
                      std::shared_ptr<IConverterServices> services);

    void ProcessProgress(std::shared_ptr<cProcessProgress> progress) override;
    std::string ApplicationTitle() const override;
    std::string ApplicationDescription() const override;
    std::string Resource() const override { return values_.resource; }
    std::string ApplicationSymbol() const override { return values_.symbol; }
    void ApplicationType(std::int32_t type) override;
    std::int32_t ApplicationType() const override { return common_->ApplicationType(); }
    std::string OldApplicationName() const override;
    void ConvertEdition(std::int32_t edition) override { common_->ConvertEdition(edition); }
    std::int32_t ConvertEdition() const override { return common_->ConvertEdition(); }
    void OldApplicationPath(const std::string& folder) override;
    std::string OldApplicationPath() const override { return common_->OldApplicationPath(); }
    void OldApplicationFiles(std::shared_ptr<cGroupItems> inventory) override;
    std::string OldDatabasePath() const override;
    std::string OldMailDatabasePath() const override;
    std::string OldDatabasePassword() const override;
    std::string NewDatabasePath() const override;
    std::string NewMailDatabasePath() const override;
    std::string NewDatabasePassword() const override;
    std::string NewSystemConfigPath() const override;
    std::string ConvertDatabasePath() const override;
    bool OpenDb() override { return common_->OpenDB(); }
    bool CloseDb() override { return common_->CloseDB(); }
    bool Check() override { return common_->Check(values_.expectedSeries); }
    bool Backup() override { return common_->Backup(); }
    bool Compact() override { return common_->Compact(); }
    bool Convert(const std::string& flags) override { return common_->Convert(flags); }
    bool OutProcessedfile(const std::string& path) override { return common_->OutProcessedfile(path); }
    void Abort(bool abort) override { common_->Abort(abort); }
    bool Abort() const override { return common_->Abort(); }
    void ForceOverride(bool force) override { common_->ForceOverride(force); }
    void ExclusionHtml(bool exclude) override { common_->ExclusionHtml(exclude); }
    void ExclusionJpeg(bool exclude) override { common_->ExclusionJpeg(exclude); }
    void ExclusionTemp(bool exclude) override { common_->ExclusionTemp(exclude); }
    void ExclusionDraw(bool exclude) override { common_->ExclusionDraw(exclude); }
    std::string VersionMark() const override { return values_.versionMark; }
    std::string DatabaseList() const override { return cConverterCommon::DatabaseList(); }
    std::string FolderList() const override { return cConverterCommon::FolderList(); }

    // The orchestrator, for the test window and tests.
    cConverterCommon& Common() { return *common_; }

private:
    // The texts of the current application type; none for a type other than 0 and 1.
    const EditionValues::ByType* Texts() const;
    // Raises error 17 when the current edition code does not fit this class.
    void RequireEdition() const;
    std::string OldPath(const std::string& file) const;
    std::string NewPath(const std::string& relative) const;

    EditionValues values_;
    std::string programFolder_;
    std::unique_ptr<cConverterCommon> common_;
};
