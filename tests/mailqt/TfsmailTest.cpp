// The send session's window: what the session shows in it, and closing it
// only hides it.
#include "mail/qt/fSendMail.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QStatusBar>
#include <vector>

#include "qt/QtTestApp.h"
#include "support/MemoryPlacementStore.h"

namespace tolv {
namespace {

// Geometry is kept only when the window is hidden: the move and resize inside the block reach the
// store through HideWindow as one record named "fsmail", and the next window shows at that point
// and size.
TEST(Tfsmail, HidingKeepsWhereTheWindowWasAndTheNextSessionOpensThere) {
  testing::QtTestApp();
  testing::MemoryPlacementStore store;
  {
    Tfsmail first;
    first.ShowWindow();
    first.move(37, 52);
    first.resize(500, 160);
    first.HideWindow();
  }
  ASSERT_EQ(store.saved.size(), 1u);
  EXPECT_EQ(store.saved[0].name, "fsmail");
  Tfsmail next;
  next.ShowWindow();
  EXPECT_EQ(next.pos(), QPoint(37, 52));
  EXPECT_EQ(next.size(), QSize(500, 160));
}

TEST(Tfsmail, ShowsTheSessionsSpanishTextsAndOnlyHidesOnClose) {
  testing::QtTestApp();
  Tfsmail w;
  w.SetCaption("Enviando Correo de Mar\xEDn (m@tolv.es)");
  w.ShowWindow();
  EXPECT_TRUE(w.Visible());
  // With no placement store made in this test, the window opens at 414 by 133.
  EXPECT_EQ(w.size(), QSize(414, 133));
  w.AppendMemo("Esperando Conexi\xF3n con casa");
  w.AppendMemo("Enviando mensaje : A\xF1o");
  w.SetStatusText("Enviados: 1.024 bytes de 2.048");
  // The caption and memo lines go in as single-byte code-page text and read back as the same
  // Unicode letters.
  EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Enviando Correo de Marín (m@tolv.es)"));
  EXPECT_EQ(w.Memo->toPlainText(), QString::fromUtf8("Esperando Conexión con casa\nEnviando mensaje : Año"));
  EXPECT_EQ(w.Sb1->currentMessage(), "Enviados: 1.024 bytes de 2.048");
  EXPECT_TRUE(w.Memo->isReadOnly());
  EXPECT_EQ(w.Memo->lineWrapMode(), QPlainTextEdit::NoWrap);

  // close() reports the close as refused yet hides the window, so the session keeps running unseen
  // until BringToFront shows it again.
  EXPECT_FALSE(w.close());  // refused: the session goes on
  EXPECT_FALSE(w.Visible());
  w.BringToFront();
  EXPECT_TRUE(w.Visible());
  w.HideWindow();
  EXPECT_FALSE(w.Visible());
}

}  // namespace
}  // namespace tolv
