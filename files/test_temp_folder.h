// A fresh folder under the system's temporary folder, removed with all it
// holds when the owner goes; for tests and tools that must not touch the
// player's own files.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

struct QVTempFolder {
  std::string path;

  QVTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-test-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~QVTempFolder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  QVTempFolder(const QVTempFolder&) = delete;
  QVTempFolder& operator=(const QVTempFolder&) = delete;

  std::string file(const std::string& name) const { return path + "/" + name; }

  std::string write(const std::string& name, const std::string& contents) const {
    std::ofstream(file(name), std::ios::binary) << contents;
    return file(name);
  }

  // The names the folder holds, to see that nothing was left behind.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(path)) found.push_back(entry.path().filename());
    return found;
  }

  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

#include <csignal>

#include <sys/resource.h>

// While it lives, files may grow to `bytes` only, so writes fail even for
// root, whom permissions do not stop.
struct QVFileSizeLimit {
  rlimit saved{};
  void (*savedHandler)(int) = SIG_DFL;
  bool active = false;

  explicit QVFileSizeLimit(rlim_t bytes) {
    if (::getrlimit(RLIMIT_FSIZE, &saved) != 0) return;
    rlimit small = saved;
    small.rlim_cur = bytes;
    savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    active = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
  }
  ~QVFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);
  }
  QVFileSizeLimit(const QVFileSizeLimit&) = delete;
  QVFileSizeLimit& operator=(const QVFileSizeLimit&) = delete;
};

#include "files/files.h"

// Points the three folders at fresh temporary folders and puts the folders
// and the skin path back when it goes.
struct QVFolderSandbox {
  QVTempFolder user, skin, program;
  QVPathBuffer savedUser = userFolder, savedSkin = skinFolder, savedProgram = programFolder,
               savedSkinPath = skinPath;

  QVFolderSandbox() {
    userFolder = folder(user);
    skinFolder = folder(skin);
    programFolder = folder(program);
  }
  ~QVFolderSandbox() {
    userFolder = savedUser;
    skinFolder = savedSkin;
    programFolder = savedProgram;
    skinPath = savedSkinPath;
  }
  QVFolderSandbox(const QVFolderSandbox&) = delete;
  QVFolderSandbox& operator=(const QVFolderSandbox&) = delete;

  static QVPathBuffer folder(const QVTempFolder& temp) {
    QVPathBuffer buffer{};
    temp.path.copy(buffer.data(), QV_FOLDER_MAX);
    return buffer;
  }
};

// Sets an environment variable (or unsets it, for nullptr) for one test and
// puts it back when it goes.
struct QVScopedEnv {
  std::string name;
  bool had;
  std::string old;
  QVScopedEnv(const char* variable, const char* value) : name(variable) {
    const char* current = std::getenv(variable);
    had = current != nullptr;
    if (had) old = current;
    if (value) {
      ::setenv(variable, value, 1);
    } else {
      ::unsetenv(variable);
    }
  }
  ~QVScopedEnv() {
    if (had) {
      ::setenv(name.c_str(), old.c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }
  QVScopedEnv(const QVScopedEnv&) = delete;
  QVScopedEnv& operator=(const QVScopedEnv&) = delete;
};
