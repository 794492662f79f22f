// The settings file is read and written without the toolkit; these tests hold it to what Qt's
// QSettings reads and writes, in the place QSettings uses.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QSettings>
#include <QString>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "HostSettingFile.h"
#include "HostSettingText.h"
#include "SettingTextRows.h"
#include "TemporaryFolder.h"

namespace fs = std::filesystem;

namespace {
// Gives each test a private file that both sides open by explicit path, so the user's real
// settings are not touched.
class HostSettingQtTest : public testing::Test {
 protected:
  fs::path File() const { return folder_.Path() / "yomikaze.conf"; }
  // Each call builds a new QSettings on the same file. QSettings cannot be copied; returning it by
  // value works because the object is constructed directly in the caller. NativeFormat is the
  // INI-style text format on Unix.
  QSettings Settings() const {
    return QSettings(QString::fromStdString(File().string()), QSettings::NativeFormat);
  }

  TTemporaryFolder folder_;
};

TEST_F(HostSettingQtTest, QSettingsReadsWhatWeSave) {
  for (const char* host :
       {"localhost", "127.0.0.1:8080", "board-1.example_x:65535", "https://[::1]:8443"}) {
    SaveHostSetting(File(), host);
    QSettings settings = Settings();
    EXPECT_EQ(settings.status(), QSettings::NoError);
    // Our text puts Host under [General], which QSettings treats as having no group, so the key is
    // "Host" and not "General/Host".
    EXPECT_EQ(settings.allKeys(), QStringList{"Host"});
    EXPECT_EQ(settings.value("Host").toString().toStdString(), host);
  }
}

TEST_F(HostSettingQtTest, WeReadWhatQSettingsWrites) {
  for (const char* host :
       {"localhost", "127.0.0.1:8080", "board-1.example_x:65535", "https://[::1]:8443"}) {
    {
      // The inner scope destroys the QSettings before our reader opens the file.
      QSettings settings = Settings();
      settings.setValue("Host", QString::fromLatin1(host));
      // Other keys and groups do not disturb the reader.
      settings.setValue("Zoom", 1.5);
      // The slash puts Size in a section of its own, and the semicolon would start a comment if it
      // were written without quotes. The reader must get past both to the Host.
      settings.setValue("Window/Size", "696x480; wide");
      // Writes the pending values now, so that status can report a failed write before the file is
      // read.
      settings.sync();
      ASSERT_EQ(settings.status(), QSettings::NoError);
    }
    EXPECT_EQ(ReadHostSetting(File()), host);
    // With Host alone, QSettings writes the very bytes we write.
    fs::remove(File());
    {
      // There is no sync in this block: the destructor writes the file at the closing brace. The
      // earlier file was removed first, as its other keys would otherwise be kept.
      QSettings settings = Settings();
      settings.setValue("Host", QString::fromLatin1(host));
    }
    std::ifstream in(File(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), HostSettingText(host));
  }
}

// The fixture already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would add a second Test base.
class QSettingsAgreesTest : public HostSettingQtTest,
                            public testing::WithParamInterface<TSettingTextRow> {};

TEST_P(QSettingsAgreesTest, OnTheHostOfEachText) {
  std::ofstream(File(), std::ios::binary) << GetParam().Text;
  const QVariant host = Settings().value("Host");
  // Fatal on purpose: past this line a valid value implies that the row has a Host, so the
  // optional dereferenced below is not empty.
  ASSERT_EQ(host.isValid(), GetParam().Host.has_value());
  if (host.isValid()) {
    EXPECT_EQ(host.toString().toStdString(), *GetParam().Host);
  }
}

INSTANTIATE_TEST_SUITE_P(Read, QSettingsAgreesTest, testing::ValuesIn(SettingTextRows),
                         SettingTextRowName);

// A null pointer removes the variable in the child, while an empty string sets it to an empty
// value.
struct TEnvironmentRow {
  const char* Name;
  const char* XdgConfigHome;
  const char* Home;
};

class SettingsPlaceTest : public testing::TestWithParam<TEnvironmentRow> {};

// QSettings works out its folders once per process, so each environment runs in a child.
TEST_P(SettingsPlaceTest, IsTheFileQSettingsUses) {
  // This style starts the test program anew for the child instead of only forking. A forked child
  // would inherit folders that QSettings had already worked out in the parent.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const TEnvironmentRow& row = GetParam();
  // The statement runs in the child, so its changes to the environment do not reach other tests.
  // Exit code 0 means that both paths are equal. The empty pattern accepts any output, so the
  // printed line serves only to show the two paths when the test fails.
  EXPECT_EXIT(
      {
        if (row.XdgConfigHome != nullptr)
          setenv("XDG_CONFIG_HOME", row.XdgConfigHome, 1);
        else
          unsetenv("XDG_CONFIG_HOME");
        if (row.Home != nullptr)
          setenv("HOME", row.Home, 1);
        else
          unsetenv("HOME");
        const QSettings settings("yomikaze", "yomikaze");
        const std::string qt = settings.fileName().toStdString();
        const std::string ours = HostSettingPath().string();
        std::fprintf(stderr, "QSettings: %s, ours: %s\n", qt.c_str(), ours.c_str());
        std::exit(qt == ours ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Environment, SettingsPlaceTest,
    testing::Values(TEnvironmentRow{"XdgConfigHome", "/tmp/yomikaze-xdg", "/tmp/yomikaze-home"},
                    TEnvironmentRow{"HomeOnly", nullptr, "/tmp/yomikaze-home"},
                    TEnvironmentRow{"EmptyXdg", "", "/tmp/yomikaze-home"},
                    TEnvironmentRow{"RelativeXdg", "conf", "/tmp/yomikaze-home"},
                    TEnvironmentRow{"NoHome", nullptr, nullptr}),
    [](const testing::TestParamInfo<TEnvironmentRow>& row) { return std::string(row.param.Name); });
}  // namespace
