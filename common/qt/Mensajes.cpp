/*
 * Shows a modal message box of one of four kinds, with up to three buttons, and returns which
 * button ended it. Execute() builds a dialog, pushes the arrow cursor, calls setUp() and exec(),
 * and maps the result through answer(). setUp() splits the message into lines, measures them, lets
 * LayOutMessage place the title, memo and buttons, and picks the kind's title, picture and sound.
 * A 2 s timer nags and then closes the dialog with closingResult_, so a box left alone answers as
 * the first button would.
 */
#include "common/qt/Mensajes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

#include "common/MessageLayout.h"
#include "common/Services.h"
#include "common/Sound.h"
#include "common/qt/DialogLook.h"
#include "common/qt/TickTimer.h"
#include "common/qt/WrappedText.h"
#include "common/qt/Win1252Text.h"

namespace tolv {

namespace {

constexpr int kClientWidth = 309;
constexpr int kMemoWidth = 242;
constexpr int kPanelHeight = 35;
constexpr int kTickMs = 2000;
// With 2000 ms ticks, the nag starts on tick 9 (18 s) and the dialog closes on tick 31 (62 s).
constexpr int kSilentTicks = 8;
constexpr int kLastTick = 30;
// Window titles by kind index, in the same order as the pictures array in setUp().
constexpr std::array<const char*, 4> kCaptions{"Confirmar", "Aviso", "Informaci\xF3n", "Error"};

// Each picture starts hidden; setUp() shows only the one for the kind.
QLabel* Picture(QWidget* parent, const char* name, QStyle::StandardPixmap icon) {
  QLabel* label = Named(new QLabel(parent), name);
  label->setGeometry(10, 12, 40, 40);
  label->setPixmap(parent->style()->standardIcon(icon).pixmap(40, 40));
  label->hide();
  return label;
}

// Buttons are not auto-default, so only the one that setUp() marks as default answers Enter.
QPushButton* Button(QWidget* parent, const char* name, int left, const QColor& colour) {
  QPushButton* button = Named(new QPushButton(parent), name);
  button->setGeometry(left, 5, 75, 25);
  button->setCursor(Qt::PointingHandCursor);
  button->setAutoDefault(false);
  SetTextColour(button, colour);
  return button;
}

// The main window exists but is hidden: the dialog then speaks for the program.
bool MainWindowHidden() {
  bool exists = false;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (!qobject_cast<QMainWindow*>(widget)) continue;
    if (widget->isVisible()) return false;
    exists = true;
  }
  return exists;
}

}  // namespace

TAvisos::TAvisos()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowStaysOnTopHint),
      IInforma(Picture(this, "IInforma", QStyle::SP_MessageBoxInformation)),
      IConfirma(Picture(this, "IConfirma", QStyle::SP_MessageBoxQuestion)),
      Iaviso(Picture(this, "Iaviso", QStyle::SP_MessageBoxWarning)),
      Ierror(Picture(this, "Ierror", QStyle::SP_MessageBoxCritical)),
      LTitulo(Named(new QLabel(this), "LTitulo")),
      Memo1(Named(new QPlainTextEdit(this), "Memo1")),
      PanelButtom(Named(new QWidget(this), "PanelButtom")),
      boton1(Button(PanelButtom, "boton1", 56, kGreenText)),
      Boton2(Button(PanelButtom, "Boton2", 141, kMaroonText)),
      Boton3(Button(PanelButtom, "Boton3", 226, palette().color(QPalette::WindowText))),
      Timer1(Named(new TickTimer(kTickMs, this), "Timer1")) {
  setObjectName("TAVISOS");
  QFont bold = LTitulo->font();
  bold.setBold(true);
  LTitulo->setFont(bold);
  LTitulo->setGeometry(57, 7, 241, 13);
  SetTextColour(LTitulo, kNavyText);
  Memo1->setReadOnly(true);
  // Enter goes to the dialog's default button, not into the memo.
  Memo1->setFocusPolicy(Qt::NoFocus);
  Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  Memo1->setFrameStyle(QFrame::NoFrame);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette memo = Memo1->palette();
  memo.setColor(QPalette::Base, memo.color(QPalette::Button));
  memo.setColor(QPalette::Text, kNavyText);
  Memo1->setPalette(memo);
  Memo1->hide();
  // Each button ends the dialog with its own result: boton1 mrOk, Boton2 mrCancel and Boton3
  // mrIgnore, which answer() turns into 0, 1 and 2.
  connect(boton1, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(Boton2, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(Boton3, &QPushButton::clicked, this, [this] { done(mrIgnore); });
  connect(Timer1, &TickTimer::ticked, this, &TAvisos::Timer1Timer);
}

void TAvisos::setUp(MessageKind kind, const std::string& title, const std::string& message,
                    const std::array<std::string, 3>& captions,
                    const std::array<std::int32_t, 3>& colours) {
  // Reset before the timer starts, so a timeout closes with mrOk.
  closingResult_ = mrOk;
  Timer1->begin();
  QStringList lines;
  for (const std::string& line : MessageLines(message)) lines << FromWin1252(line);
  // Heights from the fonts the texts are drawn in.
  const MessageTextHeights heights{QFontMetrics(LTitulo->font()).height(),
                                   TextBoxHeight(*Memo1, kMemoWidth, lines)};
  // LayOutMessage decides which parts show and where they go; setUp() only applies its tops,
  // heights, button lefts and total height.
  const MessageLayout layout =
      LayOutMessage(title, message, {captions[0], captions[1], captions[2]}, heights);
  LTitulo->setVisible(layout.titleShown);
  LTitulo->setGeometry(LTitulo->x(), layout.titleTop, LTitulo->width(), heights.title);
  LTitulo->setText(FromWin1252(title));
  Memo1->setPlainText(lines.join('\n'));
  Memo1->setGeometry(57, layout.memoTop, kMemoWidth, layout.memoHeight);
  Memo1->setVisible(layout.memoShown);
  const std::array<QPushButton*, 3> buttons{boton1, Boton2, Boton3};
  // Enter presses the first button shown.
  QPushButton* defaultButton = nullptr;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // The first shown button becomes the default and the others are cleared. With only Boton2 and
    // Boton3 shown, Boton2 answers Enter.
    if (layout.buttonShown[i] && !defaultButton) defaultButton = buttons[i];
    buttons[i]->setDefault(buttons[i] == defaultButton);
    buttons[i]->setVisible(layout.buttonShown[i]);
    buttons[i]->move(layout.buttonLeft[i], buttons[i]->y());
    buttons[i]->setText(FromWin1252(captions[i]));
    // A colour of 0 or below keeps the colour the button was given at construction.
    if (colours[i] > 0) SetTextColour(buttons[i], FromColourRef(colours[i]));
  }

  ticks_ = 0;
  // A kind cast from a number outside the four shows as a confirmation.
  kind_ = static_cast<std::size_t>(kind) < kCaptions.size() ? kind : MessageKind::Confirm;
  const auto index = static_cast<std::size_t>(kind_);
  setWindowTitle(FromWin1252(Translate(kCaptions[index])));
  const std::array<QLabel*, 4> pictures{IConfirma, Iaviso, IInforma, Ierror};
  for (std::size_t i = 0; i < pictures.size(); ++i) pictures[i]->setVisible(i == index);
  // Only the error kind gets a sound file; the other kinds beep when nagging.
  soundFile_ =
      kind_ == MessageKind::Error ? Services().programFacts().errorSoundFile : std::string();
  setFixedSize(kClientWidth, layout.height);
  PanelButtom->setGeometry(0, layout.height - kPanelHeight, kClientWidth, kPanelHeight);
  // When the program's main window is hidden, the application title replaces the kind's title.
  if (MainWindowHidden()) setWindowTitle(FromWin1252(Services().programFacts().applicationTitle));
}

// Any result other than mrOk and mrCancel, mrIgnore included, answers 2.
int TAvisos::answer() const {
  switch (result()) {
    case mrOk: return 0;
    case mrCancel: return 1;
    default: return 2;
  }
}

int TAvisos::Execute(MessageKind kind, const std::string& title, const std::string& message,
                     const std::array<std::string, 3>& captions,
                     const std::array<std::int32_t, 3>& colours) {
  try {
    TAvisos dialog;
    // The restore object pops the cursor when the try block ends, whether by return or by
    // exception, so the push made here is undone.
    ArrowCursor();
    struct CursorRestore {
      ~CursorRestore() { PopCursor(); }
    } restore;
    dialog.setUp(kind, title, message, captions, colours);
    dialog.exec();
    return dialog.answer();
  } catch (...) {
    // Any exception answers 0, as the first button would.
    return 0;
  }
}

// Nags at once, clears a minimised state, and brings the box to the front and activates it.
void TAvisos::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  nag();
  setWindowState(windowState() & ~Qt::WindowMinimized);
  raise();
  activateWindow();
}

void TAvisos::nag() const {
  if (soundFile_.empty()) {
    Beep();
  } else {
    PlaySoundFile(soundFile_);
  }
}

// Each tick past the eighth nags again, so a box left alone sounds every 2 s until it closes.
void TAvisos::Timer1Timer() {
  ++ticks_;
  if (ticks_ > kSilentTicks) nag();
  if (ticks_ > kLastTick) {
    Timer1->stop();
    done(closingResult_);
  }
}

}  // namespace tolv
