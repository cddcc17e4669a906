/*
 * Presents a PendingFile as a write-only, unbuffered QIODevice, so each Qt write goes straight to
 * PendingFile::write.
 */
#include "platform/qt/PendingFileDevice.h"

#include <cerrno>
#include <string_view>

#include "common/SystemError.h"
#include "common/qt/Win1252Text.h"

namespace tolv {

PendingFileDevice::PendingFileDevice(PendingFile& file) : file_(file) {
  open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool PendingFileDevice::seek(qint64 pos) {
  // Any other target fails with ESPIPE text in error_, which then makes every later write fail.
  if (pos == this->pos()) return QIODevice::seek(pos);
  error_ = SystemErrorText(ESPIPE);
  return false;
}

qint64 PendingFileDevice::readData(char*, qint64) { return -1; }

qint64 PendingFileDevice::writeData(const char* data, qint64 size) {
  if (!error_.empty()) return -1;
  if (!file_.write(std::string_view(data, static_cast<std::size_t>(size)))) {
    // Qt callers read the file's error through errorString.
    setErrorString(FromWin1252(file_.error()));
    return -1;
  }
  return size;
}

}  // namespace tolv
