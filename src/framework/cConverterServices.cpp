#include "framework/cConverterServices.h"

#include "framework/cDbCommon.h"
#include "framework/cSeriesChecker.h"

std::unique_ptr<IDbConnections> cConverterServices::CreateConnections() { return std::make_unique<cDbCommon>(); }

std::unique_ptr<ISeriesChecker> cConverterServices::CreateSeriesChecker() { return std::make_unique<cSeriesChecker>(); }
