#include "InstallationGenerator.h"

#include "CustomerSamples.h"
#include "DataFolders.h"
#include "DatabaseBuilder.h"
#include "FamilySamples.h"
#include "FileWriter.h"
#include "InstallFiles.h"
#include "MailSamples.h"
#include "PropertySamples.h"
#include "SampleRandom.h"
#include "build_settings.h"
#include "platform/fs/FileSystem.h"

namespace installgen {

namespace {

constexpr std::uint64_t kSeed = 20130401;

// Old files date from the years of version 6; the new program folder from its release.
const std::int64_t kOldEarliest = FileWriter::Time(2012, 4, 1, 9);
constexpr std::int64_t kOldSpan = 700LL * 86400;
const std::int64_t kNewTime = FileWriter::Time(2015, 4, 1, 9);

void Stamp(FileWriter& out, const char* relative, std::int64_t time) {
    fsys::SetLastWriteTime(out.PathOf(relative), time);
}

}  // namespace

InstallationGenerator::InstallationGenerator(int size, int historyMegabytes)
    : size_(size < 1 ? 1 : size), historyMegabytes_(historyMegabytes < 0 ? 0 : historyMegabytes) {}

InstallationGenerator::OldSummary InstallationGenerator::WriteOld(const std::string& folder) const {
    FileWriter out(folder);
    out.MakeFolder("b_db");
    SampleRandom random(kSeed);
    OldSummary summary;

    DatabaseBuilder main(out.PathOf(kOldMainDb), build_settings::kPasswordV6);
    for (const char* file : {"schema/main_common.sql", "schema/stepmail.sql", "schema/v6/main.sql", "sample/v6/main.sql"})
        main.Run(file);
    PropertySamples properties(main, size_, random);
    properties.Write();
    CustomerSamples customers(main, size_, properties, std::int64_t{historyMegabytes_} << 20);
    customers.Write();
    FamilySamples(main).Write();
    main.Close();

    DatabaseBuilder mail(out.PathOf(kOldMailDb), build_settings::kPasswordV6);
    mail.Run("schema/mail_common.sql");
    MailSamples(mail, size_).Write();
    mail.Close();

    InstallFiles::Write(out, "v6", kOldEarliest, kOldSpan);
    DataFolders(out, size_, properties, kOldEarliest, kOldSpan).Write();
    Stamp(out, kOldMainDb, kOldEarliest + kOldSpan);
    Stamp(out, kOldMailDb, kOldEarliest + kOldSpan);

    summary.properties = properties.PropertyCount();
    summary.classCounts = properties.ClassCounts();
    summary.customers = customers.CustomerCount("");
    return summary;
}

void InstallationGenerator::WriteNew(const std::string& folder) const {
    FileWriter out(folder);
    out.MakeFolder("B_db");

    DatabaseBuilder main(out.PathOf(kNewMainDb), build_settings::kPasswordV7);
    for (const char* file : {"schema/main_common.sql", "schema/stepmail.sql", "schema/v7/main.sql", "stock/v7/main.sql"})
        main.Run(file);
    main.Close();

    DatabaseBuilder mail(out.PathOf(kNewMailDb), build_settings::kPasswordV7);
    for (const char* file : {"schema/mail_common.sql", "schema/v7/mail.sql"}) mail.Run(file);
    mail.Close();

    DatabaseBuilder work(out.PathOf(kConvertDb), "");
    for (const char* file : {"schema/stepmail.sql", "schema/convert.sql", "stock/convert.sql"}) work.Run(file);
    work.Close();

    InstallFiles::Write(out, "v7", kNewTime, 1);
    for (const char* db : {kNewMainDb, kNewMailDb, kConvertDb}) Stamp(out, db, kNewTime);
}

void InstallationGenerator::WriteOlderGeneration(const std::string& folder) const {
    FileWriter out(folder);
    out.MakeFolder("B_db");
    struct Older {
        const char* main;
        const char* mail;
        const char* password;
    };
    for (const Older& o : {Older{"B_db/B_orvaneJ.mdb", "B_db/B_orvaneJ_Mail.mdb", build_settings::kPasswordV11},
                           Older{"B_db/B_orvaneK.mdb", "B_db/B_orvaneK_Mail.mdb", build_settings::kPasswordV6}}) {
        DatabaseBuilder main(out.PathOf(o.main), o.password);
        main.Run("schema/older/main.sql");
        main.Close();
        DatabaseBuilder mail(out.PathOf(o.mail), o.password);
        mail.Run("schema/older/mail.sql");
        mail.Close();
    }
}

}  // namespace installgen
