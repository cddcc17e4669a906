/*
 * Builds outcomes that each carry one notice, joins them in order, and replays their notices
 * through the dialog services.
 */
#include "common/Outcome.h"

#include <algorithm>

#include "common/Services.h"

namespace tolv {

Outcome Outcome::Failure(std::string message, std::string systemText) {
  Outcome o(Kind::Failed);
  o.notices_.push_back({Notice::Dialog::ErrorDialog, std::move(message), std::move(systemText)});
  return o;
}

Outcome Outcome::Refusal(Kind kind, std::string title, std::string text) {
  Outcome o(kind);
  o.notices_.push_back({Notice::Dialog::ErrorMessage, std::move(title), std::move(text)});
  return o;
}

Outcome Outcome::Warning(std::string title, std::string text) {
  Outcome o(Kind::Done);
  o.notices_.push_back({Notice::Dialog::WarningMessage, std::move(title), std::move(text)});
  return o;
}

// Kinds compare by declaration order, so joining Done with Cancelled gives Cancelled, and Failed
// then Cancelled stays Failed; the next outcome's notices are copied in after the existing ones.
Outcome& Outcome::Then(const Outcome& next) {
  kind_ = std::max(kind_, next.kind_);
  notices_.insert(notices_.end(), next.notices_.begin(), next.notices_.end());
  return *this;
}

void ShowOutcome(const Outcome& outcome) {
  for (const Notice& n : outcome.notices()) {
    switch (n.dialog) {
      case Notice::Dialog::ErrorDialog:
        ShowErrorDlg(n.message, n.details);
        break;
      // A refusal's title travels in message and its text in details, which become the message
      // box's title and message.
      case Notice::Dialog::ErrorMessage:
        ShowMessageDlg(MessageKind::Error, n.message, n.details, "&Seguir");
        break;
      case Notice::Dialog::WarningMessage:
        ShowMessageDlg(MessageKind::Warning, n.message, n.details, "&Seguir");
        break;
    }
  }
}

}  // namespace tolv
