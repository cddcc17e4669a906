#include "report/TextImporter.h"

#include <system_error>

#include "common/Services.h"
#include "common/SystemError.h"
#include "report/PlainTextReader.h"
#include "report/ProgressScope.h"
#include "report/WorkFile.h"

namespace tolv {

namespace {

constexpr int kProgressBarAndCancel = 2;
constexpr std::uint8_t kCopyFileAnimation = 5;

// The page of the last record the file holds: what survives a failed write.
std::int32_t LastStoredPage(WorkFile& work) {
  if (work.Count() == 0) return 1;
  try {
    WorkRecord last;
    work.SeekIndex(work.Count() - 1);
    return work.Read(last) ? last.page : 1;
  } catch (const std::system_error&) {
    return 1;
  }
}

}  // namespace

ReportRecord TextLineRecord(std::string_view line) {
  ReportRecord r;
  r.kind = 'T';
  r.setText(line);
  r.setP(6, r.length);
  r.setP(7, 1);
  return r;
}

PaginationResult ImportTextFile(const std::string& path, WorkFile& work,
                                const PaginationInput& input) {
  PaginationResult result;
  std::int32_t page = 1;
  DiskGuard disk(work, input.diskSpace);
  {
    ProgressScope progress(kProgressBarAndCancel, kCopyFileAnimation, 0, "Cargando Archivo ...",
                           path);
    PlainTextReader reader;
    try {
      if (reader.open(path)) {
        std::int64_t y = 0;
        std::string line;
        while (!ProgressCancelled() && reader.next(line)) {
          // A page always takes its first line, however small the page.
          if (y > 0 && y + input.lineHeight > input.pageHeight) {
            ++page;
            y = 0;
          }
          work.Write(page, TextLineRecord(line));
          y += input.lineHeight;
          if (!disk.Allows(work.Count())) {
            result.status = PaginationStatus::WriteFailed;
            result.errorText = disk.Reason(page);
            break;
          }
          PumpMessages();
        }
        if (ProgressCancelled()) result.status = PaginationStatus::Cancelled;
      }
      work.Flush();
      if (!reader.error().empty()) {
        result.status = PaginationStatus::ReadFailed;
        result.errorText = reader.error();
      }
    } catch (const std::system_error& e) {
      result.status = PaginationStatus::WriteFailed;
      result.errorText = SystemErrorText(e.code().value());
      page = LastStoredPage(work);
    }
  }
  result.pageCount = page;
  if (work.Count() > 0) work.Rewind();
  return result;
}

}  // namespace tolv
