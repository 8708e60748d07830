#include "support/cFileOperation.h"

#include "platform/fs/FileSystem.h"

std::string cFileOperation::Find() const { return fsys::FindFirst(filePath_); }

void cFileOperation::TimeStumpChange() const { fsys::TouchUnlessOpen(filePath_); }
