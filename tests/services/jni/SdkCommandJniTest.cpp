// `bubble-lanterns sdk --backend jni` against the Java double.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "tests/app/CliRun.h"

namespace {

TEST(SdkCommandJni, TheToolStartsAJvmOnTheGivenClassPathAndReportsWhatTheSdkAnswers) {
    cli::CliFolder f;
    const auto r = f.RunHere({"sdk", "--backend", "jni", "--class-path", BL_JAVA_TEST_CLASSPATH, "info"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = r.OutLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(nlohmann::json::parse(lines[0]), (nlohmann::json{{"backend", "jni"}, {"client", true}}));
    EXPECT_NE(r.out.find(R"({"query":"GetChannel","answer":"double"})"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(R"({"query":"GetVersionCode","answer":7})"), std::string::npos);

    // No class path at all: the game's answers without an SDK.
    const auto none = f.RunHere({"sdk", "--backend", "jni", "info"});
    ASSERT_EQ(none.exitCode, 0);
    EXPECT_EQ(nlohmann::json::parse(none.OutLines()[0])["client"], false);
    EXPECT_NE(none.err.find("no class path"), std::string::npos);
}

}  // namespace
