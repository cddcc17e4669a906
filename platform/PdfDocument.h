#pragma once
// A PDF document made by cairo, page by page, handed to a sink as it grows.
// Fonts are embedded as subsets shared by every page; content is compressed.
#include <cairo.h>

#include <functional>
#include <string_view>

namespace tolv {

class PdfDocument {
public:
  // Takes the next bytes of the file; false stops the document.
  using Sink = std::function<bool(std::string_view)>;

  // Every page is widthMm x heightMm.
  PdfDocument(Sink sink, double widthMm, double heightMm);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // False once cairo or the sink has failed.
  bool ok() const;
  // Draws on the current page; its unit is set by BeginPage.
  cairo_t* context() { return cairo_; }

  // The page's drawing unit: pixels of `pxPerMmX` x `pxPerMmY` per millimetre,
  // with (0, 0) at (leftMm, topMm) from the sheet's top-left corner.
  void BeginPage(double leftMm, double topMm, int pxPerMmX, int pxPerMmY);
  void EndPage();
  // Writes the rest of the file; answers whether the whole file reached the sink.
  bool Finish();

private:
  static cairo_status_t Write(void* self, const unsigned char* data, unsigned int length);

  Sink sink_;
  bool sinkFailed_ = false;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cairo_ = nullptr;
};

}  // namespace tolv
