// The find bar in the window: Ctrl+F, typing, Enter, F3 and Shift+F3 through
// the matches with the count, the wrap note, the page shown and the marks;
// zoom and font keep the match; Escape closes.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <vector>

#include "report/ReportFinder.h"
#include "viewer/ViewerFixture.h"
#include "viewer/qt/FindBar.h"
#include "viewer/qt/PaperView.h"

namespace tolv::testing {
namespace {

class FindBarTest : public ViewerTest {
 protected:
  // 200 numbered lines; lines 5, 7, 90 and 170 name a customer "Muñoz".
  std::string Customers() const {
    ReportWriter writer;
    writer.Head();
    for (int i = 1; i <= 200; ++i) {
      const bool customer = i == 5 || i == 7 || i == 90 || i == 170;
      writer.Cell(customer ? "Cliente Mu\xF1oz " + std::to_string(i) : "Linea " + std::to_string(i),
                  30, CellAlign::Left, 1);
    }
    return scratch.write("clientes.trf", writer.Bytes());
  }

  ScriptedViewer& OpenShown(const std::string& document) {
    Open(document);
    viewer->show();
    QApplication::setActiveWindow(viewer.get());
    EXPECT_TRUE(IdleUntil([this] { return viewer->isActiveWindow(); }));
    return *viewer;
  }

  // The pages of the matches, as the engine finds them in the laid-out pages.
  std::vector<std::int32_t> MatchPages(const char* needle) {
    ReportFinder finder;
    // The window's own work file: the same layout the window shows.
    auto& work = const_cast<ReportDocument&>(viewer->Document()).Work();
    EXPECT_EQ(finder.Find(work, TextMatcher(needle, MatchMode::IgnoreCaseAndAccents), {}),
              FindStatus::Complete);
    std::vector<std::int32_t> pages;
    for (std::size_t i = 0; i < finder.Count(); ++i) pages.push_back(finder.Match(i).page);
    return pages;
  }

  FindBar& Bar() const { return *viewer->BarraBuscar; }
  QString Count() const { return Bar().BuscarCuenta->text(); }
  QString Note() const { return Bar().BuscarNota->text(); }

  // Where the window stands after a step: the count, the page and the mark,
  // which the scroll box shows.
  void ExpectMatch(const QString& count, std::int32_t page) {
    EXPECT_EQ(Count(), count);
    EXPECT_EQ(viewer->Document().CurrentPage(), page);
    const QRect mark = viewer->Papel->CurrentMark();
    ASSERT_FALSE(mark.isEmpty()) << count.toStdString();
    const QPoint centre = viewer->Papel->mapTo(viewer->ScrollBox->viewport(), mark.center());
    EXPECT_TRUE(viewer->ScrollBox->viewport()->rect().contains(centre))
        << count.toStdString() << " at " << centre.x() << "," << centre.y();
  }
};

TEST_F(FindBarTest, KeysWalkTheMatchesWithCountWrapNoteAndMarks) {
  OpenShown(Customers());
  const std::vector<std::int32_t> pages = MatchPages("munoz");
  ASSERT_EQ(pages.size(), 4u);
  ASSERT_EQ(pages[0], 1);
  ASSERT_EQ(pages[1], 1);
  ASSERT_GT(pages[2], 1);
  ASSERT_GT(pages[3], pages[2]);
  EXPECT_TRUE(viewer->tbBuscar->isEnabled());
  EXPECT_TRUE(viewer->imBuscar->isEnabled());
  EXPECT_TRUE(Bar().isHidden());

  QTest::keyClick(viewer->ScrollBox, Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(Bar().isVisible());
  EXPECT_TRUE(Bar().BuscarTexto->hasFocus());
  // Case and accents do not count by default; Home stays in the text.
  QTest::keyClicks(Bar().BuscarTexto, "MUNOZ");
  QTest::keyClick(Bar().BuscarTexto, Qt::Key_Home);
  EXPECT_EQ(viewer->Document().CurrentPage(), 1);
  EXPECT_EQ(Bar().BuscarTexto->cursorPosition(), 0);

  QTest::keyClick(Bar().BuscarTexto, Qt::Key_Return);
  ExpectMatch("1 de 4", 1);
  EXPECT_EQ(Note(), "");
  // The other match on the page is marked too, two lines lower.
  ASSERT_EQ(viewer->Papel->OtherMarks().size(), 1u);
  const QRect first = viewer->Papel->CurrentMark();
  const QRect second = viewer->Papel->OtherMarks()[0];
  EXPECT_EQ(second.top() - first.top(), 2 * first.height());

  QTest::keyClick(Bar().BuscarTexto, Qt::Key_F3);
  ExpectMatch("2 de 4", 1);
  EXPECT_EQ(viewer->Papel->CurrentMark(), second);
  EXPECT_EQ(viewer->Papel->OtherMarks(), std::vector<QRect>{first});
  QTest::keyClick(Bar().BuscarTexto, Qt::Key_Return);
  ExpectMatch("3 de 4", pages[2]);
  EXPECT_TRUE(viewer->Papel->OtherMarks().empty());
  QTest::keyClick(viewer->ScrollBox, Qt::Key_F3);  // from the sheet as well
  ExpectMatch("4 de 4", pages[3]);
  EXPECT_EQ(Note(), "");
  QTest::keyClick(Bar().BuscarTexto, Qt::Key_F3);
  ExpectMatch("1 de 4", 1);
  EXPECT_EQ(Note(), QString::fromUtf8("Se continu\u00f3 desde el principio"));
  QTest::keyClick(Bar().BuscarTexto, Qt::Key_F3, Qt::ShiftModifier);
  ExpectMatch("4 de 4", pages[3]);
  EXPECT_EQ(Note(), QString::fromUtf8("Se continu\u00f3 desde el final"));
  QTest::keyClick(Bar().BuscarTexto, Qt::Key_Return, Qt::ShiftModifier);
  ExpectMatch("3 de 4", pages[2]);
  EXPECT_EQ(Note(), "");
  // The buttons step as the keys do.
  Bar().BuscarAnterior->click();
  ExpectMatch("2 de 4", 1);
  Bar().BuscarSiguiente->click();
  ExpectMatch("3 de 4", pages[2]);

  // Escape closes the bar and the marks go with it.
  QTest::keyClick(Bar().BuscarTexto, Qt::Key_Escape);
  EXPECT_TRUE(Bar().isHidden());
  EXPECT_TRUE(viewer->Papel->CurrentMark().isEmpty());
  EXPECT_EQ(viewer->Document().CurrentPage(), pages[2]);
}

TEST_F(FindBarTest, ExactModeAndTextsThatAreNotThere) {
  OpenShown(Customers());
  viewer->Trigger(viewer->imBuscar);
  ASSERT_TRUE(Bar().isVisible());
  QTest::keyClicks(Bar().BuscarTexto, "munoz");
  QTest::keyClick(Bar().BuscarTexto, Qt::Key_Return);
  EXPECT_EQ(Count(), "1 de 4");
  // The exact mode drops the count and the marks at once, then finds none.
  Bar().BuscarExacto->setChecked(true);
  EXPECT_EQ(Count(), "");
  EXPECT_TRUE(viewer->Papel->CurrentMark().isEmpty());
  QTest::keyClick(Bar().BuscarTexto, Qt::Key_Return);
  EXPECT_EQ(Count(), "No encontrado");
  EXPECT_EQ(viewer->Document().CurrentPage(), 1);
  // What is typed is composed as reports are: "n" and a combining tilde is "ñ".
  Bar().BuscarTexto->setText(QString::fromUtf8("Mun\u0303oz 90"));
  QTest::keyClick(Bar().BuscarTexto, Qt::Key_Return);
  ExpectMatch("1 de 1", MatchPages("munoz 90").at(0));
  Bar().BuscarTexto->setText("Zapata");
  QTest::keyClick(Bar().BuscarTexto, Qt::Key_Return);
  EXPECT_EQ(Count(), "No encontrado");
}

TEST_F(FindBarTest, ZoomAndFontKeepTheCurrentMatch) {
  OpenShown(Customers());
  viewer->Trigger(viewer->imBuscar);
  QTest::keyClicks(Bar().BuscarTexto, "cliente mu");
  for (int step = 0; step < 3; ++step) QTest::keyClick(Bar().BuscarTexto, Qt::Key_Return);
  const std::int32_t page = viewer->Document().CurrentPage();
  ExpectMatch("3 de 4", page);
  const QRect at75 = viewer->Papel->CurrentMark();

  viewer->Trigger(viewer->Z50);
  ExpectMatch("3 de 4", page);
  EXPECT_LT(viewer->Papel->CurrentMark().height(), at75.height());

  // A larger font lays the pages out again: the same match, on its new page.
  FontSpec larger = viewer->Document().DocumentFont();
  larger.size += 8;
  viewer->fontAnswer = larger;
  viewer->Trigger(viewer->imFuente);
  const std::vector<std::int32_t> pages = MatchPages("cliente mu");
  ASSERT_EQ(pages.size(), 4u);
  ExpectMatch("3 de 4", pages[2]);
  EXPECT_NE(pages[2], page);
  QTest::keyClick(Bar().BuscarTexto, Qt::Key_F3);
  ExpectMatch("4 de 4", pages[3]);
}

TEST_F(FindBarTest, NoFindWithoutRecords) {
  OpenShown("");
  EXPECT_FALSE(viewer->tbBuscar->isEnabled());
  QTest::keyClick(viewer->ScrollBox, Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(Bar().isHidden());
}

}  // namespace
}  // namespace tolv::testing
