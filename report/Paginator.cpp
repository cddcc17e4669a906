#include "report/Paginator.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <system_error>

#include "common/Services.h"
#include "common/SystemError.h"
#include "report/ReportSource.h"
#include "report/TcommandList.h"
#include "report/WorkFile.h"

namespace tolv {

namespace {

// A page header or footer list and the state that its commands set.
struct CapturedList {
  TcommandList records;
  bool capturing = false;
  std::uint8_t replaceLine = 0;  // not 0: the next capturable record replaces that line
  bool on = true;  // header: repeated on new pages; footer: room reserved, written at page ends

  // The commands both lists obey alike; the header's Emit is the layout's.
  void Obey(const ReportRecord& r) {
    switch (r.subtypeAs<ListCommand>()) {
      case ListCommand::StartCapture:
        capturing = true;
        break;
      case ListCommand::StopCapture:
        capturing = false;
        break;
      case ListCommand::Clear:
        records.Clear();
        break;
      case ListCommand::On:
        on = true;
        break;
      case ListCommand::Off:
        on = false;
        break;
      case ListCommand::ReplaceLine:
        replaceLine = r.p(2);
        break;
      default:
        break;
    }
  }

  // Takes a capturable record while capturing or replacing.
  bool Take(const ReportRecord& r) {
    if (capturing)
      records.Add(r);  // beyond the list's limit the record is dropped
    else if (replaceLine != 0)
      records.Replace(replaceLine, r);
    else
      return false;
    return true;
  }
};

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
  std::int64_t FooterLines() const { return footer_.on ? footer_.records.Lines() : 0; }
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
  void LayHeadingCommand(const ReportRecord& r);

  WorkFile& work_;
  const std::int64_t pageHeight_;
  const std::int64_t lineHeight_;
  CapturedList header_;
  CapturedList footer_;
  ReportRecord heading_{};
  std::int32_t page_ = 0;
  std::int64_t y_ = 0;
};

void Paginator::WriteList(const TcommandList& list) {
  for (const ReportRecord& r : list) Write(r);
  y_ += lineHeight_ * list.Lines();
}

bool Paginator::Capture(const ReportRecord& r) {
  if (!header_.Take(r) && !footer_.Take(r)) return false;
  header_.replaceLine = footer_.replaceLine = 0;
  return true;
}

void Paginator::EmitHeading() {
  if (heading_.length == 0) return;
  Write(heading_);
  y_ = lineHeight_ * heading_.p(7);
}

void Paginator::NewPage(bool withHeader) {
  if (page_ > 0 && footer_.on) {
    for (const ReportRecord& r : footer_.records) Write(r);
  }
  // A page number past the format's range would wrap; the rest stays on the last page.
  if (page_ < std::numeric_limits<std::int32_t>::max()) ++page_;
  y_ = 0;
  EmitHeading();
  if (withHeader) WriteList(header_.records);
}

void Paginator::LayHeaderCommand(const ReportRecord& r) {
  if (r.subtypeAs<ListCommand>() != ListCommand::Emit) {
    header_.Obey(r);
    return;
  }
  Reserve(header_.records.Lines());
  if (Fits())
    WriteList(header_.records);
  else
    NewPage(true);
}

void Paginator::LayHeadingCommand(const ReportRecord& r) {
  switch (r.subtypeAs<HeadingCommand>()) {
    case HeadingCommand::Set:
      heading_ = r;
      heading_.setKind(RecordKind::Text);
      heading_.subtype = 0;
      break;
    case HeadingCommand::Emit:
      if (Fits())
        EmitHeading();
      else
        NewPage(header_.on);
      break;
    case HeadingCommand::Clear:
      heading_ = ReportRecord{};
      break;
    default:
      break;
  }
}

void Paginator::Lay(const ReportRecord& r) {
  switch (r.recordKind()) {
    case RecordKind::Header:
      LayHeaderCommand(r);
      break;
    case RecordKind::Footer:
      footer_.Obey(r);  // the footer has no Emit
      break;
    case RecordKind::Heading:
      LayHeadingCommand(r);
      break;
    case RecordKind::Font:
      if (!Capture(r)) Write(r);
      break;
    case RecordKind::LineFeed:
      if (!Capture(r)) {
        y_ += lineHeight_ * r.p(2);
        Write(r);
      }
      break;
    case RecordKind::PageBreak:
      ForceBreak();
      break;
    case RecordKind::KeepTogether:
      Reserve(r.p(2));
      break;
    case RecordKind::Text:
      if (!Capture(r)) {
        if (!Fits()) NewPage(header_.on);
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
    ProgressOpen(ProgressMode::BarCancelAndTimeLeft, kCopyFileClip,
                 static_cast<std::uint32_t>(total >> shift_), "Recuperando Informe ...", "");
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
    std::optional<ProgressInBytes> progress(std::in_place, source.Size());
    std::int32_t published = 0;
    const auto fail = [&result](PaginationStatus status, const std::system_error& e) {
      result.status = status;
      result.errorText = SystemErrorText(e.code().value());
    };
    try {
      for (;;) {
        if (progress && ProgressCancelled()) {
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
        if (progress) progress->Advance(consumed);
        layout.Lay(r);
        if (!disk.Allows(work.Count())) {
          result.status = PaginationStatus::WriteFailed;
          result.errorText = disk.Reason(layout.Page());
          break;
        }
        // A page is done once the next one has begun.
        if (input.pageDone && layout.Page() - 1 > published) {
          published = layout.Page() - 1;
          progress.reset();
          if (!input.pageDone(published)) {
            result.status = PaginationStatus::Cancelled;
            break;
          }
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
