#pragma once
// Sounds, played by whatever the program registered (common/Services.h).
#include <string_view>

namespace tolv {

// Plays a wave file without waiting for it. The file is read once into a
// process-wide buffer and kept while the same name is asked for again. An empty
// name does nothing; a file that cannot be read plays nothing.
void PlaySoundFile(std::string_view name);
// The plain system beep.
void Beep();

}  // namespace tolv
