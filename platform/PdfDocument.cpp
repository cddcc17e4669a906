/*
 * Wraps a cairo PDF surface that streams its bytes to the sink through Write as soon as cairo
 * produces them, with one cairo context drawing on it. BeginPage resets the transform so a unit is
 * one device pixel from the margin origin, EndPage emits the page, and Finish flushes the rest and
 * reports through ok whether cairo and the sink both held up.
 */
#include "platform/PdfDocument.h"

#include <cairo-pdf.h>

#include <algorithm>

namespace tolv {

namespace {

// 72 points per inch over 25.4 mm per inch; 210 mm gives about 595.3 points.
constexpr double kPointsPerMm = 72.0 / 25.4;

}  // namespace

PdfDocument::PdfDocument(Sink sink, double widthMm, double heightMm) : sink_(std::move(sink)) {
  surface_ = cairo_pdf_surface_create_for_stream(&PdfDocument::Write, this,
                                                 widthMm * kPointsPerMm, heightMm * kPointsPerMm);
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "Zuzed de Informes Vivi");
  cairo_ = cairo_create(surface_);
}

PdfDocument::~PdfDocument() {
  cairo_destroy(cairo_);
  // A document dropped unfinished must not write its tail to a sink that may be gone.
  sinkFailed_ = true;
  // Destroying the surface can still emit bytes through Write, which now answers with an error.
  cairo_surface_destroy(surface_);
}

bool PdfDocument::ok() const {
  return !sinkFailed_ && cairo_status(cairo_) == CAIRO_STATUS_SUCCESS &&
         cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
}

void PdfDocument::BeginPage(double leftMm, double topMm, int pxPerMmX, int pxPerMmY) {
  cairo_identity_matrix(cairo_);
  cairo_translate(cairo_, leftMm * kPointsPerMm, topMm * kPointsPerMm);
  // At 12 px/mm one pixel is about 0.236 points; std::max keeps a zero density from dividing by
  // zero.
  cairo_scale(cairo_, kPointsPerMm / std::max(1, pxPerMmX), kPointsPerMm / std::max(1, pxPerMmY));
}

void PdfDocument::EndPage() { cairo_show_page(cairo_); }

bool PdfDocument::Finish() {
  cairo_surface_finish(surface_);
  return ok();
}

cairo_status_t PdfDocument::Write(void* self, const unsigned char* data, unsigned int length) {
  auto* document = static_cast<PdfDocument*>(self);
  // After one refusal every later chunk fails too, so the sink never receives a file with a gap.
  if (document->sinkFailed_) return CAIRO_STATUS_WRITE_ERROR;
  if (!document->sink_(std::string_view(reinterpret_cast<const char*>(data), length))) {
    document->sinkFailed_ = true;
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace tolv
