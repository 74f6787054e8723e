// The checks the older releases' settings files share, run over each
// release's own routines (QVSettingsFileForm): a table of files and the
// options they leave, the round trip, a failed write and files that are
// no settings files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "files/files.h"
#include "files/message.h"
#include "files/test_hostile_files.h"
#include "files/test_temp_folder.h"
#include "options/ini.h"
#include "releases/r041/ui/options/test_fuzz_old_files.h"

template <typename Opt>
struct QVTestSettingsRead {
  const char* name;
  std::string contents;
  std::vector<std::pair<Opt, int32_t>> changed;  // options that differ from the defaults afterwards
};

// Each file read silently into the defaults leaves them as its case says.
template <typename Options, typename Opt>
void QVTestSettings_expectReads(const QVSettingsFileForm<Options>& form,
                                const std::vector<QVTestSettingsRead<Opt>>& cases) {
  for (const QVTestSettingsRead<Opt>& c : cases) {
    QVTempFolder folder;
    const std::string path = folder.write("qv.ini", c.contents);
    Options options = form.defaults;
    QVMessageCapture messages;
    EXPECT_EQ(form.load(&options, path.c_str()), 0);
    Options expected = form.defaults;
    for (const auto& [option, value] : c.changed) expected[option] = value;
    EXPECT_EQ(options, expected) << c.name;
    EXPECT_TRUE(messages.messages.empty()) << c.name << ": " << messages.messages.front();
  }
}

// Each array and a skin path, written, read back the same.
template <typename Options>
void QVTestSettings_expectRoundTrips(const QVSettingsFileForm<Options>& form, const std::vector<Options>& arrays) {
  const QVPathBuffer saved = skinPath;
  for (const Options& written : arrays) {
    QVTempFolder folder;
    const std::string path = folder.file("qv.ini");
    ASSERT_TRUE(QVPath_setSkinPath("my skins/blue.skin"));
    ASSERT_EQ(form.save(&written, path.c_str()), 1);
    QVPath_setSkinPath("other.skin");
    Options read{};
    form.load(&read, path.c_str());
    EXPECT_EQ(read, written) << QVTempFolder::read(path);
    EXPECT_STREQ(skinPath.data(), "my skins/blue.skin");
  }
  skinPath = saved;
}

template <typename Options>
void QVTestSettings_expectFailedWriteKeepsTheOldFile(const QVSettingsFileForm<Options>& form) {
  QVTempFolder folder;
  const std::string path = folder.write("qv.ini", "Width=8\n");
  {
    QVFileSizeLimit limit(16);
    ASSERT_TRUE(limit.active);
    EXPECT_EQ(form.save(&form.defaults, path.c_str()), 0);
  }
  EXPECT_EQ(QVTempFolder::read(path), "Width=8\n");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"qv.ini"});
}

// A FIFO, a folder, a link, a file too large ... are refused with their
// message and change nothing; a missing file is no fault and says nothing.
template <typename Options>
void QVTestSettings_expectNoSettingsFileChangesNothing(const QVSettingsFileForm<Options>& form) {
  for (const QVHostileCase& c : QV_HOSTILE_CASES) {
    QVTempFolder folder;
    const std::string path = folder.file("qv.ini");
    ASSERT_TRUE(QVHostile_make(c.kind, path, "Width=8\n", QV_INI_SIZE_MAX)) << c.what;
    Options options = form.defaults;
    QVMessageCapture messages;
    QVWatchdog watchdog(10);
    form.load(&options, path.c_str());
    EXPECT_EQ(options, form.defaults) << c.what;
    EXPECT_EQ(messages.messages, std::vector<std::string>{QVHostile_message(c.kind, path, QV_INI_SIZE_MAX)})
        << c.what;
  }
  QVTempFolder folder;
  Options options = form.defaults;
  QVMessageCapture messages;
  form.load(&options, folder.file("qv.ini").c_str());
  EXPECT_EQ(options, form.defaults);
  EXPECT_TRUE(messages.messages.empty()) << "a missing file is no fault";
}

// The plain name is the file in the current folder: "Height=9" read from
// it, the options as change leaves them saved to it. The options read and
// the text written.
template <typename Options, typename Change>
std::pair<Options, std::string> QVTestSettings_loadAndSaveHere(const QVSettingsFileForm<Options>& form,
                                                                Change change) {
  QVTempFolder folder;
  folder.write("qv.ini", "Height=9\n");
  const std::string before = std::filesystem::current_path();
  std::filesystem::current_path(folder.path);
  Options options = form.defaults;
  form.load(&options, form.name);
  const Options read = options;
  change(&options);
  EXPECT_EQ(form.save(&options, form.name), 1);
  std::filesystem::current_path(before);
  return {read, QVTempFolder::read(folder.file("qv.ini"))};
}
