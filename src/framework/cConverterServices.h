#pragma once
#include <functional>
#include <memory>

#include "framework/IConverterServices.h"

// The services of this build: the database connections and the series check of this layer, and
// the conversion cores from the functions the program gives (a function that is not given, or
// answers nothing, makes Convert fail with error 17).
class cConverterServices : public IConverterServices {
public:
    using DbCoreFactory = std::function<std::unique_ptr<IDbConvertCore>()>;
    using FileCoreFactory = std::function<std::unique_ptr<IFileConvertCore>()>;

    cConverterServices(DbCoreFactory dbCore, FileCoreFactory fileCore)
        : dbCore_(std::move(dbCore)), fileCore_(std::move(fileCore)) {}

    std::unique_ptr<IDbConnections> CreateConnections() override;
    std::unique_ptr<ISeriesChecker> CreateSeriesChecker() override;
    std::unique_ptr<IDbConvertCore> CreateDbConvertCore() override { return dbCore_ ? dbCore_() : nullptr; }
    std::unique_ptr<IFileConvertCore> CreateFileConvertCore() override { return fileCore_ ? fileCore_() : nullptr; }

private:
    DbCoreFactory dbCore_;
    FileCoreFactory fileCore_;
};
