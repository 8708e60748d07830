#pragma once
#include <memory>
#include <string>

class cGroupItems;

// What the benchmarks of the folder copiers share: the file conversion core's engine copying a
// tree as a folder copier runs it.
namespace bench {

// The old installation's files and folders as a run scans them.
std::shared_ptr<cGroupItems> ScanOld(const std::string& oldRoot);

// Copies every file below `oldRoot/folder` to the same place below `programFolder` as the folder
// copiers do: the files selected by pattern from the inventory (scanned here when none is given),
// each decided by its time stamp, copied with its time stamp, recorded in the processed-file lists
// and shown on the progress object, inside the step's write fence around `oldRoot`. An empty
// `folder` copies the whole old installation. Answers the files copied.
long CopyWithEngine(const std::string& oldRoot, const std::string& programFolder,
                    std::shared_ptr<cGroupItems> inventory = {}, const std::string& folder = {});

}  // namespace bench
