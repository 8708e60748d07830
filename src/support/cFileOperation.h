#pragma once
#include <string>

// First-file search and marking a file as just written, on the path in `filePath`.
class cFileOperation {
public:
    const std::string& filePath() const { return filePath_; }
    void filePath(const std::string& value) { filePath_ = value; }

    // The name (without folder) of the first file or folder that matches `filePath`, whose last
    // name may hold "*" and "?" (letter case ignored); "" when nothing matches.
    std::string Find() const;
    // Sets the file's last-write time to now; a file that another program holds open, or that
    // cannot be opened for writing, is left as it is.
    void TimeStumpChange() const;

private:
    std::string filePath_;
};
