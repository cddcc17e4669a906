/*
 * Checks PlaySoundFile and Beep through SoundRecorder, which keeps every byte string handed to
 * playSound and counts beeps instead of making sound. Each test writes its files into a folder
 * named after the process id, which the fixture creates and removes. PlaySoundFile remembers the
 * bytes of the last file it read and reuses them while the same name is asked for again.
 */
#include "common/Sound.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "support/RecordingServices.h"

namespace tolv {
namespace {

class SoundRecorder : public testing::RecordingServices {
public:
  void playSound(const std::string& bytes) override { played.push_back(bytes); }
  void beep() override { ++beeps; }
  std::vector<std::string> played;
  int beeps = 0;
};

class SoundTest : public ::testing::Test {
protected:
  SoundTest()
      : folder_(std::filesystem::temp_directory_path() /
                ("tolv-sound-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_);
  }
  ~SoundTest() override { std::filesystem::remove_all(folder_); }

  // Writes in binary, so zero bytes survive, and returns the full path to pass to PlaySoundFile.
  std::string write(const std::string& name, const std::string& bytes) {
    const auto path = folder_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  SoundRecorder services;

private:
  std::filesystem::path folder_;
};

TEST_F(SoundTest, SameNameIsReadOnlyOnce) {
  // The second play gets the first contents, zero byte included, even though the file has changed,
  // because the name matches the one last read.
  const std::string name = write("a.wav", std::string("RIFF\0one", 8));
  PlaySoundFile(name);
  write("a.wav", "RIFFtwo");
  PlaySoundFile(name);
  EXPECT_EQ(services.played, (std::vector<std::string>{std::string("RIFF\0one", 8),
                                                       std::string("RIFF\0one", 8)}));
}

TEST_F(SoundTest, AnotherNameIsReadAfresh) {
  const std::string first = write("b.wav", "first");
  const std::string second = write("c.wav", "second");
  // Only the last name is remembered, so after c.wav, asking for b.wav again reads the changed
  // file.
  PlaySoundFile(first);
  PlaySoundFile(second);
  write("b.wav", "changed");
  PlaySoundFile(first);
  EXPECT_EQ(services.played, (std::vector<std::string>{"first", "second", "changed"}));
}

TEST_F(SoundTest, MissingFileOrEmptyNamePlaysNothing) {
  const std::string present = write("d.wav", "present");
  PlaySoundFile(present);
  PlaySoundFile(present + ".missing");
  // An empty name and a missing file both play nothing rather than replaying the last sound.
  PlaySoundFile("");
  EXPECT_EQ(services.played, std::vector<std::string>{"present"});
  // A failed read forgets the last file: asking for it again reads it again.
  write("d.wav", "again");
  PlaySoundFile(present);
  EXPECT_EQ(services.played.back(), "again");
}

TEST_F(SoundTest, BeepGoesToTheRegisteredProgram) {
  Beep();
  EXPECT_EQ(services.beeps, 1);
}

}  // namespace
}  // namespace tolv
