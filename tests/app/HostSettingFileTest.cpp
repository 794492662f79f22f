/*
 * Checks how the saved host is located, read and written on disk. HostSettingPath is checked as a
 * pure function of two environment values, while the remaining tests call SaveHostSetting and
 * ReadHostSetting on real files. Each of those tests gets its own temporary folder and shares
 * nothing with the others. The target path lies two folders below it, and a test creates only as
 * much of that path as its case needs. Failures are compared by their complete message, so a
 * change of wording in the code under test breaks these tests.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "EHostSetting.h"
#include "HostSettingFile.h"
#include "TemporaryFolder.h"

namespace fs = std::filesystem;

namespace {
struct TPathRow {
  const char* Name;
  const char* XdgConfigHome;
  const char* Home;
  fs::path Expected;
};

class HostSettingPathTest : public testing::TestWithParam<TPathRow> {};

TEST_P(HostSettingPathTest, FollowsXdgThenHome) {
  EXPECT_EQ(HostSettingPath(GetParam().XdgConfigHome, GetParam().Home), GetParam().Expected);
}

// A null pointer stands for an unset variable. An empty XDG value gives the same result as a null
// one, and with both values null the path starts at the root: "/.config/yomikaze/yomikaze.conf".
// The relative value "conf" is expected to come back absolute, under the current folder.
INSTANTIATE_TEST_SUITE_P(
    Environment, HostSettingPathTest,
    testing::Values(
        TPathRow{"XdgConfigHome", "/x/conf", "/home/u", "/x/conf/yomikaze/yomikaze.conf"},
        TPathRow{"HomeWithoutXdg", nullptr, "/home/u", "/home/u/.config/yomikaze/yomikaze.conf"},
        TPathRow{"EmptyXdgIsUnset", "", "/home/u", "/home/u/.config/yomikaze/yomikaze.conf"},
        TPathRow{"NeitherSet", nullptr, nullptr, "/.config/yomikaze/yomikaze.conf"},
        TPathRow{"RelativeXdgFromCurrentFolder", "conf", "/home/u",
                 fs::current_path() / "conf/yomikaze/yomikaze.conf"}),
    [](const testing::TestParamInfo<TPathRow>& row) { return std::string(row.param.Name); });

class HostSettingFileTest : public testing::Test {
 protected:
  // Neither "conf" nor "yomikaze" exists when a test starts, so a test that needs them must create
  // them or call Put.
  fs::path File() const { return folder_.Path() / "conf" / "yomikaze" / "yomikaze.conf"; }
  void Put(const std::string& text) const {
    fs::create_directories(File().parent_path());
    // The stream is a temporary, so it is closed at the end of this statement and the text is in
    // the file before the test reads it. Opening it also truncates an earlier file.
    std::ofstream(File(), std::ios::binary) << text;
  }
  // The message of the EHostSetting that `read` throws, or a failure.
  std::string FailureOf(auto read) const {
    try {
      read();
    } catch (const EHostSetting& error) {
      return error.what();
    }
    // Reached only when `read` returns normally. The failure is not fatal, so the empty string
    // goes back to the caller's comparison, which then fails too. An exception of another type
    // passes through to the test framework.
    ADD_FAILURE() << "no failure";
    return {};
  }

  TTemporaryFolder folder_;
};

TEST_F(HostSettingFileTest, MissingFileMeansNoSavedHost) {
  EXPECT_EQ(ReadHostSetting(File()), std::nullopt);
  // Reading must not create the settings folder as a side effect.
  EXPECT_FALSE(fs::exists(File().parent_path()));
}

TEST_F(HostSettingFileTest, SaveMakesTheFoldersAndReadsBack) {
  SaveHostSetting(File(), "127.0.0.1:8080");
  std::ifstream in(File(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
            "[General]\nHost=127.0.0.1:8080\n");
  EXPECT_EQ(ReadHostSetting(File()), "127.0.0.1:8080");
}

TEST_F(HostSettingFileTest, SaveReplacesEvenAMalformedFileAndLeavesNoTemporary) {
  Put("garbage\n");
  SaveHostSetting(File(), "board.example");
  EXPECT_EQ(ReadHostSetting(File()), "board.example");
  // The one entry is the settings file itself, so a second file left beside it by the save would
  // make the count 2.
  EXPECT_EQ(std::distance(fs::directory_iterator(File().parent_path()), {}), 1);
}

TEST_F(HostSettingFileTest, SavedFileHasTheUsualPermissions) {
  // The mask belongs to the whole process, so it is fixed for the save and restored straight
  // after. With 022, a file created with 0666 ends up as 0644.
  const mode_t previous = umask(022);
  SaveHostSetting(File(), "a");
  umask(previous);
  EXPECT_EQ(fs::status(File()).permissions(), fs::perms(0644));
}

TEST_F(HostSettingFileTest, SaveFailureNamesTheFile) {
  // Put is used here for the folders it makes; its file is removed so that a folder can take the
  // name.
  Put("");
  fs::remove(File());
  fs::create_directory(File());  // a folder where the file should go
  fs::create_directory(File() / "inside");
  EXPECT_EQ(FailureOf([&] { SaveHostSetting(File(), "a"); }),
            "the host cannot be saved in " + File().string() + ": Is a directory");
  // The count does not descend into folders, so "inside" is not part of it. It shows that the
  // failed save left no extra entry next to the target.
  EXPECT_EQ(std::distance(fs::directory_iterator(File().parent_path()), {}), 1);
}

TEST_F(HostSettingFileTest, MalformedFileNamesFileAndLine) {
  Put("[General]\nHost=a b\n");
  EXPECT_EQ(FailureOf([&] { ReadHostSetting(File()); }),
            "the settings file " + File().string() +
                " is malformed: line 2: Host 'a b' is not a host name or address with an "
                "optional port (1-65535)");
}

TEST_F(HostSettingFileTest, FolderInPlaceOfTheFileIsRefused) {
  fs::create_directories(File());
  EXPECT_EQ(FailureOf([&] { ReadHostSetting(File()); }),
            "the settings file " + File().string() + " cannot be read: not a regular file");
}

TEST_F(HostSettingFileTest, FifoInPlaceOfTheFileIsRefusedWithoutWaiting) {
  fs::create_directories(File().parent_path());
  // Opening a FIFO for reading normally blocks until a writer appears, and no writer ever comes
  // here, so a reader that simply opened it would hang the test.
  ASSERT_EQ(mkfifo(File().c_str(), 0600), 0);
  EXPECT_EQ(FailureOf([&] { ReadHostSetting(File()); }),
            "the settings file " + File().string() + " cannot be read: not a regular file");
}

TEST_F(HostSettingFileTest, FileInPlaceOfTheFolderIsRefused) {
  fs::create_directories(File().parent_path().parent_path());
  // "yomikaze" becomes a regular file, so looking up the path below it fails with "Not a
  // directory". This must be reported and not taken for a missing file, which would mean no saved
  // host.
  std::ofstream(File().parent_path()) << "x";
  EXPECT_EQ(FailureOf([&] { ReadHostSetting(File()); }),
            "the settings file " + File().string() + " cannot be read: Not a directory");
}

TEST_F(HostSettingFileTest, SizeIsBounded) {
  // "Host=a\n" is 7 bytes, so the text is exactly 65536 bytes and is still accepted. The second
  // text is 65537 bytes. The filler is a comment line, so size is the only difference between the
  // two.
  Put("Host=a\n" + std::string(64 * 1024 - 7, ';'));
  EXPECT_EQ(ReadHostSetting(File()), "a");
  Put("Host=a\n" + std::string(64 * 1024 - 6, ';'));
  EXPECT_EQ(FailureOf([&] { ReadHostSetting(File()); }),
            "the settings file " + File().string() + " cannot be read: larger than 64 KiB");
}
}  // namespace
