#include "framework/cEditionConverter.h"

#include "platform/fs/PathResolver.h"
#include "platform/vb/VbError.h"

namespace {
// A folder given with or without its trailing separator names the same paths.
std::string WithoutTrailingSeparator(std::string folder) {
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    return folder;
}
}  // namespace

cEditionConverter::cEditionConverter(EditionValues values, std::string programFolder,
                                     std::shared_ptr<IConverterServices> services)
    : values_(std::move(values)), programFolder_(WithoutTrailingSeparator(std::move(programFolder))),
      common_(std::make_unique<cConverterCommon>(std::move(services))) {
    common_->ConverterName(values_.logName);
    common_->ProgramFolder(programFolder_);
    common_->VersionMark(values_.versionMark);
    common_->ApplicationName(values_.byType[0].displayName);
    common_->ConvertEdition(values_.initialEdition);
    common_->NewDatabasePath(NewDatabasePath());
    common_->NewMailDatabasePath(NewMailDatabasePath());
    common_->NewDatabasePassword(NewDatabasePassword());
    common_->ConvertDatabasePath(ConvertDatabasePath());
}

const EditionValues::ByType* cEditionConverter::Texts() const {
    const auto type = common_->ApplicationType();
    return type == 0 || type == 1 ? &values_.byType[static_cast<std::size_t>(type)] : nullptr;
}

void cEditionConverter::ProcessProgress(std::shared_ptr<cProcessProgress> progress) {
    common_->ProcessProgress(std::move(progress));
}

void cEditionConverter::ApplicationType(std::int32_t type) {
    common_->ApplicationType(type);
    if (const auto* texts = Texts()) common_->ApplicationName(texts->displayName);
}

std::string cEditionConverter::ApplicationTitle() const {
    const auto* texts = Texts();
    return texts ? texts->title : std::string();
}

std::string cEditionConverter::OldApplicationName() const {
    const auto* texts = Texts();
    return texts ? texts->oldApplicationName : std::string();
}

std::string cEditionConverter::ApplicationDescription() const {
    const auto* texts = Texts();
    if (!texts) return {};
    std::string text = texts->sourceLine + "\r\n" + texts->targetLine + "\r\n" +
                       "「管理者(Administrators)」権限のWindowsユーザーで実行してください。";
    if (texts->closingLines) text += "\r\n\r\nよろしければ「次へ」ボタンを押してください。";
    return text;
}

void cEditionConverter::OldApplicationPath(const std::string& folder) {
    common_->OldApplicationPath(folder);
    // Read all three before storing any, so that a refusal leaves the old values in place.
    std::string database = OldDatabasePath();
    std::string mail = OldMailDatabasePath();
    std::string password = OldDatabasePassword();
    common_->OldDatabasePath(database);
    common_->OldMailDatabasePath(mail);
    common_->OldDatabasePassword(password);
}

void cEditionConverter::OldApplicationFiles(std::shared_ptr<cGroupItems> inventory) {
    common_->OldApplicationFiles(std::move(inventory));
}

void cEditionConverter::RequireEdition() const {
    if ((common_->ConvertEdition() == 1) != values_.servesEditionOne) vb::Raise(vb::err::CantPerformOperation);
}

std::string cEditionConverter::OldPath(const std::string& file) const {
    RequireEdition();
    if (common_->OldApplicationPath().empty()) vb::Raise(vb::err::CantPerformOperation);
    return fsys::ResolveUnder(WithoutTrailingSeparator(common_->OldApplicationPath()), "B_db/" + file);
}

std::string cEditionConverter::NewPath(const std::string& relative) const {
    return fsys::ResolveUnder(programFolder_, relative);
}

std::string cEditionConverter::OldDatabasePath() const { return OldPath(values_.oldDatabaseFile); }

std::string cEditionConverter::OldMailDatabasePath() const { return OldPath(values_.oldMailDatabaseFile); }

std::string cEditionConverter::OldDatabasePassword() const {
    RequireEdition();
    return BuildSettings::DatabasePassword(values_.oldGeneration);
}

std::string cEditionConverter::NewDatabasePath() const { return NewPath("B_db/" + values_.newDatabaseFile); }

std::string cEditionConverter::NewMailDatabasePath() const { return NewPath("B_db/" + values_.newMailDatabaseFile); }

std::string cEditionConverter::NewDatabasePassword() const {
    return BuildSettings::DatabasePassword(values_.newGeneration);
}

std::string cEditionConverter::NewSystemConfigPath() const { return NewPath("B_system/B_syscfg.ini"); }

std::string cEditionConverter::ConvertDatabasePath() const { return NewPath("B_db/ConvertDB.mdb"); }
