// trfconv as a process against real FIFOs, devices, links, full disks and
// signals: an output replaces only what it may, whole or not at all, and an
// interrupted run leaves nothing behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ScratchFolder.h"
#include "tools/TrfconvProcess.h"

namespace tolv {
namespace {

namespace fs = std::filesystem;
using testing::Outcome;
using testing::ScratchFolder;
using testing::TrfconvProcess;

const std::string kNotas = std::string(TOLV_SOURCE_DIR) + "/samples/notas.txt";
const std::string kVentas = std::string(TOLV_SOURCE_DIR) + "/samples/ventas.trf";
// Every way trfconv writes a file: exports of a report, an image, a PDF, and
// the copy that `text` makes of a text source.
const struct Output {
  const char* command;
  const std::string& source;
} kOutputs[] = {{"text", kVentas}, {"rtf", kVentas}, {"png", kNotas}, {"pdf", kNotas}, {"text", kNotas}};

class TrfconvSafeOutput : public ::testing::Test {
protected:
  void SetUp() override {
    fs::create_directories(scratch_.path("config/tolv"));
    fs::create_directories(scratch_.path("tmp"));
    fs::create_directories(scratch_.path("out"));
  }

  Outcome Run(const std::string& command, const std::string& source, const std::string& target,
              rlim_t fileSizeLimit = RLIM_INFINITY) {
    return TrfconvProcess(scratch_).Run({command, source, target, "--no-printer"}, fileSizeLimit);
  }

  // Names in a folder other than the ones listed: leftovers of a run.
  static std::vector<std::string> Others(const std::string& folder, const std::vector<std::string>& known) {
    std::vector<std::string> others;
    for (const auto& e : fs::directory_iterator(folder)) {
      const std::string name = e.path().filename();
      if (std::find(known.begin(), known.end(), name) == known.end()) others.push_back(name);
    }
    return others;
  }

  std::vector<std::string> WorkFolders() {
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(scratch_.path("tmp")))
      if (e.path().filename().string().starts_with("trfconv-")) left.push_back(e.path());
    return left;
  }

  ScratchFolder scratch_;
};

// A target that is not a regular file, or another user's link in a shared
// folder, is refused with the path and the reason; nothing there changes.
TEST_F(TrfconvSafeOutput, NeverWritesIntoASpecialFileOrThroughAnotherUsersLink) {
  const std::string shared = scratch_.path("shared");
  fs::create_directory(shared);
  ::chmod(shared.c_str(), 01777);
  const std::string victim = scratch_.write("out/propio.txt", "datos del usuario");
  const std::string target = shared + "/informe";
  struct Case {
    const char* what;
    std::function<bool()> plant;  // false when this user cannot set it up
    const char* reason;
    mode_t type;
  };
  const Case cases[] = {
      {"fifo", [&] { return ::mkfifo(target.c_str(), 0666) == 0; }, "es una tubería con nombre (FIFO)", S_IFIFO},
      {"device", [&] { return ::mknod(target.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
       "es un dispositivo", S_IFCHR},
      {"folder", [&] { return ::mkdir(target.c_str(), 0777) == 0; }, "es una carpeta", S_IFDIR},
      {"another user's link",
       [&] { return ::symlink(victim.c_str(), target.c_str()) == 0 && ::lchown(target.c_str(), 65534, 65534) == 0; },
       "es un enlace simbólico de otro usuario", S_IFLNK},
  };
  for (const Case& c : cases) {
    for (const Output& output : kOutputs) {
      const std::string command = output.command + std::string(" ") + output.source.substr(output.source.size() - 3);
      fs::remove_all(target);
      if (!c.plant()) {
        EXPECT_NE(::geteuid(), 0u) << c.what;  // only root can plant every case
        continue;
      }
      const Outcome o = Run(output.command, output.source, target);
      EXPECT_EQ(o.code, 1) << command << " " << c.what << "\n" << o.err;
      EXPECT_NE(o.err.find(target), std::string::npos) << command << " " << c.what << "\n" << o.err;
      EXPECT_NE(o.err.find(c.reason), std::string::npos) << command << " " << c.what << "\n" << o.err;
      struct stat st {};
      ASSERT_EQ(::lstat(target.c_str(), &st), 0) << command << " " << c.what;
      EXPECT_EQ(st.st_mode & S_IFMT, c.type) << command << " " << c.what;
      EXPECT_EQ(ScratchFolder::read(victim), "datos del usuario") << command << " " << c.what;
      EXPECT_EQ(Others(shared, {"informe"}), std::vector<std::string>{}) << command << " " << c.what;
    }
  }
}

// An existing file keeps its permissions (and owner); the user's own link is
// followed and stays a link.
TEST_F(TrfconvSafeOutput, AReplacedFileKeepsItsModeAndTheUsersOwnLinkIsFollowed) {
  const struct {
    const char* command;
    const std::string& source;
    bool throughLink;
  } cases[] = {{"text", kVentas, false}, {"rtf", kVentas, false}, {"png", kNotas, false},
               {"pdf", kNotas, false}, {"text", kVentas, true}};
  const std::string target = scratch_.path("out/salida");
  const std::string link = scratch_.path("out/enlace");
  fs::create_symlink(target, link);
  for (const auto& c : cases) {
    std::ofstream(target, std::ios::trunc) << "viejo";
    ::chmod(target.c_str(), 0600);
    const Outcome o = Run(c.command, c.source, c.throughLink ? link : target);
    ASSERT_EQ(o.code, 0) << c.command << "\n" << o.err;
    EXPECT_NE(ScratchFolder::read(target), "viejo") << c.command;
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write) << c.command;
    EXPECT_TRUE(fs::is_symlink(link)) << c.command;
    EXPECT_EQ(Others(scratch_.path("out"), {"salida", "enlace"}), std::vector<std::string>{}) << c.command;
  }
}

// A disk that fills up while the output is written: exit 1 with the path and
// the system's reason, the old file whole, nothing half-written beside it.
TEST_F(TrfconvSafeOutput, AFullDiskKeepsTheOldFileAndSaysWhy) {
  // The work file of the notes (30 records) fits; their image and PDF do not.
  constexpr rlim_t kRoom = 12000;
  for (const std::string& command : {std::string("png"), std::string("pdf")}) {
    const std::string target = scratch_.write("out/salida." + command, "viejo");
    const Outcome o = Run(command, kNotas, target, kRoom);
    EXPECT_EQ(o.code, 1) << command << "\n" << o.err;
    EXPECT_NE(o.err.find(target), std::string::npos) << command << "\n" << o.err;
    EXPECT_NE(o.err.find("Archivo demasiado grande"), std::string::npos) << command << "\n" << o.err;
    EXPECT_EQ(ScratchFolder::read(target), "viejo") << command;
    EXPECT_EQ(Others(scratch_.path("out"), {"salida.png", "salida.pdf"}), std::vector<std::string>{}) << command;
  }
  EXPECT_EQ(WorkFolders(), std::vector<std::string>{});
}

TEST_F(TrfconvSafeOutput, ADocumentWithoutLinesPrintsNothingAndSaysSo) {
  const std::string empty = scratch_.write("vacio.txt", "");
  const Outcome o = Run("pdf", empty, scratch_.path("out/vacio.pdf"));
  EXPECT_EQ(o.code, 1);
  EXPECT_NE(o.err.find("No hay nada que imprimir"), std::string::npos) << o.err;
  EXPECT_FALSE(fs::exists(scratch_.path("out/vacio.pdf")));
}

// Named as the document: refused at once with the path and the reason, so
// nothing waits on a FIFO or reads a device for ever.
TEST_F(TrfconvSafeOutput, OnlyARegularFileIsReadAsTheDocument) {
  const std::string fifo = scratch_.path("tubo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string socketPath = scratch_.path("enchufe");
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const std::string loop = scratch_.path("bucle");
  fs::create_symlink(loop, loop);
  const std::string longName = scratch_.path(std::string(300, 'n') + ".trf");
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {fifo, "es una tubería con nombre (FIFO)"},
      {"/dev/zero", "es un dispositivo"},
      {socketPath, "es un socket"},
      {scratch_.dir(), "es una carpeta"},
      {loop, "Demasiados niveles de enlaces simbólicos"},
      {longName, "Nombre de archivo demasiado largo"},
  };
  for (const auto& c : cases) {
    for (const std::string& command : {std::string("info"), std::string("text")}) {
      std::vector<std::string> args{command, c.path};
      if (command == "text") args.push_back(scratch_.path("out/x.txt"));
      args.push_back("--no-printer");
      const Outcome o = TrfconvProcess(scratch_).Run(args);
      EXPECT_EQ(o.code, 1) << c.path << "\n" << o.err;
      // Messages hold 255 characters: an over-long path shows its start.
      EXPECT_NE(o.err.find(c.path.substr(0, 200)), std::string::npos) << o.err;
      EXPECT_NE(o.err.find(c.reason), std::string::npos) << c.path << "\n" << o.err;
    }
  }
  ::close(sock);
  EXPECT_FALSE(fs::exists(scratch_.path("out/x.txt")));
}

// Ctrl-C or a kill while the layout runs, or while the PDF is written: the run
// ends by that signal, its work folder is gone, the old target is whole and
// nothing unfinished stays beside it.
TEST_F(TrfconvSafeOutput, AnInterruptedRunLeavesNothingBehind) {
  std::string lines;
  for (int i = 0; i < 300000; ++i) lines += "linea " + std::to_string(i) + "\r\n";
  const std::string big = scratch_.write("grande.txt", lines);
  const auto workFileGrows = [&] {
    for (const std::string& folder : WorkFolders())
      for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file() && e.file_size() > 0) return true;
    return false;
  };
  const auto outputGrows = [&] { return Others(scratch_.path("out"), {"salida.txt", "salida.pdf"}).size() > 0; };
  struct Case {
    int signal;
    const char* command;
    const char* target;
    std::function<bool()> stage;
  };
  const Case cases[] = {
      {SIGINT, "text", "out/salida.txt", workFileGrows},
      {SIGTERM, "text", "out/salida.txt", workFileGrows},
      {SIGINT, "pdf", "out/salida.pdf", outputGrows},
      {SIGTERM, "pdf", "out/salida.pdf", outputGrows},
  };
  for (const Case& c : cases) {
    const std::string target = scratch_.write(c.target, "viejo");
    TrfconvProcess process(scratch_);
    const pid_t pid = process.Start({c.command, big, target, "--no-printer"});
    // Waits for the stage, not for a time: the run is long enough to be caught in it.
    bool reached = false;
    for (int i = 0; i < 20000 && !(reached = c.stage()); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(reached) << c.command;
    ::kill(pid, c.signal);
    const Outcome o = process.Wait(pid);
    EXPECT_EQ(o.signal, c.signal) << c.command << " " << o.code << "\n" << o.err;
    EXPECT_EQ(WorkFolders(), std::vector<std::string>{}) << c.command;
    EXPECT_EQ(ScratchFolder::read(target), "viejo") << c.command;
    EXPECT_EQ(Others(scratch_.path("out"), {"salida.txt", "salida.pdf"}), std::vector<std::string>{}) << c.command;
  }
}

}  // namespace
}  // namespace tolv
