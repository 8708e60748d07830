// Steps whose folders this build does not carry yet. Each runs the frame and ends with an error
// block, so that a run reaching one of them stops as a failure instead of reporting a folder as
// copied that was not. A step leaves this file when it is built.
#include "fileconvert/folders/cB13FileConvertCore.h"
#include "platform/vb/VbError.h"

bool cB13FileConvertCore::Pending(std::string_view member, std::string_view folder) {
    return RunStep(member, [&]() -> StepEnd {
        vb::Raise(vb::err::CantPerformOperation, Tag(member),
                  "「" + std::string(folder) + "」の処理は、このビルドには含まれていません。");
    });
}

bool cB13FileConvertCore::DoSystem() { return Pending("DoSystem", "system"); }
