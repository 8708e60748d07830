/*
 * Implements the converter services with fakes that do no real conversion but record each call in
 * one shared ConversionScript, so a test can set answers before a run and read the order of calls
 * after it. FakeConversionServices owns the script and hands it by reference to every connection
 * object, series checker, database core and file core it creates, so all of them write to the same
 * journal. Table and folder steps go through ConversionScript::Step, which appends a journal
 * entry, runs a hook the test registered for the step's key, and answers false for keys in the
 * failing set. FakeConnections counts the databases it holds open in the script, so a test can see
 * whether CloseDb ran before Compact.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/IConverterServices.h"
#include "framework/cProcessedFiles.h"

// Fakes of what the orchestrator drives, sharing one script and one call journal.
struct ConversionScript {
    std::vector<std::string> journal;  // "OpenDb", "table:B_物件", "folder:html(1)", "fix:画像マスタ", ...

    bool openSucceeds = true;
    bool backupSucceeds = true;
    bool isSeries = true;
    std::set<std::string> failing;                          // table keys and folder steps answering False
    std::map<std::string, std::function<void()>> during;    // run while a table or folder step works
    int openHandles = 0;                                    // databases the connections hold open
    int fileCoreEdition = 0;                                // the edition code handed to the file core
    std::string applicationName;                            // the display name handed to the file core
    std::vector<std::string> inputsOfDbCore;                // setters called on the database core

    // Runs one scripted step: journal entry, hook, answer.
    bool Step(const std::string& entry, const std::string& key) {
        // The entry is appended before the hook runs, so a step whose hook aborts the run or
        // raises an error still shows in the journal as the last step reached.
        journal.push_back(entry);
        // Hooks and failures are looked up by the bare key, not by the entry. The folder key
        // "html" therefore matches both "folder:html(0)" and "folder:html(1)", and a table key
        // matches its "table:" entry.
        if (auto hook = during.find(key); hook != during.end()) hook->second();
        return !failing.count(key);
    }
};

// Connections whose OpenDb opens all five databases, or only two when the script says it fails.
// The handles it returns are non-null only for databases counted as open.
class FakeConnections : public IDbConnections {
public:
    explicit FakeConnections(ConversionScript& s) : s_(s) {}
    void OldDatabasePath(const std::string&) override {}
    void OldMailDatabasePath(const std::string&) override {}
    void OldDatabasePassword(const std::string&) override {}
    void NewDatabasePath(const std::string&) override {}
    void NewMailDatabasePath(const std::string&) override {}
    void NewDatabasePassword(const std::string&) override {}
    void ConvertDatabasePath(const std::string&) override {}
    bool OpenDb() override {
        s_.journal.push_back("OpenDb");
        // A failure comes after the first two databases were opened.
        open_ = s_.openSucceeds ? 5 : 2;
        // The count is added to the script's openHandles, so that CloseDb, which subtracts the
        // same open_, brings it back to zero.
        s_.openHandles += open_;
        return s_.openSucceeds;
    }
    void CloseDb() override {
        s_.journal.push_back("CloseDb");
        s_.openHandles -= open_;
        open_ = 0;
    }
    // Records the call through the comma operator and answers the script's backupSucceeds.
    bool Backup() override { return s_.journal.push_back("Backup"), s_.backupSucceeds; }
    // Compacting under an open connection would lose what that connection still writes.
    bool Compact() override {
        // The journal entry tells whether any database counted in openHandles was still open, so a
        // test can check that the orchestrator closed them first. The answer is true either way.
        s_.journal.push_back(s_.openHandles == 0 ? "Compact" : "Compact with open databases");
        return true;
    }
    std::vector<std::string> BackupFiles() const override {
        // With a failed backup there are no files to name, so a run's report has no backup list.
        if (!s_.backupSucceeds) return {};
        return {"/new/B_db/restore/CNV_20240101093000123main.mdb", "/new/B_db/restore/CNV_20240101093000123mail.mdb"};
    }
    // Indexes 0 to 4 follow the old, new, old mail, new mail and convert databases. After a failed
    // open (open_ = 2) only the old and new main databases answer non-null, and the other three
    // answer null.
    jet::Database* OldDatabase() const override { return Handle(0); }
    jet::Database* NewDatabase() const override { return Handle(1); }
    jet::Database* OldMailDatabase() const override { return Handle(2); }
    jet::Database* NewMailDatabase() const override { return Handle(3); }
    jet::Database* ConvertDatabase() const override { return Handle(4); }

private:
    // Stand-ins that are never dereferenced; empty while not open.
    jet::Database* Handle(int i) const {
        // Each index gives the address of its own byte in slots_, so the handles differ from each
        // other while open_ covers them.
        return i < open_ ? reinterpret_cast<jet::Database*>(const_cast<char*>(&slots_[i])) : nullptr;
    }
    ConversionScript& s_;
    int open_ = 0;
    char slots_[5] = {};
};

// Answers IsSeries from the script, so a test can switch the series check between calls. The
// version text is fixed.
class FakeSeriesChecker : public ISeriesChecker {
public:
    explicit FakeSeriesChecker(ConversionScript& s) : s_(s) {}
    void DatabasePath(const std::string&) override {}
    void DatabasePassword(const std::string&) override {}
    bool IsSeries() const override { return s_.isSeries; }
    std::string SeriesVersion() const override { return "7.0"; }

private:
    ConversionScript& s_;
};

// Database core whose setters append their names to inputsOfDbCore and whose table converters are
// scripted steps.
class FakeDbCore : public IDbConvertCore {
public:
    explicit FakeDbCore(ConversionScript& s) : s_(s) {}
    void OldDatabase(jet::Database* db) override { Input("OldDatabase", db); }
    void NewDatabase(jet::Database* db) override { Input("NewDatabase", db); }
    void OldMailDatabase(jet::Database* db) override { Input("OldMailDatabase", db); }
    void NewMailDatabase(jet::Database* db) override { Input("NewMailDatabase", db); }
    void ConvertDatabase(jet::Database* db) override { Input("ConvertDatabase", db); }
    void ProcessProgress(std::shared_ptr<cProcessProgress>) override { s_.inputsOfDbCore.push_back("ProcessProgress"); }
    void OldApplicationFiles(std::shared_ptr<cGroupItems>) override { s_.inputsOfDbCore.push_back("OldApplicationFiles"); }
    void OldApplicationPath(const std::string&) override { s_.inputsOfDbCore.push_back("OldApplicationPath"); }
    void ConvertEdition(std::int32_t) override { s_.inputsOfDbCore.push_back("ConvertEdition"); }
    // Abort is journalled with its flag, so a test can see whether the orchestrator passed an
    // abort on to the core.
    void Abort(bool abort) override { s_.journal.push_back(abort ? "core abort" : "core go on"); }

// For each table-list entry with a converter, defines its override as a step. The journal entry is
// "table:" joined to the key by literal concatenation, and the hook and failure key is the key
// itself.
#define VN_FAKE_CONVERTER(key, member, scope) \
    bool member() override { return s_.Step("table:" key, key); }
// The list's other two kinds of entry expand to nothing here, so they get no override.
#define VN_FAKE_NOTHING(key)
    VN_TABLE_LIST(VN_FAKE_CONVERTER, VN_FAKE_NOTHING, VN_FAKE_NOTHING)
#undef VN_FAKE_CONVERTER
#undef VN_FAKE_NOTHING
    bool Do郵便番号(const std::string& table) override { return s_.Step("table:" + table, table); }

    // The two fixes only journal themselves: they have no hook and cannot fail.
    void Change_緯度経度() override { s_.journal.push_back("fix:緯度経度"); }
    void Change_画像マスタ() override { s_.journal.push_back("fix:画像マスタ"); }

private:
    void Input(const char* name, jet::Database* db) {
        // A null handle is recorded as the name with "=empty", so a test can tell a setter reached
        // with a database from one reached with none.
        s_.inputsOfDbCore.push_back(std::string(name) + (db ? "" : "=empty"));
    }
    ConversionScript& s_;
};

// File core that keeps the edition and display name in the script, holds the processed-file lists
// it is handed, and turns each folder method into a scripted step.
class FakeFileCore : public IFileConvertCore {
public:
    explicit FakeFileCore(ConversionScript& s) : s_(s) {}
    void ApplicationName(const std::string& name) override { s_.applicationName = name; }
    void OldApplicationPath(const std::string&) override {}
    void OldApplicationFiles(std::shared_ptr<cGroupItems>) override {}
    // The lists are kept in public members so that a test hook, reaching the core through
    // lastFileCore, can record files into the very lists the orchestrator handed over.
    void ProcessedOldFiles(std::shared_ptr<cProcessedFiles> list) override { oldFiles = std::move(list); }
    void ProcessedNewFiles(std::shared_ptr<cProcessedFiles> list) override { newFiles = std::move(list); }
    void OldDatabase(jet::Database*) override {}
    void NewDatabase(jet::Database*) override {}
    void ConvertDatabase(jet::Database*) override {}
    void ProcessProgress(std::shared_ptr<cProcessProgress>) override {}
    void VersionMark(const std::string&) override {}
    void ForceOverride(bool) override {}
    // The getter answers what the setter stored, so the orchestrator reads back the edition it
    // gave.
    void ConvertEdition(std::int32_t edition) override { s_.fileCoreEdition = edition; }
    std::int32_t ConvertEdition() const override { return s_.fileCoreEdition; }
    void Abort(bool abort) override { s_.journal.push_back(abort ? "files abort" : "files go on"); }

    bool DoSystem() override { return Folder("system"); }
    bool DoDraw(bool x) override { return Folder("draw", x); }
    bool DoHtml(bool x) override { return Folder("html", x); }
    bool DoIcon() override { return Folder("icon"); }
    bool DoPlan() override { return Folder("plan"); }
    bool DoOutput() override { return Folder("output"); }
    bool DoReins() override { return Folder("reins"); }
    bool DoAgent() override { return Folder("agent"); }
    bool DoJpeg(bool x) override { return Folder("jpeg", x); }
    bool DoTemp(bool x) override { return Folder("temp", x); }
    bool DoPlacement() override { return Folder("placement"); }
    bool DoAdv() override { return Folder("adv"); }
    bool DoSns() override { return Folder("sns"); }
    bool DoPlugin() override { return Folder("plugin"); }
    bool DoDb() override { return Folder("db"); }
    bool DoDyn(bool x) override { return Folder("dyn", x); }
    bool DoInquiry() override { return Folder("inquiry"); }
    bool DoFileManager() override { return Folder("filemanager"); }
    bool DoCustFileManager() override { return Folder("custfilemanager"); }
    bool DoZipup() override { return Folder("zipup"); }
    bool DoMail() override { return Folder("mail"); }
    bool DoLog() override { return Folder("log"); }

    std::shared_ptr<cProcessedFiles> oldFiles;
    std::shared_ptr<cProcessedFiles> newFiles;

private:
    bool Folder(const std::string& name) { return s_.Step("folder:" + name, name); }
    // Methods taking an exclusion flag add "(1)" or "(0)" to the journal entry but keep the bare
    // folder name as the key.
    bool Folder(const std::string& name, bool exclusion) {
        return s_.Step("folder:" + name + (exclusion ? "(1)" : "(0)"), name);
    }
    ConversionScript& s_;
};

// Factory that owns the script every fake it creates refers to. The fakes keep only a reference,
// so this object must outlive them.
class FakeConversionServices : public IConverterServices {
public:
    ConversionScript script;
    // Non-owning pointer to the most recently created file core. It stays valid only while the
    // converter holds that core.
    FakeFileCore* lastFileCore = nullptr;
    bool withoutFileCore = false;  // a build whose program gives no file conversion core

    std::unique_ptr<IDbConnections> CreateConnections() override { return std::make_unique<FakeConnections>(script); }
    std::unique_ptr<ISeriesChecker> CreateSeriesChecker() override { return std::make_unique<FakeSeriesChecker>(script); }
    std::unique_ptr<IDbConvertCore> CreateDbConvertCore() override { return std::make_unique<FakeDbCore>(script); }
    std::unique_ptr<IFileConvertCore> CreateFileConvertCore() override {
        // A null core lets a test check how the parts that need file conversion fail.
        if (withoutFileCore) return nullptr;
        auto core = std::make_unique<FakeFileCore>(script);
        lastFileCore = core.get();
        return core;
    }
};
