#pragma once
#include "framework/cEditionConverter.h"

// The converter of this build: the newer product from version 6 to version 7.
class cB7VnConverterEx : public cEditionConverter {
public:
    explicit cB7VnConverterEx(std::shared_ptr<IConverterServices> services = ConverterServices());
    cB7VnConverterEx(std::string programFolder, std::shared_ptr<IConverterServices> services);
};
