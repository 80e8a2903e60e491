// Text drawing needs a GUI application for its fonts; one lives for the
// whole test program, on the offscreen platform unless told otherwise.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <memory>

namespace {

class CGuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        App = std::make_unique<QGuiApplication>(Argc, Argv);
    }
    void TearDown() override { App.reset(); }

private:
    int Argc = 1;
    char Name[16] = "tests";
    char* Argv[2] = {Name, nullptr};
    std::unique_ptr<QGuiApplication> App;
};

const auto* const theGuiEnvironment = ::testing::AddGlobalTestEnvironment(new CGuiEnvironment);

}  // namespace
