// A large report: page 1 on the sheet while the rest is laid out, the page
// commands among the pages done, what needs the whole document held back,
// and the layout stopped by Cancel, Escape, another document or closing.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <functional>
#include <utility>

#include "common/Clock.h"
#include "common/Numbers.h"
#include "viewer/ViewerFixture.h"

namespace tolv::testing {
namespace {

// Runs `step` at every 40th pump of the event loop the layout makes. Its
// clock moves a millisecond at every reading, so the layout pumps every few
// records however fast the machine is.
class PumpsDuringLoad : public RecordingServices {
public:
  PumpsDuringLoad() {
    SetClockForTesting([this] { return ++now_; });
  }
  ~PumpsDuringLoad() override { SetClockForTesting({}); }

  std::function<void()> step;
  void processMessages() override {
    RecordingServices::processMessages();
    if (step && pumps % 40 == 0) step();
  }

private:
  std::uint64_t now_ = 1'000'000;
};

void Press(QWidget* receiver, Qt::Key key) {
  QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(receiver, &event);
}

class EarlyPagesTest : public ViewerTest {
protected:
  static constexpr int kLines = 30000;

  EarlyPagesTest() {
    Open("");
    viewer->show();
    big = LongReport("largo.trf", kLines);
  }

  // One cell a line: the pages the whole report takes on this sheet.
  int WholePageCount() const {
    const PageGeometry& g = viewer->Document().Geometry();
    const auto perPage = static_cast<int>(g.pageImageHeight() / g.lineHeight());
    return (kLines + perPage - 1) / perPage;
  }

  bool CancelShown() const { return Find<QPushButton>("BtCancelarCarga")->isVisible(); }

  std::string big;
  PumpsDuringLoad pumps;
};

TEST_F(EarlyPagesTest, PageOneShowsFirstAndThePagesDoneCanBeReadDuringTheLoad) {
  bool firstSeen = false;
  QObject::connect(viewer.get(), &Tfrv::firstPageShown, viewer.get(), [&] {
    firstSeen = true;
    EXPECT_EQ(viewer->Document().CurrentPage(), 1);
    EXPECT_EQ(viewer->windowTitle(), "largo.trf");
    EXPECT_EQ(viewer->Status(0), QString::fromUtf8("Página 1 de 1 ..."));
    EXPECT_TRUE(CancelShown());
    // Only what works on the pages done is offered.
    for (QAction* held : {viewer->tbPrint, viewer->tbGuardar, viewer->tbFuente, viewer->imRepaginar})
      EXPECT_FALSE(held->isEnabled()) << held->objectName().toStdString();
    EXPECT_FALSE(viewer->CbZoom->isEnabled());
    EXPECT_TRUE(viewer->tbAbrir->isEnabled());
  });
  std::vector<int> visited;
  int lastDone = 0;
  pumps.step = [&] {
    if (!viewer->Document().LayoutRunning()) return;
    const int done = viewer->Document().PageCount();
    EXPECT_GE(done, lastDone) << "the pages done only grow";
    lastDone = done;
    viewer->Trigger(viewer->imAvPag);
    visited.push_back(viewer->Document().CurrentPage());
    EXPECT_LE(visited.back(), done);
    // Beyond the pages done nothing moves; the last page done follows.
    viewer->pageAnswer = done + 1;
    viewer->Trigger(viewer->IraPgina1);
    EXPECT_EQ(viewer->Document().CurrentPage(), visited.back());
    viewer->Trigger(viewer->tbPrint);
    EXPECT_TRUE(viewer->printDialogs.empty()) << "no printing while the layout runs";
  };
  viewer->OpenDocument(QString::fromStdString(big));
  pumps.step = nullptr;

  EXPECT_TRUE(firstSeen);
  ASSERT_GE(visited.size(), 2u) << "no pump during the load";
  EXPECT_GT(visited.back(), 1) << "the page buttons moved during the load";
  EXPECT_FALSE(viewer->Document().LayoutRunning());
  EXPECT_FALSE(CancelShown());
  const int count = WholePageCount();
  EXPECT_EQ(viewer->Document().PageCount(), count);
  // The page read last stays on the sheet; the status bar has the whole count.
  EXPECT_EQ(viewer->Status(0), QString::fromUtf8("Página %1 de %2")
                                   .arg(visited.back())
                                   .arg(QString::fromStdString(IntToStrSep(count))));
  viewer->Trigger(viewer->imLpage);
  EXPECT_EQ(viewer->Document().CurrentPage(), count);
  EXPECT_TRUE(viewer->tbGuardar->isEnabled());
  EXPECT_TRUE(viewer->CbZoom->isEnabled());
}

TEST_F(EarlyPagesTest, CancelAndEscapeStopTheLayoutKeepingThePagesBegun) {
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Escape" : "Cancelar");
    pumps.step = [&] {
      if (!viewer->Document().LayoutRunning() || viewer->Document().PageCount() < 3) return;
      if (escape)
        Press(viewer->ScrollBox, Qt::Key_Escape);
      else
        Find<QPushButton>("BtCancelarCarga")->click();
    };
    viewer->LoadReport(big);
    pumps.step = nullptr;
    const int kept = viewer->Document().PageCount();
    EXPECT_GE(kept, 3);
    EXPECT_LT(kept, WholePageCount()) << "the layout ran to its end";
    EXPECT_FALSE(viewer->Document().LayoutRunning());
    EXPECT_FALSE(CancelShown());
    EXPECT_EQ(viewer->Status(0),
              QString::fromUtf8("Página 1 de %1").arg(QString::fromStdString(IntToStrSep(kept))));
    viewer->Trigger(viewer->imLpage);
    EXPECT_EQ(viewer->Document().CurrentPage(), kept);
  }
}

TEST_F(EarlyPagesTest, AnotherDocumentStopsTheLayoutAndLoadsAfterIt) {
  const std::string ventas = Sample("ventas.trf");
  // The layout of a load, and the one a repagination starts.
  bool armed = false;
  const std::function<void()> layouts[] = {
      [&] {
        armed = true;
        viewer->OpenDocument(QString::fromStdString(big));
      },
      [&] {
        viewer->OpenDocument(QString::fromStdString(big));
        armed = true;
        viewer->Trigger(viewer->imRepaginar);
      }};
  for (const auto& layOut : layouts) {
    viewer->openAnswer = QString::fromStdString(ventas);
    armed = false;
    bool asked = false;
    pumps.step = [&] {
      if (!armed || asked || !viewer->Document().LayoutRunning()) return;
      asked = true;
      viewer->Trigger(viewer->tbAbrir);
      EXPECT_EQ(viewer->Document().SourceName(), big) << "no load inside the load";
      EXPECT_TRUE(viewer->Document().LayoutRunning());
    };
    layOut();
    pumps.step = nullptr;
    EXPECT_TRUE(asked);
    EXPECT_TRUE(IdleUntil([&] { return viewer->Document().SourceName() == ventas; }));
    EXPECT_EQ(viewer->windowTitle(), "ventas.trf");
    EXPECT_EQ(viewer->Document().CurrentPage(), 1);
    EXPECT_FALSE(viewer->Document().LayoutRunning());
  }
}

TEST_F(EarlyPagesTest, ClosingTheWindowStopsTheLayout) {
  bool closed = false;
  pumps.step = [&] {
    if (!closed && viewer->Document().LayoutRunning()) closed = viewer->close();
  };
  viewer->LoadReport(big);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(viewer->isVisible());
  EXPECT_LT(viewer->Document().PageCount(), WholePageCount()) << "the layout ran to its end";
}

}  // namespace
}  // namespace tolv::testing
