#include "report/Paginator.h"

#include <algorithm>
#include <limits>
#include <system_error>

#include "common/Services.h"
#include "common/SystemError.h"
#include "report/ReportSource.h"
#include "report/TcommandList.h"
#include "report/WorkFile.h"

namespace tolv {

namespace {

// The layout state of one run. Heights are pixels; Y is wide, so long runs of
// line feeds cannot wrap it back onto the page.
class Paginator {
 public:
  Paginator(WorkFile& work, const PaginationInput& input)
      : work_(work), pageHeight_(input.pageHeight), lineHeight_(input.lineHeight) {
    ForceBreak();
  }

  void Lay(const ReportRecord& r);
  std::int32_t Page() const { return page_; }

 private:
  std::int64_t FooterLines() const { return footerOn_ ? footer_.Lines() : 0; }
  bool Fits() const { return y_ + lineHeight_ + FooterLines() * lineHeight_ <= pageHeight_; }
  void ForceBreak() { y_ = pageHeight_ + 100; }
  void Reserve(std::int64_t lines) {
    if ((lines + FooterLines()) * lineHeight_ + y_ > pageHeight_) ForceBreak();
  }
  void Write(const ReportRecord& r) { work_.Write(page_, r); }
  void WriteList(const TcommandList& list);
  bool Capture(const ReportRecord& r);
  void EmitHeading();
  void NewPage(bool withHeader);
  void LayHeaderCommand(const ReportRecord& r);
  void LayFooterCommand(const ReportRecord& r);
  void LayHeadingCommand(const ReportRecord& r);

  WorkFile& work_;
  const std::int64_t pageHeight_;
  const std::int64_t lineHeight_;
  TcommandList header_;
  TcommandList footer_;
  bool headerCapture_ = false;
  bool footerCapture_ = false;
  std::uint8_t headerReplace_ = 0;
  std::uint8_t footerReplace_ = 0;
  bool repeatHeader_ = true;
  bool footerOn_ = true;
  ReportRecord heading_{};
  std::int32_t page_ = 0;
  std::int64_t y_ = 0;
};

void Paginator::WriteList(const TcommandList& list) {
  for (const ReportRecord& r : list) Write(r);
  y_ += lineHeight_ * list.Lines();
}

bool Paginator::Capture(const ReportRecord& r) {
  if (headerCapture_) {
    header_.Add(r);  // beyond the list's limit the record is dropped
  } else if (headerReplace_ != 0) {
    header_.Replace(headerReplace_, r);
  } else if (footerCapture_) {
    footer_.Add(r);
  } else if (footerReplace_ != 0) {
    footer_.Replace(footerReplace_, r);
  } else {
    return false;
  }
  headerReplace_ = footerReplace_ = 0;
  return true;
}

void Paginator::EmitHeading() {
  if (heading_.length == 0) return;
  Write(heading_);
  y_ = lineHeight_ * heading_.p(7);
}

void Paginator::NewPage(bool withHeader) {
  if (page_ > 0 && footerOn_) {
    for (const ReportRecord& r : footer_) Write(r);
  }
  // A page number past the format's range would wrap; the rest stays on the last page.
  if (page_ < std::numeric_limits<std::int32_t>::max()) ++page_;
  y_ = 0;
  EmitHeading();
  if (withHeader) WriteList(header_);
}

void Paginator::LayHeaderCommand(const ReportRecord& r) {
  switch (r.subtype) {
    case 1:
      headerCapture_ = true;
      break;
    case 2:
      headerCapture_ = false;
      break;
    case 3:
      Reserve(header_.Lines());
      if (Fits())
        WriteList(header_);
      else
        NewPage(true);
      break;
    case 4:
      header_.Clear();
      break;
    case 5:
      repeatHeader_ = true;
      break;
    case 6:
      repeatHeader_ = false;
      break;
    case 7:
      headerReplace_ = r.p(2);
      break;
    default:
      break;
  }
}

void Paginator::LayFooterCommand(const ReportRecord& r) {
  switch (r.subtype) {
    case 1:
      footerCapture_ = true;
      break;
    case 2:
      footerCapture_ = false;
      break;
    case 4:
      footer_.Clear();
      break;
    case 5:
      footerOn_ = true;
      break;
    case 6:
      footerOn_ = false;
      break;
    case 7:
      footerReplace_ = r.p(2);
      break;
    default:
      break;
  }
}

void Paginator::LayHeadingCommand(const ReportRecord& r) {
  switch (r.subtype) {
    case 1:
      heading_ = r;
      heading_.kind = 'T';
      heading_.subtype = 0;
      break;
    case 2:
      if (Fits())
        EmitHeading();
      else
        NewPage(repeatHeader_);
      break;
    case 3:
      heading_ = ReportRecord{};
      break;
    default:
      break;
  }
}

void Paginator::Lay(const ReportRecord& r) {
  switch (r.kind) {
    case 'C':
      LayHeaderCommand(r);
      break;
    case 'E':
      LayFooterCommand(r);
      break;
    case 'N':
      LayHeadingCommand(r);
      break;
    case 'F':
      if (!Capture(r)) Write(r);
      break;
    case 'L':
      if (!Capture(r)) {
        y_ += lineHeight_ * r.p(2);
        Write(r);
      }
      break;
    case 'P':
      ForceBreak();
      break;
    case 'R':
      Reserve(r.p(2));
      break;
    case 'T':
      if (!Capture(r)) {
        if (!Fits()) NewPage(repeatHeader_);
        Write(r);
        y_ += lineHeight_ * r.p(7);
      }
      break;
    default:
      break;
  }
}

// Reports progress in bytes of the source; sources past 4 GiB count in
// larger units so the total fits the progress window.
class ProgressInBytes {
 public:
  explicit ProgressInBytes(std::uint64_t total) {
    while ((total >> shift_) > std::numeric_limits<std::uint32_t>::max()) ++shift_;
    ProgressOpen(3, 5, static_cast<std::uint32_t>(total >> shift_), "Recuperando Informe ...", "");
  }
  ~ProgressInBytes() { ProgressClose(); }
  ProgressInBytes(const ProgressInBytes&) = delete;
  ProgressInBytes& operator=(const ProgressInBytes&) = delete;

  void Advance(std::size_t bytes) {
    done_ += bytes;
    const std::uint64_t units = done_ >> shift_;
    ProgressAdvance(static_cast<std::uint32_t>(units - reported_));
    reported_ = units;
  }

 private:
  unsigned shift_ = 0;
  std::uint64_t done_ = 0;
  std::uint64_t reported_ = 0;
};

}  // namespace

PaginationResult Paginate(ReportSource& source, WorkFile& work, const PaginationInput& input) {
  PaginationResult result;
  Paginator layout(work, input);
  DiskGuard disk(work, input.diskSpace);
  {
    ProgressInBytes progress(source.Size());
    const auto fail = [&result](PaginationStatus status, const std::system_error& e) {
      result.status = status;
      result.errorText = SystemErrorText(e.code().value());
    };
    try {
      for (;;) {
        if (ProgressCancelled()) {
          result.status = PaginationStatus::Cancelled;
          break;
        }
        if (source.AtEnd()) break;
        ReportRecord r;
        std::size_t consumed = 0;
        try {
          consumed = source.Read(r);
        } catch (const std::system_error& e) {
          fail(PaginationStatus::ReadFailed, e);
          break;
        }
        progress.Advance(consumed);
        layout.Lay(r);
        if (!disk.Allows(work.Count())) {
          result.status = PaginationStatus::WriteFailed;
          result.errorText = disk.Reason(layout.Page());
          break;
        }
        PumpMessages();
      }
      work.Flush();
    } catch (const std::system_error& e) {
      fail(PaginationStatus::WriteFailed, e);
    }
  }
  result.pageCount = layout.Page();
  if (result.status == PaginationStatus::WriteFailed) {
    // Only pages whose records reached the file count.
    result.pageCount = std::min(result.pageCount, work.LastPage(0));
  }
  return result;
}

}  // namespace tolv
