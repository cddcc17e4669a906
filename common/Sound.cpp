/*
 * Plays a wave file by reading it whole into one process-wide cache and handing the bytes to the
 * registered service provider. The cache holds a single file and is replaced when a different name
 * is asked for. Both entry points swallow every exception.
 */
#include "common/Sound.h"

#include <fstream>
#include <iterator>
#include <string>

#include "common/Services.h"

namespace tolv {

namespace {

struct LoadedSound {
  std::string name;
  std::string bytes;
};

LoadedSound& Loaded() {
  static LoadedSound sound;
  return sound;
}

bool ReadWhole(const std::string& name, std::string& bytes) {
  std::ifstream in(name, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

void PlaySoundFile(std::string_view name) {
  if (name.empty()) return;
  // Sound is a courtesy: nothing here may disturb the operation that asked for it.
  try {
    LoadedSound& sound = Loaded();
    // On a name change the cached name is cleared before the read, so a failed read leaves no name
    // that a later call could match against empty bytes; the next call with that name reads the
    // file again.
    if (sound.name != name) {
      sound.name.clear();
      if (!ReadWhole(std::string(name), sound.bytes)) {
        sound.bytes.clear();
        return;
      }
      sound.name = name;
    }
    if (!sound.bytes.empty()) Services().playSound(sound.bytes);
  } catch (...) {
  }
}

void Beep() {
  try {
    Services().beep();
  } catch (...) {
  }
}

}  // namespace tolv
