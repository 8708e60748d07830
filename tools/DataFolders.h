#pragma once
#include <cstdint>

#include "FileWriter.h"
#include "PropertySamples.h"

namespace installgen {

// The generated files of the old installation's data folders: the pictures, drawings, plans and
// movies of the sample properties where the image path rules put them (with some records whose
// file is missing and some files without a record), mail, agent, icon, output and archive files,
// small databases in b_db, Thumbs.db files, a read-only file and names in mixed case.
class DataFolders {
public:
    DataFolders(FileWriter& out, int size, const PropertySamples& properties, std::int64_t earliest,
                std::int64_t span);

    void Write();

    // The bytes of the UTF-8 design template with old placeholders.
    static const char* const DesignTemplateUtf8;

    // Image slot of a picture kind and order, as the image path model numbers them.
    static int Slot(int kind, int order);

private:
    void WritePictures();
    void WriteImageFolders();
    void WriteOtherFolders();
    void WriteSmallDatabases();
    void Put(const std::string& relative, const std::string& bytes);
    void PutText(const std::string& relative, const std::string& utf8);

    FileWriter& out_;
    int size_;
    const PropertySamples& properties_;
    std::int64_t earliest_;
    std::int64_t span_;
};

}  // namespace installgen
