// Database URLs: which engine each names, what goes to it, and the URL as
// messages show it, with the password left out wherever it was written.
#include "database/DatabaseUrl.h"

#include <gtest/gtest.h>

#include "database/ExportFixtures.h"
#include "support/LogFiles.h"

namespace tq {
namespace {

TEST(DatabaseUrl, NamesTheEngineAndLeavesThePasswordOutOfTheShownUrl) {
    struct CCase {
        const char* Text;
        EDatabaseEngine Engine;
        const char* Target;
        const char* Password;
        const char* Shown;
    };
    const CCase cases[] = {
        {"sqlite:survey.db", EDatabaseEngine::Sqlite, "survey.db", "", "sqlite:survey.db"},
        {"sqlite:///var/lib/tq/a.db", EDatabaseEngine::Sqlite, "/var/lib/tq/a.db", "",
         "sqlite:///var/lib/tq/a.db"},
        {"./x:y.db", EDatabaseEngine::Sqlite, "./x:y.db", "", "./x:y.db"},
        {"postgresql://ann:s3cr%40t@db.example:5433/sweeps", EDatabaseEngine::Postgres,
         "postgresql://ann:s3cr%40t@db.example:5433/sweeps", "s3cr%40t",
         "postgresql://ann@db.example:5433/sweeps"},
        {"postgres://ann@db/sweeps?sslmode=require", EDatabaseEngine::Postgres,
         "postgres://ann@db/sweeps?sslmode=require", "",
         "postgres://ann@db/sweeps?sslmode=require"},
        {"postgresql:///sweeps?host=/run/pg&password=pw1&port=5", EDatabaseEngine::Postgres,
         "postgresql:///sweeps?host=/run/pg&password=pw1&port=5", "pw1",
         "postgresql:///sweeps?host=/run/pg&port=5"},
        {"postgresql://db/sweeps?password=pw2", EDatabaseEngine::Postgres,
         "postgresql://db/sweeps?password=pw2", "pw2", "postgresql://db/sweeps"},
        // An '@' in the path is no user information.
        {"postgresql://db/a@b", EDatabaseEngine::Postgres, "postgresql://db/a@b", "",
         "postgresql://db/a@b"},
    };
    for (const CCase& c : cases) {
        CDatabaseUrl url;
        std::string error;
        ASSERT_TRUE(ParseDatabaseUrl(c.Text, url, error)) << c.Text << ": " << error;
        EXPECT_EQ(url.Engine, c.Engine) << c.Text;
        EXPECT_EQ(url.Target, c.Target) << c.Text;
        EXPECT_EQ(url.Password, c.Password) << c.Text;
        EXPECT_EQ(ShownUrl(c.Text), c.Shown) << c.Text;
    }
}

TEST(DatabaseUrl, RefusesWhatNamesNoEngineWithoutRepeatingASecret) {
    for (const char* text : {"mysql://ann:hunter2@db/x", "sqlite:", "sqlite://"}) {
        CDatabaseUrl url;
        std::string error;
        EXPECT_FALSE(ParseDatabaseUrl(text, url, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(error.find("hunter2"), std::string::npos) << error;
    }
}

TEST(DatabaseUrl, MessagesLoseThePasswordInBothSpellings) {
    CDatabaseUrl url;
    std::string error;
    ASSERT_TRUE(ParseDatabaseUrl("postgresql://ann:p%40ss@h/d", url, error));
    EXPECT_EQ(WithoutPassword("bad p%40ss and p@ss for ann", url), "bad *** and *** for ann");
}

TEST(DatabaseUrl, AServerThatIsDownIsNamedWithoutThePassword) {
    test::CTempFolder folder;
    test::WriteBytes(folder.File("a.qz"), test::SurveyLog(test::ThreeSweeps(), "QZ1").Bytes);
    const std::string url = "postgresql://ann:Secret-9@/sweeps?host=" + folder.Path + "/none";
    const test::CToolRun run = test::RunLogCommand({"export", folder.File("a.qz"), "--db", url});
    EXPECT_EQ(run.Exit, 4);
    EXPECT_NE(run.Err.find("postgresql://ann@/sweeps?host="), std::string::npos) << run.Err;
    EXPECT_EQ((run.Out + run.Err).find("Secret-9"), std::string::npos) << run.Err;
}

}  // namespace
}  // namespace tq
