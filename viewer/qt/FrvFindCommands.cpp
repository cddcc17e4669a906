// Tfrv: the find bar's command, its steps from match to match and the marks
// on the page shown.
#include <QScopedValueRollback>
#include <QScrollArea>
#include <limits>

#include "common/Outcome.h"
#include "common/Services.h"
#include "report/CellLocator.h"
#include "report/FindProgressWindow.h"
#include "viewer/qt/FindBar.h"
#include "viewer/qt/PaperView.h"
#include "viewer/qt/fReportView.h"

namespace tolv {

namespace {

QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

}  // namespace

void Tfrv::imBuscarClick() { BarraBuscar->Open(); }

void Tfrv::FindStep(bool forward) {
  // The search pumps messages: a key pressed meanwhile waits for no second one.
  if (searching_) return;
  const std::string needle = BarraBuscar->Needle();
  const MatchMode mode = BarraBuscar->Mode();
  if (needle.empty()) return;
  const bool sameSearch = searched_ && needle == foundNeedle_ && mode == foundMode_;
  if (!sameSearch) currentMatch_.reset();
  if ((!sameSearch || finder_.Stale()) && !SearchMatches(needle, mode)) return;

  // From the match shown; once the user turned to another page, from that page.
  const std::int32_t shown = document_.CurrentPage();
  const bool onMatch = currentMatch_ && finder_.Match(*currentMatch_).page == shown;
  const CellPosition from =
      onMatch ? finder_.Match(*currentMatch_)
              : CellPosition{shown, forward ? -1 : std::numeric_limits<std::int32_t>::max()};
  const auto step = forward ? finder_.Next(from) : finder_.Previous(from);
  if (!step) {
    BarraBuscar->ShowNotFound();
    return;
  }
  currentMatch_ = step->index;
  BarraBuscar->ShowMatch(step->index, finder_.Count(), step->wrapped, forward);
  ShowOutcome(document_.ShowPage(finder_.Match(step->index).page));
}

bool Tfrv::SearchMatches(const std::string& needle, MatchMode mode) {
  const QScopedValueRollback searching(searching_, true);
  FindStatus status = FindStatus::Complete;
  {
    FindProgressWindow progress;
    status = finder_.Find(document_.Work(), TextMatcher(needle, mode), progress.Progress());
  }
  if (status != FindStatus::Complete) {
    if (status == FindStatus::Failed)
      ShowErrorDlg("No se pudo buscar en el informe.", finder_.FailureText());
    ForgetMatches();
    return false;
  }
  searched_ = true;
  foundNeedle_ = needle;
  foundMode_ = mode;
  // Laid out anew, the same cells match in the same order: the number holds.
  if (currentMatch_ && *currentMatch_ >= finder_.Count())
    currentMatch_ = finder_.Count() > 0 ? std::optional(finder_.Count() - 1) : std::nullopt;
  return true;
}

void Tfrv::ForgetMatches() {
  searched_ = false;
  currentMatch_.reset();
  Papel->SetMarks({}, {});
  BarraBuscar->ClearResult();
}

void Tfrv::ShowMatches() {
  // Pages still being laid out are searched again once the layout ends.
  if (!searched_ || document_.LayoutRunning()) return;
  if (finder_.Stale()) {
    if (!SearchMatches(foundNeedle_, foundMode_)) return;
    if (!currentMatch_) {
      BarraBuscar->ShowNotFound();
    } else {
      BarraBuscar->ShowMatch(*currentMatch_, finder_.Count(), false, true);
      // The new layout may have moved the match to another page.
      if (const std::int32_t page = finder_.Match(*currentMatch_).page;
          page != document_.CurrentPage()) {
        ShowOutcome(document_.ShowPage(page));
        ShowDocumentChange();
        return;
      }
    }
  }
  const std::int32_t page = document_.CurrentPage();
  const auto [first, last] = finder_.OnPage(page);
  std::vector<Rect> cells;
  if (first < last) {
    Outcome outcome = Done();
    cells = LocateCells(document_.Work(), document_.Geometry(), page_, page, document_.PageCount(),
                        outcome);
    ShowOutcome(outcome);
  }
  QRect current;
  std::vector<QRect> others;
  for (std::size_t i = first; i < last; ++i) {
    const auto cell = static_cast<std::size_t>(finder_.Match(i).cell);
    if (cell >= cells.size()) continue;
    (currentMatch_ == i ? current : others.emplace_back()) = ToQRect(cells[cell]);
  }
  Papel->SetMarks(current, std::move(others));
  if (current.isEmpty()) return;
  const QPoint centre = Papel->mapTo(PanelFondo, current.center());
  ScrollBox->ensureVisible(centre.x(), centre.y(), current.width() / 2 + 8, current.height() * 2);
}

}  // namespace tolv
