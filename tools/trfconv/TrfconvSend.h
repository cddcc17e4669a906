#pragma once
// trfconv send: mails a file as an attachment through the account of the
// family's settings file, as the viewer's own mail path does.
#include <cstdio>

namespace tolv {

class ReportDocument;
struct TrfconvOptions;

// Runs a send session; prints the failure lines to `err`. kExitOk only when
// the server accepted the message for every recipient; kExitPartial, with each
// refused recipient printed, when it went to some only. With a laid-out
// report, the file goes as a PDF of its pages, removed after the send.
int RunTrfconvSend(const TrfconvOptions& options, std::FILE* err, ReportDocument* report = nullptr);

}  // namespace tolv
