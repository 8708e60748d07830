#pragma once
#include <memory>

#include "framework/IDbConnections.h"
#include "framework/IDbConvertCore.h"
#include "framework/IFileConvertCore.h"
#include "framework/ISeriesChecker.h"

// Creates what a run's orchestrator owns: the database connections, the series checker and the
// two conversion cores. The cores live in layers above this one, so the program installs the
// services of its build at start (SetConverterServices); tests hand fakes to the orchestrator.
class IConverterServices {
public:
    virtual ~IConverterServices() = default;

    virtual std::unique_ptr<IDbConnections> CreateConnections() = 0;
    virtual std::unique_ptr<ISeriesChecker> CreateSeriesChecker() = 0;
    virtual std::unique_ptr<IDbConvertCore> CreateDbConvertCore() = 0;
    virtual std::unique_ptr<IFileConvertCore> CreateFileConvertCore() = 0;
};

// The services of this build; empty until the program installs them.
std::shared_ptr<IConverterServices> ConverterServices();
void SetConverterServices(std::shared_ptr<IConverterServices> services);
