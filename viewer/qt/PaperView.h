#pragma once
// The widget that shows the page image (the window's `Papel`), with the
// matches of a search and the cells selected marked over it.
#include <QRect>
#include <QWidget>
#include <vector>

namespace tolv {

class PageImage;

class PaperView : public QWidget {
  Q_OBJECT
 public:
  PaperView(const PageImage& page, QWidget* parent);
  // Cells drawn marked over the page (the selection), in page-image pixels.
  void SetMarked(std::vector<QRect> cells);

  // Cells to mark, in page-image pixels: the current match strongly (an
  // empty rectangle when it is not on this page), the others lightly.
  void SetMarks(QRect current, std::vector<QRect> others);
  QRect CurrentMark() const { return current_; }
  const std::vector<QRect>& OtherMarks() const { return others_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const PageImage& page_;
  QRect current_;
  std::vector<QRect> others_;
  std::vector<QRect> marked_;
};

}  // namespace tolv
