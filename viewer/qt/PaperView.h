#pragma once
// The widget that shows the page image (the window's `Papel`).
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

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  const PageImage& page_;
  std::vector<QRect> marked_;
};

}  // namespace tolv
