// Writes the seed inputs into a folder, where a fuzzing run starts from them.
#include <cstdio>
#include <fstream>
#include <string>

#include "fuzz/FuzzSeeds.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("uso: WriteFuzzSeeds CARPETA\n", stderr);
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  for (const auto& seed : tolv::fuzz::FuzzSeeds()) {
    std::ofstream file(folder + seed.name, std::ios::binary | std::ios::trunc);
    if (!file.write(seed.bytes.data(), static_cast<std::streamsize>(seed.bytes.size()))) {
      std::fprintf(stderr, "WriteFuzzSeeds: no se pudo escribir %s%s\n", folder.c_str(),
                   seed.name.c_str());
      return 1;
    }
  }
  return 0;
}
