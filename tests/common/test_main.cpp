// Test entry point: every test executable runs with an offscreen QApplication on one screen of
// 1600 x 1000 pixels, so fonts, images and widgets behave the same on every machine.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each test gets a settings folder of its own: what one test's windows leave there (the
// designer's options and recent files) never reaches another test, nor the machine's user.
class TSettingsFolderPerTest : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override {
        FFolder = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", FFolder->path().toLocal8Bit());
    }
    void OnTestEnd(const testing::TestInfo&) override { FFolder.reset(); }

private:
    std::unique_ptr<QTemporaryDir> FFolder;
};

} // namespace

int main(int argc, char** argv) {
    // Set-up outside a test writes nowhere that lasts either.
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    // One screen of a size of its own, not the platform's default: windows keep within it.
    const QString screen = settings.filePath(QStringLiteral("screen.json"));
    QFile config(screen);
    if (config.open(QIODevice::WriteOnly))
        config.write(R"({"screens": [{"name": "Test", "x": 0, "y": 0, "width": 1600, "height": 1000}]})");
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen.toLocal8Bit());
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new TSettingsFolderPerTest);
    return RUN_ALL_TESTS();
}
