#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/jet/Workspace.h"

namespace jet {

// The engine: the default workspace and the file-level operations.
class DBEngine {
public:
    // The process's engine.
    static DBEngine& Instance();

    // Workspaces(0) is the default workspace.
    Workspace& Workspaces(int index = 0);
    int WorkspaceCount() const { return static_cast<int>(workspaces_.size()); }
    Workspace& CreateWorkspace(std::string name);

    // Shorthands for the default workspace.
    std::shared_ptr<Database> OpenDatabase(const std::string& path, bool exclusive = false, bool readOnly = false,
                                           std::string_view connect = {});
    std::shared_ptr<Database> OpenDatabaseUntouched(const std::string& path, std::string_view connect,
                                                    const std::string& workFolder);
    std::shared_ptr<Database> CreateDatabase(const std::string& path, std::string_view locale = {}, long options = 0);
    void BeginTrans();
    void CommitTrans();
    void Rollback();

    // Compacts the database at src into the new file dst (3204 when dst exists), keeping its
    // password; a ";pwd=" in locale gives the copy that password instead. srcConnect carries the
    // source's ";pwd=". The copy is written to a work file and renamed into place.
    void CompactDatabase(const std::string& src, const std::string& dst, std::string_view locale = {},
                         long options = 0, std::string_view srcConnect = {});

    // Commits the batched writes of every workspace (before a file is copied by other means).
    void CommitPendingWrites();

private:
    DBEngine();
    std::vector<std::unique_ptr<Workspace>> workspaces_;
};

}  // namespace jet
