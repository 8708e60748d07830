#pragma once
#include <string>
#include <string_view>

namespace installgen {

// Small files that are valid of their kind, for the data folders of a generated installation.
class TinyFiles {
public:
    // A 1x1 grey baseline JPEG; the comment makes files of different pictures differ.
    static std::string Jpeg(std::string_view comment);
    static std::string Gif();
    static std::string Png();
    // A zip archive holding one stored text file.
    static std::string Zip();
    // The head of a movie file (an MP4 "ftyp" box).
    static std::string Movie();
    // A stub with the executable signature.
    static std::string Dll();
    // A thumbnail cache stub as the shell leaves them in picture folders.
    static std::string ThumbsDb();
};

}  // namespace installgen
