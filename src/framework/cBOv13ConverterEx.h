#pragma once
#include "framework/cEditionConverter.h"

// The older product generation from version 11 to version 12; only the test window creates it.
class cBOv13ConverterEx : public cEditionConverter {
public:
    explicit cBOv13ConverterEx(std::shared_ptr<IConverterServices> services = ConverterServices());
    cBOv13ConverterEx(std::string programFolder, std::shared_ptr<IConverterServices> services);
};
