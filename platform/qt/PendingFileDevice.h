#pragma once
// A write-only QIODevice over a PendingFile, for writers that ignore their own
// write errors (the PDF engine): every write is checked and the first failure
// kept, so a full disk can never pass for a finished file.
#include <QIODevice>

#include "common/PendingFile.h"

namespace tolv {

class PendingFileDevice : public QIODevice {
public:
  // The file must outlive the device.
  explicit PendingFileDevice(PendingFile& file);

  bool failed() const { return !file_.ok() || !error_.empty(); }
  // Why the output failed (Spanish); empty while it is fine.
  const std::string& error() const { return error_.empty() ? file_.error() : error_; }

  // Output only goes forward; a jump elsewhere fails the file.
  bool seek(qint64 pos) override;

protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 size) override;

private:
  PendingFile& file_;
  std::string error_;
};

}  // namespace tolv
